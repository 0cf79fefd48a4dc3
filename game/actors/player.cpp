/*
 * Runs the ship each frame: a state machine for being hit, flying back in, blinking and game over,
 * followed by shooting, the layer switch and the movement input. Kill enters the hit state. After
 * 60 frames Update brings the ship back from below the field and, once the lives reach zero, ends
 * a playback or practice run, starts the game over after two continues, or opens the continue
 * scene. Only the playing and blinking states reach the input handling; the others return early.
 * PostUpdate then clamps the position to the field.
 */
#include "game/actors/player.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/scenes/scene_opening.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kUp = 3 * kPi / 2;
constexpr int kHitFrames = 60;
constexpr int kFlyInFrames = 15;
constexpr int kBlinkFrames = 150;
constexpr int kGameOverFrames = 120;
constexpr int kMaxContinues = 2;
constexpr double kFlyInSpeed = 6.3;
constexpr double kSpeed = 5.0;
constexpr double kSlowSpeed = 2.5;

int Button(int index) {
  // The comparisons below treat a value of 1 as the first pressed frame, a positive value as held
  // and -1 as released.
  return g_input.vb[static_cast<std::size_t>(index)];
}

double Rating(int destroyed, int ended) {
  // A layer with no ended enemies rates 0 instead of dividing by zero; 3 destroyed out of 4 ended
  // rates 75.
  return ended == 0 ? 0.0 : static_cast<double>(destroyed) / ended * 100;
}

void OpenScene(SceneKind kind, int fadeIn, int fadeOut) {
  std::unique_ptr<CL_SEQUENCE_DATA1> scene = MakeScene(kind);
  // When no scene can be made, the current scene stays.
  if (scene != nullptr) ChangeScene(std::move(scene), fadeIn, fadeOut, 0);
}

}  // namespace

void CL_PLAYER::Reset() {
  anim = ANIM_PLAYER{};
  score = 0;
  hitRadius = 2.0;
  continuesUsed = 0;
  hitPoints = kPlayerStartLives;
  active = 1;
  // Clear runs last, so the stage-start values are set after the game-start ones.
  Clear();
}

void CL_PLAYER::Clear() {
  baseX = 240;
  baseY = 430;
  switchCooldown = 0;
  state = kPlayerPlaying;
  frameCounter = 0;
  realDestroyed = virtualDestroyed = realEnded = virtualEnded = 0;
  defenseReal = defenseVirtual = 0;
  item = 0;
  timeBonus = 0;
  layer = 0;
  slow = 0;
  autoshot = 0;
  shotCounter = 0;
  switchPossible = 0;
}

void CL_PLAYER::AddScore(long long points) {
  const long long total = static_cast<long long>(score) + points;
  // Example: a score of 2,147,483,000 plus 1,000 stops at INT_MAX instead of wrapping negative.
  score = total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : static_cast<int>(total);
}

void CL_PLAYER::Kill() {
  SpawnEffect(3, g_objectWorld->effects, this);
  hitPoints -= 1;
  state = kPlayerHit;
  frameCounter = 0;
  noCollision = 1;
  visible = 0;
  speed = 0;
  PlaySoundEffect(SE_P_DEAD, 0);
}

