/*
 * Thin wrappers over the kit scene and graphics calls that every stage background repeats, plus
 * the tween-based scroll-speed change; they keep no state of their own beyond what they write into
 * the background or camera passed in.
 */
#include "game/back/back_scene.h"

#include <cmath>
#include <numbers>

#include "kit/gfx.h"
#include "kit/scene.h"

void SetupBackScene(bool defaultLight, float grey) {
  kit::scene::SetDefaultLight(defaultLight);
  kit::scene::SetFogColour(0, 0, 0);
  kit::scene::SetLighting(true);
  const kit::scene::Colour colour{grey, grey, grey, 0};
  kit::scene::SetDefaultLightColours(colour, colour, colour);
}

void LookDownFrom(CL_CAMERA& camera, double x, double y) {
  camera.baseX = x;
  camera.baseY = y;
  camera.baseZ = 0;
  camera.rotX = kBackLookDown;
  camera.rotY = 0;
  camera.rotZ = 0;
}

void PlacePiece(CL_BACK& back, BACK_PIECE& piece, double x, double y, double z, int model) {
  piece.active = 1;
  piece.x = x;
  piece.y = y;
  piece.z = z;
  piece.SetModel(back.DuplicateModel(model));
}

void SetBackView(const BACK_VIEW& v) {
  kit::scene::SetCamera(v.x, v.y, v.z, v.vertical, v.horizontal, v.twist);
  kit::scene::SetClipRange(v.nearDistance, v.farDistance);
  kit::scene::SetScreenCentre(v.centreX, v.centreY);
  kit::scene::SetFogRange(v.fogStart, v.fogEnd);
}

void FillBox(int x1, int y1, int x2, int y2, int red, int green, int blue) {
  kit::gfx::DrawBox(x1, y1, x2, y2, kit::gfx::PackColour(red, green, blue), true);
}

void BlendAlpha(double param) {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, static_cast<int>(param));
}

void ChangeScrollSpeed(CL_BACK& back, double speed, double* change, int frames, double target) {
  if (frames == 0) {
    // Reached in the next scroll step; the tween that ends the change must not run first.
    *change = target - speed;
    AddTween(back.tweens, change, 0, kTweenDouble, 1);
    return;
  }
  *change = (target - speed) / frames;
  // A negative frame count still sets the per-frame change but adds no tween to stop it.
  if (frames >= 0) AddTween(back.tweens, change, 0, kTweenDouble, frames);
}

void DrawLayerOverlays(int fade, int size) {
  // The black fill goes from parameter 150 at fade 0 to 0 at fade 30; the white veil peaks at 40
  // at fade 15 and is 0 at both ends.
  BlendAlpha((30 - fade) * 5);
  FillBox(0, 0, size, size, 0, 0, 0);
  BlendAlpha(40 * std::sin(fade * std::numbers::pi / 30));
  FillBox(0, 0, size, size, 255, 255, 255);
}
