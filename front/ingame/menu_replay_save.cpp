// "SAVE REPLAY ?" and the replay-slot chooser.
#include <memory>

#include "front/ingame/game_link.h"
#include "front/ingame/ingame_menus.h"
#include "front/title/replay_slot_line.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/saved/replay.h"
#include "shell/sound/sound.h"

namespace {

constexpr const char* kQuestionItems[CL_MENU_REPLAY::kItemCount] = {"YES", "NO"};
enum QuestionItem : int { kYes, kNo };
constexpr int kSlotLineFont = 0;

// Leaves alpha blending at full opacity set on return, so each caller sets the blend mode it needs
// next.
void DrawFullScreenBlack() {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, MenuBlack(), true);
}

void CloseGameGroup() {
  RequestCloseSceneGroup();
  StartScreenFade(30, 60, 30, MenuBlack(), 1);
}

}  // namespace

void CL_MENU_REPLAY::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int k = 0; k < kItemCount; ++k) {
    // The captions start invisible and Draw raises them only once the scene is ready, so YES / NO
    // never show while the screen beneath fades to black.
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, k, 320, 240 + 50 * k)) {
      SetCaption(kQuestionItems[k]);
      item->alpha = 0;
    }
  }
  StopBgm();
}

void CL_MENU_REPLAY::Draw() {
  // Nothing until faded in: the screen beneath fades to black meanwhile.
  if (ready != 1) return;
  // Runs on every ready frame, undoing the alpha of 0 that Init gave the items.
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) own[k]->alpha = 255;
  }
  DrawFullScreenBlack();
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  DrawFrameBox(120, 140, 4, 400, 200, MenuBlack());
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  DrawBitmapTextCentered(3, 320, 160, 1, "SAVE REPLAY ?");
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
}

void CL_MENU_REPLAY::Update() {
  if (ready != 1) return;
  MoveGridCursor(grid);
  if (!CheckGridChoice(grid)) return;
  if (grid.cursorItem == kYes) {
    ChangeScene(std::make_unique<CL_MENU_REPLAYSAVE>(), 1, 1, 0);
  } else if (grid.cursorItem == kNo) {
    CloseGameGroup();
  }
}

void CL_MENU_REPLAYSAVE::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  // Empty and full slots alike can be chosen: a full one is overwritten.
  for (int s = 0; s < kItemCount; ++s) {
    // Only the line's text is kept, drawn into a graph the item owns. The ten lines stand 30
    // apart, from y 140 for slot 0 to y 410 for slot 9.
    const ReplaySlotLine line = ReadReplaySlotLine(replay, s);
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, s, 320, 140 + 30 * s)) {
      GiveOwnedGraph(*item, MakeTextGraph(kSlotLineFont, 1, "%s", line.text.c_str()));
    }
  }
}

void CL_MENU_REPLAYSAVE::Draw() {
  DrawFullScreenBlack();
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  DrawBitmapTextCentered(3, 320, 30, 1, "REPLAY");
}

void CL_MENU_REPLAYSAVE::Update() {
  // Drawn before the ready check, so the cursor box already flickers while the chooser fades in.
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
  if (ready != 1) return;
  MoveGridCursor(grid);
  if (CheckGridChoice(grid)) {
    const GameLink game = LinkRunningGame();
    // The cursor index is the slot number, because Init placed slot s at grid item s. With no
    // replay to link to, nothing is written, but the game's group still closes.
    if (game.replay != nullptr) SaveReplayFile(*game.replay, grid.cursorItem);
    CloseGameGroup();
  }
  // Cancel is the one way back among these two menus; it returns to the scene that opened the
  // chooser, with no slot written.
  if (CheckGridCancel(grid)) ReturnToPreviousScene();
}
