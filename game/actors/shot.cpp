/*
 * Sets up, ages, sparks and draws the player's shot. Update wears down its damage by the distance
 * flown and removes it off the field. Kill turns it into a spark that grows and fades over six
 * frames, and the spark ends when its alpha drops below zero or the active tween completes.
 */
#include "game/actors/shot.h"

#include <numbers>

#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/tables/resource_handles.h"

namespace {
// The double one unit in the last place below the double nearest to 0.000625: the worth a shot
// loses per pixel flown.
constexpr double kDamageLossPerPixel = 0.0006249999999999999;
constexpr int kSparkFrames = 6;
}  // namespace

void CL_SHOT::Reset() {
  hitRadius = 10.0;
  hitFlag = 0;
  blendMode = 2;
  alpha = 70;
  faceMovement = 1;
  noCollision = 0;
  speed = 14.0;
  damage = 0.95;
}

int CL_SHOT::Update() {
  // Example: at speed 14 a shot loses 0.00875 per frame, so after 40 frames its 0.95 has fallen to
  // 0.6.
  damage -= speed * kDamageLossPerPixel;
  // This ends a spark once its fading alpha goes negative.
  if (alpha < 0) active = 0;
  const int h = height;
  // The off-field test starts at frame 4 and skips sparks, so a spark is never killed a second
  // time.
  if (frameCounter >= 4 && hitFlag == 0 && (x < -h || x > 480 + h || y < -h || y > 480 + h)) {
    Kill();
  }
  return 0;
}

void CL_SHOT::Kill() {
  // Dropping the volley's tweens and links stops the spark from following the ship or finishing
  // the volley's motion.
  ClearTweens(tweens);
  ClearLinks(links);
  noCollision = 1;
  AddTween(tweens, &active, 0, kTweenByte, kSparkFrames);
  // The spark is drawn 15 pixels above where the shot was.
  baseY -= 15;
  hitFlag = 1;
  speed = 0;
  scale = 0;
  // The scale grows from 0 by 0.5 a frame, reaching 3 after six frames, while the alpha falls from
  // 160 to 0.
  scaleSpeed = 0.5;
  alpha = 160;
  alphaSpeed = -80.0 / 3;
  const int turn = kit::rng::DrawGame(1000);
  angle = turn * 2 * std::numbers::pi / 1000;
  SetGraph(g_playerShotPieces[1]);
  altGraph = g_playerShotPieces[1];
  blendMode = 1;
}

// Unlike a bullet, a shot draws its graph at its stored angle, with no extra turn.
void CL_SHOT::Draw() {
  kit::gfx::SetBlendMode(blendMode, static_cast<int>(alpha));
  kit::gfx::SetColourMultiplier(static_cast<int>(red), static_cast<int>(green),
                                static_cast<int>(blue));
  kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale, angle, graph,
                             true, false);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}
