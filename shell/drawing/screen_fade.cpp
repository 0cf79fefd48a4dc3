// The full-screen fade box and the final dimming of the composed picture.
#include "kit/base/clock.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/drawing/screen.h"

SCREEN_FADE g_screenFade;
FINAL_FADE g_finalFade;

namespace {
// The blocking loop sleeps 15 ms per pass and advances g_frameCounter itself, so its fade times
// run at roughly 66 frames a second while the scenes stand still.
constexpr int kBlockingFrameMs = 15;

// Draws in the fade's own blend mode, then puts back no blending at full opacity so the drawing
// that follows is not tinted.
void DrawFadeBox(const SCREEN_FADE& fade, int opacity) {
  kit::gfx::SetBlendMode(fade.blendMode, opacity);
  kit::gfx::DrawBox(static_cast<int>(fade.x), static_cast<int>(fade.y),
                    static_cast<int>(fade.x + fade.width), static_cast<int>(fade.y + fade.height),
                    fade.colour, true);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

// The fade-in and hold of a blocking fade: the last picture darkens in a loop of its own, the
// scenes stopped, one frame every 15 ms; then the fade-out goes on as a normal fade.
void RunBlockingFade() {
  SCREEN_FADE& fade = g_screenFade;
  // Ends when message processing reports nonzero or the hold is over; each pass puts the last
  // picture back before drawing the box over it.
  while (kit::ProcessMessages() == 0) {
    if (g_frameCounter > fade.holdEnd) break;
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
    kit::gfx::DrawImage(0, 0, g_workScreen, false);
    if (g_frameCounter < fade.fadeInEnd) {
      // Example: start 100, fadeInEnd 110, maxOpacity 255; at frame 105, left is 5, so the opacity
      // is 255 - 255 * 5 / 10 = 127.5, drawn as 127.
      const double left = fade.fadeInEnd - g_frameCounter;
      const double opacity =
          fade.maxOpacity - fade.maxOpacity * left / (fade.fadeInEnd - fade.start);
      kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, static_cast<int>(opacity));
    } else if (g_frameCounter < fade.holdEnd) {
      kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, fade.maxOpacity);
    }
    kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, fade.colour, true);
    kit::gfx::Present();
    kit::clock::SleepMs(kBlockingFrameMs);
    ++g_frameCounter;
  }
  // Restarts the fade at the current frame with only its remaining fade-out length and blocking
  // off. ServiceScreenFade then finishes it, at full-screen size and maximum opacity 255.
  StartScreenFade(0, 0, fade.end - fade.holdEnd, fade.colour, 0);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}
}  // namespace

// Turns the three lengths into frame times from now: at frame 100, lengths 10, 20 and 30 give 110,
// 130 and 160.
void StartScreenFade(int fadeIn, int hold, int fadeOut, std::uint32_t colour, int blocking) {
  SCREEN_FADE& fade = g_screenFade;
  fade.x = 0;
  fade.y = 0;
  fade.width = kScreenWidth;
  fade.height = kScreenHeight;
  fade.start = g_frameCounter;
  fade.fadeInEnd = fade.start + fadeIn;
  fade.holdEnd = fade.fadeInEnd + hold;
  fade.end = fade.holdEnd + fadeOut;
  fade.colour = colour;
  fade.maxOpacity = 255;
  fade.blendMode = kit::gfx::kBlendAlpha;
  fade.blocking = static_cast<std::uint8_t>(blocking);
}

void ServiceScreenFade() {
  const SCREEN_FADE& fade = g_screenFade;
  const int n = g_frameCounter;
  // A fade whose end has passed draws nothing, and so does the initial record, whose end is 0.
  if (n >= fade.end) return;
  if (fade.blocking == 1) {
    RunBlockingFade();
    return;
  }
  // Integer arithmetic, truncating: the first fade-out values exceed the maximum slightly, and the
  // blend setting clamps them.
  int opacity;
  if (n < fade.fadeInEnd) {
    opacity =
        fade.maxOpacity - (fade.fadeInEnd - n) * fade.maxOpacity / (fade.fadeInEnd - fade.start);
  } else if (n < fade.holdEnd) {
    opacity = fade.maxOpacity;
  } else {
    // Example: holdEnd 130, end 160; at frame 159 the opacity is 2 * 255 / 30 = 17.
    opacity = (fade.end - n + 1) * fade.maxOpacity / (fade.end - fade.holdEnd);
  }
  DrawFadeBox(fade, opacity);
}

void UpdateGlobalFade() {
  FINAL_FADE& f = g_finalFade;
  const int c = f.counter;
  const int fall = f.fallFrames, hold = f.holdFrames, back = f.returnFrames;
  const double minimum = f.minOpacity;
  // A zero fall or return length never reaches its branch, so neither division by zero can happen.
  // Example: fall 10, minimum 55; count 5 gives 255 - 200 / 10 * 5 = 155.
  if (c < fall + hold + back) {
    double opacity;
    if (c < fall) {
      opacity = 255 - (255 - minimum) / fall * c;
    } else if (c < fall + hold) {
      opacity = minimum;
    } else {
      opacity = (c - fall - hold) * ((255 - minimum) / back) + minimum;
    }
    kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, static_cast<int>(opacity));
  } else {
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  }
  // Advances on every call, so setting counter to 0 is all it takes to restart the dimming.
  ++f.counter;
}
