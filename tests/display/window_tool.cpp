// A small X11 client for the display tests: waits for a top-level window of a given name to appear,
// or asks it to close the way a window manager's close button does (WM_DELETE_WINDOW).
//   window_tool wait NAME SECONDS   exit 0 once the window exists, 1 when it never appeared
//   window_tool close NAME          exit 0 once the request is sent, 1 when there is no such window
//   window_tool size NAME           prints the window's WIDTHxHEIGHT; 1 when there is no such
//   window
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Window FindNamed(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool match = std::strcmp(title, name) == 0;
    XFree(title);
    if (match) return window;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindNamed(display, children[i], name);
  if (children != nullptr) XFree(children);
  return found;
}

bool SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XFlush(display);
  return sent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_tool wait NAME SECONDS | close NAME | size NAME\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_tool: cannot open the display\n");
    return 2;
  }
  const std::string command = argv[1];
  const char* name = argv[2];
  int result = 1;
  if (command == "wait") {
    const int tenths = argc > 3 ? std::atoi(argv[3]) * 10 : 100;
    for (int i = 0; i < tenths && result != 0; ++i) {
      if (FindNamed(display, DefaultRootWindow(display), name) != 0) {
        result = 0;
      } else {
        usleep(100000);
      }
    }
  } else if (command == "close") {
    const Window window = FindNamed(display, DefaultRootWindow(display), name);
    result = window != 0 && SendClose(display, window) ? 0 : 1;
  } else if (command == "size") {
    const Window window = FindNamed(display, DefaultRootWindow(display), name);
    XWindowAttributes attributes{};
    if (window != 0 && XGetWindowAttributes(display, window, &attributes) != 0) {
      std::printf("%dx%d\n", attributes.width, attributes.height);
      result = 0;
    }
  }
  XCloseDisplay(display);
  return result;
}
