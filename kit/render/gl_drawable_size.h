#pragma once
// The size of a window's GL drawable as the window system has it. SDL answers with the size it
// asked for, which is not always the size the window got: a full-screen window under an X server
// without a window manager keeps its windowed size while SDL reports the desktop's, and the
// offscreen driver's surface keeps the size it was made with. Presenting at SDL's size then cuts
// and scales the picture wrongly.
#include <SDL.h>

namespace kit::render {

class GlDrawableSize {
 public:
  // Chooses how to ask, once the window and its current GL context exist.
  explicit GlDrawableSize(SDL_Window* window);
  // The drawable's size in pixels now (never below 1 x 1).
  void Query(int* width, int* height) const;

 private:
  enum class Source { Sdl, X11, Egl };
  SDL_Window* window_;
  Source source_ = Source::Sdl;
  void* xDisplay_ = nullptr;  // X11: the connection and window SDL drew through
  unsigned long xWindow_ = 0;
};

}  // namespace kit::render
