#pragma once
// The gfx service's lifetime and the window queries the rest of the kit needs (system, input).
#include "kit/render/renderer.h"
#include "kit/system.h"

namespace kit::gfx::service {

// Chooses the back end and opens it. False when it cannot (nothing is left open then).
bool Start(Backend backend, const render::WindowSettings& settings);
// Flushes, releases every image and closes the back end. Safe when not started.
void Stop();
bool Started();

// Window coordinates to logical 640 x 480 units (identity without a window).
void WindowToScreen(int wx, int wy, int* x, int* y);
void ShowCursor(bool show);
// The display's timing as the back end found it (all 0 when stopped).
render::DisplayTiming Timing();

}  // namespace kit::gfx::service
