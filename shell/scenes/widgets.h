#pragma once
// The widget kit's pools. (For now only the two switches the main loop reads; the widgets
// themselves are not built yet.)
#include <cstdint>

struct WIDGET_POOLS {
  std::uint8_t enabled = 0;  // 1: DispatchWidgets runs every frame
  std::uint8_t modal = 0;    // 1: a modal dialog is open; the scene stack is not stepped
};

extern WIDGET_POOLS g_widgetPools;

// Runs every visible widget once. (Nothing to run yet.)
void DispatchWidgets(WIDGET_POOLS& pools);
