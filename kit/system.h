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

// Opens the window (or the offscreen surface under SDL_VIDEODRIVER=offscreen), the renderer, the
// audio device and the file layer. Returns 0, or -1 when the kit cannot start (nothing is left
// open then).
int Start();
// Releases every handle (images, sounds, models, fonts, movies), closes unused archives and the
// window. Safe to call when not started.
void Shutdown();
bool IsStarted();

// Runs the message pump. Returns 0, or -1 once the window has been closed or the program was asked
// to end; it keeps returning -1 from then on. While the window has lost the focus it once had (and
// run-while-inactive is off) it waits here for the focus to come back.
int ProcessMessages();
// Asks the program to end, as closing the window does (tests and the window manager).
void PostQuit();

}  // namespace kit
