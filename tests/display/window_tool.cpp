// A small X11 client for the display tests: waits for a top-level window of a given name to appear,
// asks it to close the way a window manager's close button does (WM_DELETE_WINDOW), or measures it.
//   window_tool wait NAME SECONDS      exit 0 once the window exists, 1 when it never appeared
//   window_tool close NAME [SECONDS]   exit 0 once the request reached the window, 1 when there
//                                      was no such window for that long (default 10)
//   window_tool size NAME [SECONDS]    prints the window's WIDTHxHEIGHT; 1 when there was no such
//                                      window for that long (default 10)
// Windows come and go under the tool while the program starts (its libraries make and drop
// windows of their own), so any window may vanish between being listed and being asked about:
// such a window is simply not the one sought, and the tool looks again until its time runs out.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Errors come back asynchronously through Xlib's one process-wide handler, whose default ends the
// program; this one counts them instead. A request on a window destroyed meanwhile answers
// BadWindow (or BadDrawable for its geometry); anything else is printed too.
unsigned long g_errors = 0;

int OnXError(Display* display, XErrorEvent* error) {
  ++g_errors;
  if (error->error_code != BadWindow && error->error_code != BadDrawable) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "window_tool: X error: %s (request %d)\n", text, error->request_code);
  }
  return 0;
}

// Whether the requests sent since `before` was taken all went through.
bool NoErrorsSince(Display* display, unsigned long before) {
  XSync(display, False);
  return g_errors == before;
}

bool HasName(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) == 0 || title == nullptr) return false;
  const bool match = std::strcmp(title, name) == 0;
  XFree(title);
  return match;
}

Window FindNamed(Display* display, Window window, const char* name) {
  if (HasName(display, window, name)) return window;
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
  const unsigned long before = g_errors;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  return sent && NoErrorsSince(display, before);
}

bool PrintSize(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  std::printf("%dx%d\n", attributes.width, attributes.height);
  return true;
}

// Finds the named window and does `act` on it, again every tenth of a second while the window is
// missing or vanishes under the act, for at most `seconds`.
template <typename Act>
bool WithNamedWindow(Display* display, const char* name, int seconds, Act act) {
  for (int tenths = seconds * 10; tenths > 0; --tenths) {
    const Window window = FindNamed(display, DefaultRootWindow(display), name);
    if (window != 0 && act(window)) return true;
    usleep(100000);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: window_tool wait NAME SECONDS | close NAME [SECONDS] | size NAME "
                 "[SECONDS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_tool: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(OnXError);
  const std::string command = argv[1];
  const char* name = argv[2];
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
  bool done = false;
  if (command == "wait") {
    done = WithNamedWindow(display, name, seconds, [](Window) { return true; });
  } else if (command == "close") {
    done = WithNamedWindow(display, name, seconds,
                           [display](Window window) { return SendClose(display, window); });
  } else if (command == "size") {
    done = WithNamedWindow(display, name, seconds,
                           [display](Window window) { return PrintSize(display, window); });
  } else {
    std::fprintf(stderr, "window_tool: unknown command %s\n", command.c_str());
  }
  XCloseDisplay(display);
  return done ? 0 : 1;
}
