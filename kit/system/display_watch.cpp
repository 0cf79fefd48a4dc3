#include "kit/system/display_watch.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/base/log.h"

namespace kit::internal {
namespace {

// Never destroyed: the display may be lost while static destructors run.
std::string& ProgramName() {
  static std::string& name = *new std::string;
  return name;
}

// Xlib's own handler calls exit(), whose exit handlers and static destructors could reach the
// display again and hang; this one leaves without running any of them.
int OnDisplayLost(Display*) {
  log::Writef("%s: the connection to the display was lost; the program ends",
              ProgramName().c_str());
  std::fflush(nullptr);
  std::_Exit(kDisplayLostStatus);
}

}  // namespace

void WatchDisplayConnection(const char* programName) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  ProgramName() = programName;
  XSetIOErrorHandler(OnDisplayLost);
}

}  // namespace kit::internal
