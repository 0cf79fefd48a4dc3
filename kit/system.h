#pragma once
// Start-up, shutdown and the message pump of the media kit, and the settings made before start.
// Handles everywhere in the kit are plain ints, -1 meaning none; every call given -1 does nothing
// and every query on it answers 0 or "not playing".

namespace kit {

// Which renderer serves the 2-D and 3-D calls. The program always runs Gl; tests may choose Null
// (no pixels; image sizes, handles and every draw call are kept and counted). Chosen before Start.
enum class Backend { Gl, Null };
void SetBackend(Backend backend);
Backend CurrentBackend();

// Settings read by Start. Defaults: windowed, title "", scale 1.0, vertical-blank wait on,
// 640 x 480 at 32 bits, cursor shown, run while inactive off.
void SetWindowed(bool windowed);
void SetWindowTitle(const char* title);
void SetWindowScale(double scale);
void SetWaitVBlank(bool wait);
void SetRunWhileInactive(bool run);
// 640 x 480 is the only logical size; 16-bit colour is accepted and ignored. Returns 0, or -1 for
// any other size.
int SetScreenMode(int width, int height, int colourBits, int refreshHz);
void ShowSystemCursor(bool show);
// Depth test and depth write for the kit's 3-D drawing.
void SetDepthTest(bool test, bool write);

// The settings above as they stand (what Start opens with).
struct StartSettings {
  bool windowed = true;
  double scale = 1.0;
  bool waitVBlank = true;
  bool showCursor = true;
  bool depthTest = false;
  bool depthWrite = false;
};
StartSettings CurrentStartSettings();

// The display the null back end reports (tests): its refresh rate in Hz and whether a
// vertical-blank wait asked for takes. Default 60 Hz, and it takes. Chosen before Start.
void SetNullDisplay(int refreshHz, bool vblankWaitTakes);

// Opens the window (or the offscreen surface under SDL_VIDEODRIVER=offscreen), the renderer, the
// audio device and the file layer. Returns 0, or -1 when the kit cannot start (nothing is left
// open then).
int Start();
// Releases every handle (images, sounds, models, fonts, movies), closes unused archives and the
// window. Safe to call when not started.
void Shutdown();
bool IsStarted();

// Once started: the display's refresh rate in Hz (0 when it does not say, or not started), and
// whether presenting waits for the vertical blank (it was asked for and the swap interval took).
int DisplayRefreshHz();
bool WaitsForVBlank();

// Runs the message pump. Returns 0, or -1 once the window has been closed or the program was asked
// to end; it keeps returning -1 from then on. While the window has lost the focus it once had (and
// run-while-inactive is off) it waits here for the focus to come back.
int ProcessMessages();
// Asks the program to end, as closing the window does (tests and the window manager).
void PostQuit();

}  // namespace kit
