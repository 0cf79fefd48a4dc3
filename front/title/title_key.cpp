// The key configuration: joypad-1 buttons for the five action buttons, taken while one button
// alone is held, and written to "config.dat" by "OK". Opened from the title and from the pause
// menu.
#include <cstdint>

#include "front/title/title_screens.h"
#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/input.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"

namespace {

constexpr const char* kKeyItems[CL_TITLE_KEY::kItemCount] = {
    "SHOT / ENTER", "LOGIN / CANCEL", "SLOW", "AUTOSHOT", "STOP", "OK"};
// Item k (0-4) stands for virtual button VB_SHOT + k.
constexpr int kAssignableButtons = CL_TITLE_KEY::kOkItem;

int ItemAlpha(const CL_SEQUENCE_OBJECT* item) {
  return item != nullptr ? static_cast<int>(item->alpha) : 0;
}

}  // namespace

void CL_TITLE_KEY::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int k = 0; k < kItemCount; ++k) {
    if (MakeItemSprite(*this, k, 220, 200 + 40 * k) != nullptr) SetCaption(kKeyItems[k]);
  }
  // Only "OK" can be chosen; the cursor on a button's line waits for a joypad button instead.
  for (int k = 0; k < kAssignableButtons; ++k) grid.Cell(0, k).locked = 1;
}

void CL_TITLE_KEY::Enter() {
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) FadeInItem(*own[k], 4 * k);
  }
}

void CL_TITLE_KEY::FadeOutItems() {
  for (int k = 0; k < kItemCount; ++k) {
    if (own[k] != nullptr) FadeOutItem(*own[k], 4 * k);
  }
}

void CL_TITLE_KEY::Draw() {
  // Opened over the game (from the pause menu, with no fade-out), the screen darkens behind it.
  if (fadeOut == 0) {
    kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 6 * reveal);
    kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, MenuBlack(), true);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, ItemAlpha(own[0]));
  DrawBitmapTextCentered(2, 320, 70, 1, "KEY CONFIG");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  for (int k = 0; k < kAssignableButtons; ++k) {
    const CL_SEQUENCE_OBJECT* item = own[k];
    if (item == nullptr) continue;
    kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, ItemAlpha(item));
    // Buttons are numbered from the joypad word's first button bit.
    DrawBitmapText(2, item->x + 250, item->y - item->height / 2, 1, "%d",
                   g_input.vbPadBit[VB_SHOT + k] - config_file::kFirstPadButtonBit);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

void CL_TITLE_KEY::Update() {
  if (ready == 1) {
    MoveGridCursor(grid);
    if (CheckGridChoice(grid)) {  // only "OK" can be chosen
      SaveAssignment();
      ReturnToPreviousScene();
    }
  }
  DrawHighlightBox(own[grid.cursorItem], frameCounter);

  // One button held alone (no direction, no other button) goes to the button under the cursor.
  if (grid.cursorItem == kOkItem) return;
  const std::uint32_t state = kit::input::Pad1State();
  for (int bit = config_file::kFirstPadButtonBit; bit <= config_file::kLastPadButtonBit; ++bit) {
    if (state == (std::uint32_t{1} << bit)) {
      AssignButton(1 << bit, VB_SHOT + grid.cursorItem, g_input, -1);
    }
  }
}

void CL_TITLE_KEY::SaveAssignment() {
  // The file keeps bit values, the input record bit indices.
  for (int k = 0; k < kAssignableButtons; ++k) {
    g_input.config.padBits[k] = std::int32_t{1} << g_input.vbPadBit[VB_SHOT + k];
  }
  if (SaveConfigFile(g_input.config)) {
    // Read back, so the buttons in use are the ones the file holds.
    LoadConfigFile(g_input);
  } else {
    kit::log::Write(
        "config.dat could not be written: the new joypad buttons hold until the program ends");
  }
}
