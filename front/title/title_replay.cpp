// The replay list and the replay stage choice.
#include <cstdio>
#include <memory>

#include "front/title/replay_slot_line.h"
#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"

namespace {

constexpr int kReplayLineFont = 0;
constexpr int kReplayStageFont = 2;

}  // namespace

void CL_TITLE_REPLAY::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int s = 0; s < kItemCount; ++s) {
    const ReplaySlotLine line = ReadReplaySlotLine(replay, s);
    if (!line.hasData) grid.Cell(0, s).locked = 1;
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, s, 320, 140 + 30 * s)) {
      GiveOwnedGraph(*item, MakeTextGraph(kReplayLineFont, 1, "%s", line.text.c_str()));
    }
  }
}

// The file may have changed since the list was read: a slot whose file no longer loads shows
// "no data" and is locked instead of opening a stage choice with nothing to play back.
void CL_TITLE_REPLAY::LockSlotIfItNoLongerLoads(int slot) {
  const ReplaySlotLine line = ReadReplaySlotLine(replay, slot);
  if (line.hasData) return;
  grid.Cell(0, slot).locked = 1;
  if (own[slot] != nullptr) {
    GiveOwnedGraph(*own[slot], MakeTextGraph(kReplayLineFont, 1, "%s", line.text.c_str()));
  }
}

void CL_TITLE_REPLAY::Enter() {
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) FadeInItem(*own[k], k);
  }
}

// No fade on Leave: the list stays visible under the stage choice.
void CL_TITLE_REPLAY::Close() {
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) FadeOutItem(*own[k], k);
  }
}

void CL_TITLE_REPLAY::Draw() {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha,
                         own[0] != nullptr ? static_cast<int>(own[0]->alpha) : 0);
  DrawBitmapTextCentered(2, 320, 50, 1, "REPLAY");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

void CL_TITLE_REPLAY::Update() {
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
  if (ready != 1) return;
  MoveGridCursor(grid);
  // Checked before the choice is taken, so that a slot found gone is refused as any locked line
  // is: without the choice sound.
  if (GridChoicePressed(grid)) LockSlotIfItNoLongerLoads(grid.cursorItem);
  if (CheckGridChoice(grid)) {
    g_replaySlot = grid.cursorItem;
    ChangeScene(std::make_unique<CL_TITLE_REPLAY2>(), 1, 30, 0);
  }
  if (CheckGridCancel(grid)) ReturnToPreviousScene();
}

void CL_TITLE_REPLAY2::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  // The slot was chosen because it held data; should its file have gone bad since, every stage is
  // locked, so only the way back to the list is left.
  const bool loaded = LoadReplayFile(replay, g_replaySlot);
  for (int k = 0; k < kItemCount; ++k) {
    char text[24];  // "STAGE " and any int (the compiler cannot tell that k stays small)
    if (!loaded || k > replay.header.stage + 1) {
      std::snprintf(text, sizeof text, "-------");
      grid.Cell(0, k).locked = 1;
    } else {
      std::snprintf(text, sizeof text, "STAGE %d", k + 1);
    }
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, k, 320, 150 + 60 * k)) {
      GiveOwnedGraph(*item, MakeTextGraph(kReplayStageFont, 1, "%s", text));
    }
  }
}

void CL_TITLE_REPLAY2::Draw() {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  DrawFrameBox(170, 90, 4, 300, 300, MenuBlack());
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

void CL_TITLE_REPLAY2::Update() {
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
  if (ready != 1) return;
  MoveGridCursor(grid);
  // The slot chosen in the list stays in g_replaySlot.
  if (CheckGridChoice(grid)) StartGameFromTitle(grid.cursorItem, kGameModePlayback, g_replaySlot);
  if (CheckGridCancel(grid)) ReturnToPreviousScene();
}
