// The timed rectangle a scene may show over itself.
#include "kit/gfx.h"
#include "shell/scenes/scene.h"
#include "shell/drawing/screen.h"

// The three phases are stored as cumulative end frames: fadeIn 10, hold 20 and fadeOut 30 give
// ends 10, 30 and 60, starting from counter 0.
void SetSceneOverlay(SCENE_OVERLAY& overlay, int fadeIn, std::uint32_t colour, int hold,
                     int fadeOut) {
  overlay.counter = 0;
  overlay.fadeInEnd = fadeIn;
  overlay.holdEnd = fadeIn + hold;
  overlay.fadeOutEnd = fadeIn + hold + fadeOut;
  overlay.x0 = 0;
  overlay.y0 = 0;
  overlay.x1 = kScreenWidth;
  overlay.y1 = kScreenHeight;
  overlay.colour = colour;
  overlay.maxOpacity = 255;
  overlay.blendMode = kit::gfx::kBlendAlpha;
}

void DrawSceneOverlay(const SCENE_OVERLAY& overlay) {
  const int c = overlay.counter;
  int opacity;
  if (c < overlay.fadeInEnd) {
    // Opacity rises linearly; with maxOpacity 255, fadeInEnd 10 and c 5 it is 255 / 10 * 5 = 127
    // after truncation. A fadeInEnd of 0 never enters this branch.
    opacity = static_cast<int>(static_cast<double>(overlay.maxOpacity) / overlay.fadeInEnd * c);
  } else if (c < overlay.holdEnd) {
    opacity = overlay.maxOpacity;
  } else if (c < overlay.fadeOutEnd) {
    // Slightly above the maximum on the first frames; the blend setting clamps it.
    opacity =
        (overlay.fadeOutEnd - c + 1) * overlay.maxOpacity / (overlay.fadeOutEnd - overlay.holdEnd);
  } else {
    // Past the last phase nothing is drawn.
    return;
  }
  kit::gfx::SetBlendMode(overlay.blendMode, opacity);
  kit::gfx::DrawBox(overlay.x0, overlay.y0, overlay.x1, overlay.y1, overlay.colour, true);
  // The blend is reset so drawing after the overlay is opaque again.
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}
