// The score list: the top ten as they stand in the score table.
#include "front/title/score_line.h"
#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/score.h"
#include "shell/sound/sound.h"

namespace {

constexpr int kScoreLineFont = 0;

int ItemDelay(int n) {
  return static_cast<int>(1.5 * n);
}

}  // namespace

void CL_TITLE_SCORE::Init() {
  for (int n = 0; n < kItemCount; ++n) {
    const SCORE_ENTRY& entry = g_scoreTable.top[n];
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, n, 320, 140 + 30 * n)) {
      GiveOwnedGraph(*item,
                     MakeTextGraph(kScoreLineFont, 1, "%s", FormatScoreLine(n + 1, entry).c_str()));
    }
  }
}

void CL_TITLE_SCORE::Enter() {
  for (int n = 0; n < kItemCount; ++n) {
    if (own[n] != nullptr) FadeInItem(*own[n], ItemDelay(n));
  }
}

void CL_TITLE_SCORE::FadeOutItems() {
  for (int n = 0; n < kItemCount; ++n) {
    if (own[n] != nullptr) FadeOutItem(*own[n], ItemDelay(n));
  }
}

void CL_TITLE_SCORE::Draw() {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha,
                         own[0] != nullptr ? static_cast<int>(own[0]->alpha) : 0);
  DrawBitmapTextCentered(2, 320, 50, 1, "SCORE");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

void CL_TITLE_SCORE::Update() {
  // Both buttons leave the list with the choice sound; the list has no cursor.
  if ((g_input.vb[VB_SHOT] == 1 || g_input.vb[VB_LOGIN] == 1) && ready == 1) {
    ReturnToPreviousScene();
    PlaySoundEffect(SE_SELECT_ENTER, 0);
  }
}
