/*
 * Moves and resizes the full-screen window over its display's bounds, but only when SDL reports an
 * X11 window and no desktop-convention window manager answers. Any failed query on the way leaves
 * the window untouched.
 */
#include "kit/render/x11_full_screen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "kit/base/log.h"

namespace kit::render {
namespace {

// A running window manager that follows the desktop conventions names its check window on the
// root window.
bool WindowManagerRunning(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads one window id from the root window's check property; an absent property gives no items,
  // so the answer is false.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &after, &data);
  const bool running = status == Success && type == XA_WINDOW && items == 1;
  if (data != nullptr) XFree(data);
  return running;
}

}  // namespace

void CoverDisplayWithoutWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const ::Window xWindow = info.info.x11.window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xWindow, &attributes) == 0) return;
  SDL_Rect bounds{};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return;
  // The window already covers the display, so there is nothing to do.
  if (attributes.width == bounds.w && attributes.height == bounds.h) return;
  if (WindowManagerRunning(display)) return;  // it places the window itself, perhaps later
  log::Writef("kit: no window manager: the full-screen window is placed over the display (%d x %d)",
              bounds.w, bounds.h);
  XMoveResizeWindow(display, xWindow, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
  // Flushes the request and waits for the server to handle it, so the window has its new place
  // before this returns.
  XSync(display, False);
}

}  // namespace kit::render
