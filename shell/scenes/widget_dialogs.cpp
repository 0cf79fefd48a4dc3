// The two modal dialogs: a message over the snapshot of the screen, closed by buttons 15 and 14.
#include "kit/gfx.h"
#include "kit/text_entry.h"
#include "shell/drawing/screen.h"
#include "shell/scenes/widget_look.h"
#include "shell/scenes/widgets.h"

using namespace widget_look;

bool CL_INPUT_DIALOG::CloseOnClick(WIDGET_POOLS& pools) {
  CL_INPUT_BUTTON& ok = pools.buttons[kDialogOkButton];
  CL_INPUT_BUTTON& cancel = pools.buttons[kDialogCancelButton];
  if (ok.state == kButtonClicked) {
    result = 1;
  } else if (twoButtons != 0 && cancel.state == kButtonClicked) {
    result = 0;
  } else {
    return false;
  }
  visible = 0;
  state = 0;
  ok.visible = 0;
  ok.state = 0;
  if (twoButtons != 0) {
    cancel.visible = 0;
    cancel.state = 0;
  }
  pools.modal = 0;
  return true;
}

void CL_INPUT_DIALOG::Draw() const {
  kit::gfx::DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, g_snapshotScreen, false);
  DrawFrameBox(x, y, 2, width, height, Grey(240));
  DrawWrappedText(x + 20, y + 16, 0, 999, Black(), "%s", message.c_str());
}

void CL_INPUT_DIALOG::Run(WIDGET_POOLS& pools) {
  CloseOnClick(pools);
  Draw();
}

void CL_INPUT_DIALOG2::Run(WIDGET_POOLS& pools) {
  if (CloseOnClick(pools)) {
    CL_INPUT_TEXTFIELD& field = pools.textFields[kDialogTextField];
    field.visible = 0;
    // The handle is forgotten with its entry, so the field never edits through a dead one.
    kit::text::DeleteEntryField(field.entry);
    field.entry = -1;
    if (field.state == kFieldEditing) field.state = kFieldIdle;
  }
  Draw();
}
