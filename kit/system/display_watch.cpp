#include "kit/system/display_watch.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/base/log.h"

namespace kit::internal {
namespace {

// Xlib's own handler calls exit(), whose exit handlers and static destructors could reach the
// display again and hang; this one leaves without running any of them.
int OnDisplayLost(Display*) {
  log::Write("VEXEL ORVANE: the connection to the display was lost; the program ends");
  std::fflush(nullptr);
  std::_Exit(kDisplayLostStatus);
}

}  // namespace

void WatchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnDisplayLost);
}

}  // namespace kit::internal
