/*
 * Reports the GL drawable's real size by asking the window system it runs on. The constructor
 * picks X11 from SDL's window info, else EGL when a context is current, else SDL alone. Query
 * starts from SDL's size and replaces it only when that query succeeds.
 */
#include "kit/render/gl_drawable_size.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/egl.h>

#include <algorithm>

namespace kit::render {

GlDrawableSize::GlDrawableSize(SDL_Window* window) : window_(window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    source_ = Source::X11;
    xDisplay_ = info.info.x11.display;
    xWindow_ = info.info.x11.window;
  } else if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
    // Every other driver SDL offers GL on (offscreen, Wayland, KMS) draws through EGL.
    source_ = Source::Egl;
  }
}

void GlDrawableSize::Query(int* width, int* height) const {
  SDL_GL_GetDrawableSize(window_, width, height);
  switch (source_) {
    case Source::X11: {
      // One round trip to the server a frame; the window is the GL drawable on X11.
      ::Window root = 0;
      int x = 0, y = 0;
      unsigned w = 0, h = 0, border = 0, depth = 0;
      // A zero status from XGetGeometry leaves SDL's size in place.
      if (XGetGeometry(static_cast<Display*>(xDisplay_), xWindow_, &root, &x, &y, &w, &h, &border,
                       &depth) != 0) {
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
      }
      break;
    }
    case Source::Egl: {
      // The display and draw surface are the ones current at each call, not at construction.
      const EGLDisplay display = eglGetCurrentDisplay();
      const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
      EGLint w = 0, h = 0;
      if (surface != EGL_NO_SURFACE &&
          eglQuerySurface(display, surface, EGL_WIDTH, &w) == EGL_TRUE &&
          eglQuerySurface(display, surface, EGL_HEIGHT, &h) == EGL_TRUE) {
        *width = w;
        *height = h;
      }
      break;
    }
    case Source::Sdl:
      break;
  }
  *width = std::max(1, *width);
  *height = std::max(1, *height);
}

}  // namespace kit::render
