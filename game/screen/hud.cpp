// The side panel (x 480-640): hi-score, score, lives, the two defence ratings, ITEM, TIME BONUS and
// the frame rate; the practice or replay banner; the layer-switch indicator; and, while a boss is
// present, its hit-point and time gauges at the top of the field.
#include <cmath>
#include <limits>
#include <numbers>

#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/main_loop.h"
#include "shell/saved/game_mode.h"
#include "shell/tables/resource_handles.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLabelX = 485;
constexpr int kValueX = 490;
constexpr int kRatingX = 570;
constexpr double kPassingRating = 60;

// Lives truncated for "%d"; a count beyond int (a replay can carry any double) shows the nearest
// int, and a NaN shows 0, where a plain cast would be undefined.
int LivesShown(double lives) {
  constexpr double kIntMin = std::numeric_limits<int>::min();
  constexpr double kIntMax = std::numeric_limits<int>::max();
  if (std::isnan(lives)) return 0;
  if (lives <= kIntMin) return std::numeric_limits<int>::min();
  if (lives >= kIntMax) return std::numeric_limits<int>::max();
  return static_cast<int>(lives);
}

void Label(int k, int y) {
  kit::gfx::DrawImage(kLabelX, y, g_infoLabels[k], true);
}

// A rating below 60 pulses red with a period of 20 frames.
void DrawRating(double rating, int y, int f) {
  const bool failing = rating < kPassingRating;
  if (failing) {
    const int v = static_cast<int>(120 * std::sin(f * kPi / 10) + 125);
    kit::gfx::SetColourMultiplier(255, v, v);
  }
  DrawBitmapText(1, kRatingX, y, 1, "%3.2lf%%", rating);
  if (failing) kit::gfx::SetColourMultiplier(255, 255, 255);
}

// The banners pulse with a period of 240 frames.
void SetBannerBlend(int f) {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAdd,
                         static_cast<int>(120 * std::sin(f * kPi / 120) + 125));
}

}  // namespace

void CL_GAME::DrawHud() {
  const int f = frameCounter;
  const CL_PLAYER& player = world.player;
  kit::gfx::DrawImage(480, 0, g_infoPanelImage, true);

  kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, 255);
  Label(0, 10);
  DrawBitmapText(1, kValueX, 30, 1, "%09d", highScoreShown);
  Label(1, 65);
  DrawBitmapText(1, kValueX, 85, 1, "%09d", player.score);
  Label(2, 120);
  DrawBitmapText(1, kValueX, 140, 1, "%d", LivesShown(player.hitPoints));
  Label(3, 180);
  Label(4, 200);
  DrawRating(player.defenseReal, 199, f);
  Label(5, 220);
  DrawRating(player.defenseVirtual, 219, f);
  Label(6, 260);
  DrawBitmapText(1, kValueX, 280, 1, "%05d", player.item);
  Label(7, 315);
  DrawBitmapText(1, kValueX, 335, 1, "%05d", player.timeBonus);
  Label(8, 370);
  DrawBitmapText(1, kValueX, 390, 1, "%d", MeasureFps());

  if (IsPracticeMode(g_gameMode)) {
    SetBannerBlend(f);
    DrawBitmapTextCentered(1, 560, 440, 0, "- PRACTICE MODE -");
  }
  if (IsPlaybackMode(g_gameMode)) {
    SetBannerBlend(f);
    DrawBitmapTextCentered(
        1, 560, 420, 0, g_replaySlot == kDemoReplaySlot ? "- DEMOPLAY MODE -" : "- REPLAY MODE -");
    DrawBitmapTextCentered(1, 560, 450, 0, "PUSH KEY TO RETURN");
  }

  // The layer-switch indicator shows through when the ship is under it.
  if (player.x > 340 && player.y > 440) {
    kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 130);
  } else {
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  }
  if (player.switchPossible == 1) {
    kit::gfx::DrawImage(345, 456, g_infoStatePieces[2], true);
    kit::gfx::DrawImage(365, 456, g_infoStatePieces[1], true);
  } else {
    kit::gfx::DrawImage(345, 456, g_infoStatePieces[3], true);
    kit::gfx::DrawImage(365, 456, g_infoStatePieces[0], true);
  }

  const CL_BOSS& boss = world.boss;
  if (boss.active != 0) {
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
    kit::gfx::DrawImage(10, 4, g_infoBossLabels[0], true);
    kit::gfx::DrawImage(10, 20, g_infoBossLabels[1], true);
    // A gauge whose maximum is 0 is not drawn.
    DrawMeterBar(255, 100, 100, boss.hitPoints, boss.hitPointsMax, 9);
    DrawMeterBar(-1, 0, 0, boss.timeLeft, boss.timeMax, 25);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}
