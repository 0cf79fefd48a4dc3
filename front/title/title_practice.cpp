// Practice: one stage played alone. Stage 1 is always offered; stage k + 1 once the player's
// highest stage value reaches k.
#include <cstdio>

#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/score.h"

namespace {

constexpr int kPracticeItemFont = 3;

}  // namespace

void CL_TITLE_PRA::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int k = 0; k < kItemCount; ++k) {
    char text[24];  // "STAGE " and any int (the compiler cannot tell that k stays small)
    if (k > g_scoreTable.player.stage) {
      std::snprintf(text, sizeof text, "-------");
      grid.Cell(0, k).locked = 1;
    } else {
      std::snprintf(text, sizeof text, "STAGE %d", k + 1);
    }
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, k, 320, 200 + 60 * k)) {
      GiveOwnedGraph(*item, MakeTextGraph(kPracticeItemFont, 1, "%s", text));
    }
  }
}

void CL_TITLE_PRA::Enter() {
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) FadeInItem(*own[k], 4 * k);
  }
}

void CL_TITLE_PRA::Close() {
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) FadeOutItem(*own[k], 4 * k);
  }
}

void CL_TITLE_PRA::Draw() {
  // The heading fades with the first item.
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha,
                         own[0] != nullptr ? static_cast<int>(own[0]->alpha) : 0);
  DrawBitmapTextCentered(2, 320, 70, 1, "PRACTICE");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

void CL_TITLE_PRA::Update() {
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
  if (ready != 1) return;
  MoveGridCursor(grid);
  if (CheckGridChoice(grid)) StartGameFromTitle(grid.cursorItem, kGameModePractice, 0);
  if (CheckGridCancel(grid)) ReturnToPreviousScene();
}
