// The widget pools, their dispatch once per frame and the modal hold of the main loop.
#include "shell/scenes/widgets.h"

#include <climits>
#include <ranges>

// The pools have a constexpr constructor, so constinit builds them before any dynamic
// initialisation runs.
constinit WIDGET_POOLS g_widgetPools;

WIDGET_POOLS::~WIDGET_POOLS() {
  FreeWidgetPools(*this);
}

void InitWidgetPools(WIDGET_POOLS& pools) {
  for (CL_INPUT_BUTTON& w : pools.buttons) w = CL_INPUT_BUTTON{};
  for (CL_INPUT_TEXTFIELD& w : pools.textFields) w = CL_INPUT_TEXTFIELD{};
  for (CL_INPUT_CHECK& w : pools.checks) w = CL_INPUT_CHECK{};
  for (CL_INPUT_RADIO& w : pools.radios) w = CL_INPUT_RADIO{};
  for (CL_INPUT_COUNT& w : pools.counts) w = CL_INPUT_COUNT{};
  pools.dialog = CL_INPUT_DIALOG{};
  pools.dialog2 = CL_INPUT_DIALOG2{};
}

namespace {
void Release(std::string& s) {
  // Swapping with an empty temporary gives the string's buffer back, which clear() would keep.
  std::string().swap(s);
}
}  // namespace

void FreeWidgetPools(WIDGET_POOLS& pools) {
  Release(pools.dialog2.message);
  Release(pools.dialog.message);
  for (CL_INPUT_RADIO& w : std::views::reverse(pools.radios)) Release(w.label);
  for (CL_INPUT_CHECK& w : std::views::reverse(pools.checks)) Release(w.label);
  for (CL_INPUT_TEXTFIELD& w : std::views::reverse(pools.textFields)) Release(w.text);
  for (CL_INPUT_BUTTON& w : std::views::reverse(pools.buttons)) Release(w.label);
}

namespace {

void Dispatch(CL_INPUT_BASE& widget, WIDGET_POOLS& pools) {
  // A visible byte other than 0 or 1 is neither run nor counted.
  if (widget.visible == 1) {
    // On the first visible frame the counter is 0, so the widget is only counted; its first Run
    // comes the next frame.
    if (widget.shownCounter != 0) widget.Run(pools);
    // Only "not 0" and "above 0" are ever asked, so the count may stop short of overflowing.
    if (widget.shownCounter < INT_MAX) ++widget.shownCounter;
  } else if (widget.visible == 0) {
    // One last Run when a widget is first seen hidden; the counter then restarts at 0, so showing
    // it again waits a frame again.
    if (widget.shownCounter > 0) widget.Run(pools);
    widget.shownCounter = 0;
  }
}

}  // namespace

void DispatchWidgets(WIDGET_POOLS& pools) {
  // The dialogs run before the buttons, so CloseOnClick sees the clicked state a button set in the
  // previous frame before the button's own Run replaces it.
  Dispatch(pools.dialog, pools);
  Dispatch(pools.dialog2, pools);
  for (CL_INPUT_BASE& w : pools.buttons) Dispatch(w, pools);
  for (CL_INPUT_BASE& w : pools.textFields) Dispatch(w, pools);
  for (CL_INPUT_BASE& w : pools.checks) Dispatch(w, pools);
  for (CL_INPUT_BASE& w : pools.radios) Dispatch(w, pools);
  for (CL_INPUT_BASE& w : pools.counts) Dispatch(w, pools);
}

bool ModalDialogHolds(const WIDGET_POOLS& pools) {
  // Both bytes must be exactly 1.
  if (pools.modal != 1 || pools.enabled != 1) return false;
  // Without a visible OK button no click could close the dialog, so nothing is held.
  if (pools.buttons[kDialogOkButton].visible != 1) return false;
  return pools.dialog.visible == 1 || pools.dialog2.visible == 1;
}
