// Start-up, shutdown, the settings read at start and the message pump.
#include "kit/system.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "archive/log.h"
#include "archive/stream_functions.h"
#include "kit/audio/device.h"
#include "kit/base/log.h"
#include "kit/files.h"
#include "kit/gfx/service.h"
#include "kit/input/input_service.h"
#include "kit/model/registry.h"
#include "kit/movie/registry.h"
#include "kit/system/display_watch.h"
#include "kit/system/settings.h"
#include "kit/text/text_service.h"

namespace kit {
namespace {

struct Settings {
  Backend backend = Backend::Gl;
  render::WindowSettings window;
  bool runWhileInactive = false;
  internal::DepthMode depth;
  render::DisplayTiming nullDisplay{60, true};
};

struct SystemState {
  Settings settings;  // kept across Shutdown: a restart opens the same way
  bool started = false;
  Uint32 sdlSystems = 0;
  bool quit = false;
  bool hadFocus = false;  // a window that never reported focus (headless) never waits
  bool focused = false;
};

// Never destroyed: the kit's state outlives every static object that might still call it at exit.
SystemState& State() {
  static SystemState& state = *new SystemState;
  return state;
}

void HandleEvent(SystemState& s, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      s.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        s.hadFocus = s.focused = true;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        s.focused = false;
      } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        s.quit = true;
      }
      break;
    default:
      input::internal::HandleEvent(event);
      break;
  }
}

// With no display to reach, SDL falls back to a driver that shows nothing and the program would run
// unseen until killed. Such a driver serves only when asked for by name (tests and tools do).
bool OnlyAWindowlessDriverStarted() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && asked[0] != '\0') return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool MustWaitForFocus(const SystemState& s) {
  return s.hadFocus && !s.focused && !s.settings.runWhileInactive && !s.quit;
}

}  // namespace

void SetBackend(Backend backend) {
  State().settings.backend = backend;
}
Backend CurrentBackend() {
  return State().settings.backend;
}

void SetWindowed(bool windowed) {
  State().settings.window.windowed = windowed;
}
void SetWindowTitle(const char* title) {
  State().settings.window.title = title ? title : "";
}
void SetWindowScale(double scale) {
  if (scale > 0) State().settings.window.scale = scale;
}
void SetWaitVBlank(bool wait) {
  State().settings.window.waitVBlank = wait;
}
void SetRunWhileInactive(bool run) {
  State().settings.runWhileInactive = run;
}

int SetScreenMode(int width, int height, int, int) {
  return width == 640 && height == 480 ? 0 : -1;
}

void ShowSystemCursor(bool show) {
  State().settings.window.showCursor = show;
  gfx::service::ShowCursor(show);
}

void SetDepthTest(bool test, bool write) {
  State().settings.depth = {test, write};
}

StartSettings CurrentStartSettings() {
  const Settings& settings = State().settings;
  return {settings.window.windowed,   settings.window.scale, settings.window.waitVBlank,
          settings.window.showCursor, settings.depth.test,   settings.depth.write};
}

void SetNullDisplay(int refreshHz, bool vblankWaitTakes) {
  State().settings.nullDisplay = {refreshHz, vblankWaitTakes};
}

int Start() {
  SystemState& s = State();
  if (s.started) return 0;
  const bool gl = s.settings.backend == Backend::Gl;
  // The null back end opens no window; events still run so the pump and the joypad work.
  const Uint32 systems = gl ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(systems) != 0) {
    log::Writef("kit: SDL could not start: %s", SDL_GetError());
    return -1;
  }
  // The kit's lines about the display are named after the window, so they say which program it is.
  const std::string& title = s.settings.window.title;
  const char* programName = title.empty() ? "kit" : title.c_str();
  if (gl && OnlyAWindowlessDriverStarted()) {
    log::Writef(
        "%s: no window could be opened: no display was found (DISPLAY is unset or names no "
        "running server)",
        programName);
    SDL_QuitSubSystem(systems);
    return -1;
  }
  s.sdlSystems = systems;
  // Before the window opens: once it is on screen the server can go at any moment, and Xlib's own
  // handler would end the program without our line.
  if (gl) internal::WatchDisplayConnection(programName);
  // Without a joypad subsystem the game simply reads an idle pad.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) s.sdlSystems |= SDL_INIT_GAMECONTROLLER;

  if (!gfx::service::Start(s.settings.backend, s.settings.window) || !text::internal::Start()) {
    gfx::service::Stop();
    SDL_QuitSubSystem(s.sdlSystems);
    s.sdlSystems = 0;
    return -1;
  }
  files::ForgetReportedFailures();  // each run names every file it cannot load
  archive::SetLogSink([](std::string_view message) { log::Write(message); });
  archive::CloseUnusedArchives();
  audio::internal::StartDevice();  // without a device the game runs silent
  input::internal::Start();
  s.started = true;
  s.quit = false;
  s.hadFocus = s.focused = false;
  return 0;
}

void Shutdown() {
  SystemState& s = State();
  if (!s.started) return;
  // Movies and models hold images: they go before the images do.
  movie::internal::ReleaseAll();
  model::internal::ReleaseAll();
  audio::internal::StopDevice();
  text::internal::Stop();
  input::internal::Stop();
  gfx::service::Stop();
  archive::CloseUnusedArchives();
  archive::SetLogSink(nullptr);
  SDL_QuitSubSystem(s.sdlSystems);
  s.sdlSystems = 0;
  s.started = false;
  s.quit = false;
  s.hadFocus = s.focused = false;
}

bool IsStarted() {
  return State().started;
}

int DisplayRefreshHz() {
  return State().started ? gfx::service::Timing().refreshHz : 0;
}

bool WaitsForVBlank() {
  return State().started && gfx::service::Timing().waitsForVBlank;
}

int ProcessMessages() {
  SystemState& s = State();
  if (!s.started) return s.quit ? -1 : 0;
  input::internal::BeginFrame();
  // Everything queued by now is handled in this frame (SDL_PollEvent may stop early at its own
  // marker, leaving a focus change for the next frame).
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(s, event);
  }
  // In the background the game stands still: wait here until the window has the focus again.
  while (MustWaitForFocus(s)) {
    if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(s, event);
  }
  // Playing movies show the frame for the current play time.
  movie::internal::ServiceFrames();
  return s.quit ? -1 : 0;
}

void PostQuit() {
  State().quit = true;
}

namespace internal {
DepthMode CurrentDepthMode() {
  return State().settings.depth;
}

render::DisplayTiming NullDisplayTiming() {
  return State().settings.nullDisplay;
}
}  // namespace internal

}  // namespace kit
