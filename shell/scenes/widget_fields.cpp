// Text fields (edited in a kit text-entry field) and number fields (changed by the wheel).
#include <algorithm>
#include <string>

#include "kit/gfx.h"
#include "kit/text_entry.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/scenes/widget_look.h"
#include "shell/scenes/widgets.h"

using namespace widget_look;

namespace {
constexpr int kTextX = 6, kTextY = 5;  // where a field's text starts inside its box
constexpr int kBoxGrowth = 8;          // the box is this much wider and taller than the field
}  // namespace

void CL_INPUT_TEXTFIELD::Run(WIDGET_POOLS&) {
  const int left = g_input.mouse[kLeft];
  const int right = g_input.mouse[kRight];
  if (MouseIn(x, y, width + 32, height + 12)) {
    if (state != kFieldEditing) {
      // A left click (press and release inside) starts editing; a right click starts it afresh.
      if (left == 1 || (left > 0 && state == kFieldPressed)) state = kFieldPressed;
      if (state == kFieldPressed && left == -1) state = kFieldStartEdit;
      if (right == -1) {
        state = kFieldStartEdit;
        text.clear();
      }
    }
  } else if (left == 1) {
    state = state == kFieldEditing ? kFieldEndEdit : kFieldIdle;
  }

  if (activateRequest == 1) {
    activateRequest = 0;
    // While editing, a second entry would only orphan the first and what was typed into it.
    if (entry == -1) state = kFieldStartEdit;
  }

  if (state == kFieldStartEdit) {
    kit::text::DeleteEntryField(entry);
    entry = kit::text::MakeEntryField(maxLength, numericOnly != 0);
    kit::text::SetActiveEntryField(entry);
    kit::text::SetEntryFieldText(entry, text);
    state = kFieldEditing;
  }
  if (state == kFieldEditing || state == kFieldEndEdit) {
    if (kit::text::EntryFieldState(entry) != kit::text::kEntryOpen || state == kFieldEndEdit) {
      text = kit::text::EntryFieldText(entry);
      kit::text::DeleteEntryField(entry);
      entry = -1;
      state = kFieldIdle;
      changed = 1;
    }
  }

  DrawFrameBox(x, y, 1, width + kBoxGrowth, height + kBoxGrowth, Grey(255));
  if (state == kFieldEditing) {
    kit::text::DrawEntryField(entry, x + kTextX, y + kTextY);
  } else {
    DrawLabel(x + kTextX, y + kTextY, text, Black());
  }
}

void CL_INPUT_COUNT::Run(WIDGET_POOLS&) {
  const int left = g_input.mouse[kLeft];
  const bool inside = MouseIn(x, y, width + kBoxGrowth, height + kBoxGrowth);
  if (inside && left == 1) {
    state = 1;
  } else if (!inside && left == 1) {
    if (state == 1) changed = 1;
    state = 0;
  }
  if (state == 1) {
    // Raised to the minimum first, then lowered to the maximum; the sum cannot overflow in 64 bits.
    long long next = static_cast<long long>(value) + g_input.wheel;
    next = std::max<long long>(next, minimum);
    next = std::min<long long>(next, maximum);
    value = static_cast<int>(next);
  }

  if (state == 1) {
    kit::gfx::SetColourMultiplier(255, 255, 150);
  } else {
    kit::gfx::SetColourMultiplier(255, 255, 255);
  }
  DrawFrameBox(x, y, 1, width + kBoxGrowth, height + kBoxGrowth, Grey(255));
  DrawLabel(x + kTextX, y + kTextY, std::to_string(value), Black());
  kit::gfx::SetColourMultiplier(255, 255, 255);
}
