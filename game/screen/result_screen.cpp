// The result screen after the boss: the dimming, then TIME BONUS, ITEM, the two defence ratings
// and TOTAL POINT one by one, the verdict, and the fade to black that ends the stage. The TOTAL
// POINT and the extra lives it shows are reckoned here; the stage's end awards them.
#include <climits>

#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/sound/sound.h"

namespace {
constexpr int kDimFrames = 120;
constexpr int kStepFrames = 60;
constexpr int kVerdictFrames = 600;
constexpr int kFadeFrames = 89;
constexpr double kPassingRating = 60;

// Steps 1-5 each reveal one line, have no names and go through the switch's default.
enum ResultStep : int {
  kDimming = 0,
  kShowTotal = 6,
  kVerdict = 7,
  kFadeOut = 8,
};
}  // namespace

int CL_GAME::TotalPoint(int timeBonus, int item, double defenseReal, double defenseVirtual) {
  // The sum is taken in long long so two large ints cannot overflow before the conversion; for
  // example, (3000 + 500) × 0.9 × 0.8 = 2520.
  const double points =
      static_cast<double>(static_cast<long long>(timeBonus) + item) * defenseReal * defenseVirtual;
  // The negated test also catches NaN, which gives 0 because NaN >= 0 is false; +∞ gives INT_MAX.
  if (!(points < static_cast<double>(INT_MAX))) return points >= 0 ? INT_MAX : 0;
  if (points <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(points);
}

int CL_GAME::ExtraLives(double defenseReal, double defenseVirtual) {
  int lives = 0;
  // Each threshold that both ratings reach adds one: ratings of 75 and 92 give 2 (for 60 and 70).
  for (const double threshold : {60.0, 70.0, 80.0, 90.0, 100.0}) {
    if (defenseReal >= threshold && defenseVirtual >= threshold) ++lives;
  }
  return lives;
}

void CL_GAME::UpdateResult() {
  int& t = resultFrame;
  int& s = resultStep;
  const CL_PLAYER& player = world.player;
  // Step 0 ramps the opacity t × 155 / 120: 0 at t 0, 77 at 60 and 155 at 120. Later steps hold it
  // at 155.
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, s == kDimming ? t * 155 / 120 : 155);
  kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, kit::gfx::PackColour(0, 0, 0), true);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  if (s >= 1) DrawBitmapTextCentered(3, 320, 25, 1, "RESULT");
  if (s >= 2) {
    DrawBitmapTextCentered(3, 190, 90, 1, "TIME BONUS");
    DrawBitmapTextCentered(2, 510, 90, 1, "%d", player.timeBonus);
  }
  if (s >= 3) {
    DrawBitmapTextCentered(3, 190, 135, 1, "ITEM");
    DrawBitmapTextCentered(2, 510, 135, 1, "%d", player.item);
  }
  if (s >= 4) {
    DrawBitmapTextCentered(3, 190, 180, 1, "DEFENSE REAL");
    DrawBitmapTextCentered(2, 510, 180, 1, "%3.2lf%%", player.defenseReal);
  }
  if (s >= 5) {
    DrawBitmapTextCentered(3, 190, 225, 1, "DEFENSE VIRTUAL");
    DrawBitmapTextCentered(2, 510, 225, 1, "%3.2lf%%", player.defenseVirtual);
  }
  if (s >= kShowTotal) {
    DrawBitmapTextCentered(3, 190, 270, 1, "TOTAL POINT");
    DrawBitmapTextCentered(
        2, 510, 270, 1, "%d",
        TotalPoint(player.timeBonus, player.item, player.defenseReal, player.defenseVirtual));
  }
  if (s >= kVerdict) {
    // Stage index 3 is the last stage, and its verdict shows no extend line.
    const bool lastStage = stageIndex == kStageCount - 1;
    if (missionComplete == 1) {
      DrawBitmapTextCentered(2, 320, 345, 1, "MISSION COMPLETE");
      if (!lastStage) {
        DrawBitmapTextCentered(2, 320, 400, 1, "EXTEND LIFE +%d",
                               ExtraLives(player.defenseReal, player.defenseVirtual));
      }
    } else {
      DrawBitmapTextCentered(3, 320, 345, 1, "MISSION FAILED");
      if (!lastStage) DrawBitmapTextCentered(3, 320, 400, 1, "NO EXTEND");
    }
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);

  const int shot = g_input.vb[VB_SHOT];
  // True for shot values 1, 11, 21 and so on; steps 1-6 advance on it or after 60 frames.
  const bool shotTick = shot % 10 == 1;
  switch (s) {
    case kDimming:
      if (t >= kDimFrames) {
        s = 1;
        t = 1;
      } else {
        ++t;
      }
      break;
    case kShowTotal:
      if (shotTick || t >= kStepFrames) {
        s = kVerdict;
        t = 1;
        // The verdict stored here is what EndStage reads when it awards extra lives.
        if (player.defenseReal >= kPassingRating && player.defenseVirtual >= kPassingRating) {
          missionComplete = 1;
          PlaySoundEffect(SE_RESULT_GOOD, 0);
        } else {
          missionComplete = 0;
          PlaySoundEffect(SE_RESULT_BAD, 0);
        }
      } else {
        ++t;
      }
      break;
    case kVerdict:
      // The verdict reacts only to a shot value of exactly 1, not to the repeating tick.
      if (shot == 1 || t >= kVerdictFrames) {
        SetSceneOverlay(overlay, 60, kit::gfx::PackColour(0, 0, 0), 40, 0);
        s = kFadeOut;
        t = 1;
      } else {
        ++t;
      }
      break;
    case kFadeOut:
      // resultFinished is set once, at t 89; the next Update sees it and calls EndStage.
      if (t == kFadeFrames) resultFinished = 1;
      ++t;
      break;
    default:  // steps 1-5
      if (shotTick || t >= kStepFrames) {
        ++s;
        t = 1;
        PlaySoundEffect(SE_RESULT_OPEN, 0);
      } else {
        ++t;
      }
      break;
  }
}