int CL_PLAYER::Update() {
  defenseReal = Rating(realDestroyed, realEnded);
  defenseVirtual = Rating(virtualDestroyed, virtualEnded);
  // Slow mode turns on at a press and off only at the release.
  if (Button(VB_SLOW) >= 1 && slow == 0) {
    slow = 1;
  } else if (Button(VB_SLOW) == -1 && slow == 1) {
    slow = 0;
  }

  switch (state) {
    case kPlayerHit:
      // The ship restarts below the field and flies up at 6.3 for 15 frames, about 95 pixels. This
      // happens even when no lives are left.
      if (frameCounter == kHitFrames) {
        baseX = 240;
        baseY = 510 + height;
        state = kPlayerFlyingIn;
        frameCounter = 0;
        visible = 1;
        speed = kFlyInSpeed;
        direction = kUp;
        if (hitPoints == 0) {
          // Playback and practice runs fade out and close with no continue.
          if (IsPlaybackMode(g_gameMode) || IsPracticeMode(g_gameMode)) {
            StartScreenFade(30, 60, 60, kit::gfx::PackColour(0, 0, 0), 1);
            RequestCloseSceneGroup();
            StopBgm();
          } else if (continuesUsed >= kMaxContinues) {
            state = kPlayerGameOver;
            frameCounter = 0;
            visible = 0;
            StartScreenFade(120, 2, 0, kit::gfx::PackColour(0, 0, 0), 0);
            g_bgmState.fadeLength = 120;
            g_bgmState.fadeCounter = 0;
            g_bgmState.next = 0;
          } else {
            g_snapshotRequest = 1;
            OpenScene(SceneKind::Continue, 0, 0);
          }
        }
      }
      return 0;
    case kPlayerFlyingIn:
      if (frameCounter == kFlyInFrames) {
        speed = 0;
        state = kPlayerBlinking;
        frameCounter = 0;
      }
      return 0;
    case kPlayerBlinking:
      // Alpha alternates between 0 and 255 every frame. The ship can move and shoot, but it takes
      // no hits until frame 150.
      alpha = 255.0 * (frameCounter % 2);
      if (frameCounter == kBlinkFrames) {
        state = kPlayerPlaying;
        alpha = 255;
        frameCounter = 0;
        noCollision = 0;
      }
      break;
    case kPlayerGameOver:
      if (frameCounter == kGameOverFrames) OpenScene(SceneKind::GameOver, 120, 120);
      return 0;
    default:
      break;
  }

  // Autoshot toggles only on the first pressed frame of its button.
  if (Button(VB_AUTOSHOT) == 1) autoshot = autoshot == 0 ? 1 : 0;
  if (autoshot == 1 || Button(VB_SHOT) != 0) {
    ++shotCounter;
  } else {
    // When shooting stops, the counter is -1 for exactly one frame, which triggers the shot
    // release below, and then 0.
    shotCounter = shotCounter > 0 ? -1 : 0;
  }
  // Volleys fire on counter values 2, 5, 8 and so on, every third frame.
  if (shotCounter > 0 && shotCounter % 3 == 2) FirePlayerVolley();

  OBJECT_WORLD& world = *g_objectWorld;
  // Clearing the links detaches the live shots from the ship. Outside slow mode they are re-linked
  // so that their angle keeps following their heading.
  if (Button(VB_SLOW) == -1 || shotCounter == -1) {
    for (CL_SHOT& shot : world.shots.objects) {
      if (shot.active == 0) continue;
      ClearLinks(shot.links);
      if (slow == 0) AddLink(shot.links, &shot.angle, &shot.direction, kPi / 2);
    }
  }

  switchPossible = 1;
  // The main boss forces the ship back into layer 0 and blocks switching while it is active.
  if (world.boss.active != 0 && world.boss.kind == kMainBoss) {
    switchPossible = 0;
    if (layer == 1) {
      layer = 0;
      SpawnEffect(5, world.effects, this);
      PlaySoundEffect(SE_VEXELCANSEL, 0);
    }
  } else if (switchCooldown > 0) {
    switchPossible = 0;
  }
  // Would the ship be hit at once in the other layer?
  layer ^= 1;
  const bool hitThere = world.IsPlayerHit();
  layer ^= 1;
  if (hitThere) switchPossible = 0;

  if (Button(VB_LOGIN) == 1) {
    if (switchPossible == 1) {
      layer ^= 1;
      PlaySoundEffect(layer == 1 ? SE_VEXEL_ON : SE_VEXEL_OFF, 0);
      SpawnEffect(4, world.effects, this);
      switchCooldown = kLayerSwitchCooldown;
    } else {
      SpawnEffect(5, world.effects, this);
      PlaySoundEffect(SE_VEXELCANSEL, 0);
    }
  }
  // The cooldown keeps falling below zero; only a value above zero blocks a switch.
  --switchCooldown;

  int dx = 0, dy = 0;
  // When opposite keys are both held, down and right win because they are tested last.
  if (Button(VB_UP) > 0) dy = -1;
  if (Button(VB_DOWN) > 0) dy = 1;
  if (Button(VB_LEFT) > 0) dx = -1;
  if (Button(VB_RIGHT) > 0) dx = 1;
  // Because the move uses a heading and a speed, a diagonal move is as fast as a straight one.
  direction = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // Animation 1 is for moving left, 2 for moving right and 0 otherwise.
  RequestAnimation(anim, dx == -1 ? 1 : dx == 1 ? 2 : 0);
  if (dx == 0 && dy == 0) {
    speed = 0;
  } else {
    speed = Button(VB_SLOW) > 0 ? kSlowSpeed : kSpeed;
  }
  return 0;
}

int CL_PLAYER::PostUpdate() {
  // Skipping the clamp in these states lets the ship start below the field while flying in.
  if (state == kPlayerHit || state == kPlayerFlyingIn) return 0;
  const ANIM_SET& sheet = g_animSets[0];
  const int hw = sheet.cellWidth / 2;
  const int hh = sheet.cellHeight / 2;
  // Example: a 32-pixel-wide cell gives x limits of 1 and 479. The left and right limits are not
  // symmetric.
  if (x < hw - 15) {
    x = baseX = hw - 15;
  } else if (x > 495 - hw) {
    x = baseX = 495 - hw;
  }
  if (y < hh) {
    y = baseY = hh;
  } else if (y > 480 - hh) {
    y = baseY = 480 - hh;
  }
  return 0;
}
