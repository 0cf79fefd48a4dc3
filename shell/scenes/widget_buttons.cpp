// Push buttons, check boxes and radio buttons.
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/scenes/widget_look.h"
#include "shell/scenes/widgets.h"

using namespace widget_look;

namespace {
constexpr int kLabelIndent = 17;
// Indices into g_widgetGraphs.
constexpr int kCheckImage = 0;  // + checked
constexpr int kRadioImage = 2;  // + checked
}  // namespace

void CL_INPUT_BUTTON::Run(WIDGET_POOLS&) {
  // The code reads 1 as a fresh press, any positive count as still held and -1 as a release.
  const int left = g_input.mouse[kLeft];
  if (MouseIn(x, y, width, height)) {
    // A click is a release inside after a press that stayed pressed; leaving the button on the way
    // drops the press.
    if (left == 1 || (left > 0 && state == kButtonPressed)) {
      state = kButtonPressed;
    } else if (left == -1 && state == kButtonPressed) {
      // Clicked lasts only until the next Run, which turns it into hover or idle, so an owner must
      // read it in between.
      state = kButtonClicked;
    } else {
      state = kButtonHover;
    }
  } else {
    state = kButtonIdle;
  }

  if (state == kButtonPressed) {
    // The pressed look is darker and its label sits one pixel lower.
    DrawFrameBox(x, y, 3, width, height, Grey(160));
    DrawLabel(x + kLabelIndent, y + 7, label, Black());
  } else {
    DrawFrameBox(x, y, 2, width, height, Grey(220));
    DrawLabel(x + kLabelIndent, y + 6, label, Black());
  }
}

void CL_INPUT_CHECK::Run(WIDGET_POOLS&) {
  // A check box toggles on the press frame, not on the release.
  if (MouseIn(x, y, width, height) && g_input.mouse[kLeft] == 1) checked = checked != 0 ? 0 : 1;
  kit::gfx::DrawImage(x, y, g_widgetGraphs[kCheckImage + (checked != 0 ? 1 : 0)], true);
  DrawLabel(x + kLabelIndent, y, label, static_cast<std::uint32_t>(textColour));
}

void CL_INPUT_RADIO::Run(WIDGET_POOLS& pools) {
  if (MouseIn(x, y, width, height) && g_input.mouse[kLeft] == 1) {
    // This also clears this button and any radio left at the default group -1 shares one group
    // with the others.
    for (CL_INPUT_RADIO& other : pools.radios) {
      if (other.group == group) other.checked = 0;
    }
    checked = 1;
    // Run never clears changed; its owner resets it after reading.
    changed = 1;
  }
  kit::gfx::DrawImage(x, y, g_widgetGraphs[kRadioImage + (checked != 0 ? 1 : 0)], true);
  DrawLabel(x + kLabelIndent, y, label, static_cast<std::uint32_t>(textColour));
}
