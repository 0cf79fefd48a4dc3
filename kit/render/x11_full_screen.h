#pragma once
// Full screen on an X server without a window manager. SDL asks the window manager to make a
// full-screen window cover the display and from then on reports the display's size; with no window
// manager nobody does, and the window stays at its windowed size in the middle of the screen. Here
// the kit moves and sizes it itself.
#include <SDL.h>

namespace kit::render {

// For a full-screen window just made: when SDL runs on X11, no window manager is running and the
// window is not yet the size SDL reports, places it over the display SDL put it on. Otherwise does
// nothing.
void CoverDisplayWithoutWindowManager(SDL_Window* window);

}  // namespace kit::render
