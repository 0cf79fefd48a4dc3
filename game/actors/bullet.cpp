/*
 * Turns an enemy bullet when its type asks for spin, removes it once it is well off the field, and
 * draws it tinted and blended, with its opacity and animation depending on whether it is in the
 * player's layer.
 */
#include "game/actors/bullet.h"

#include <numbers>

#include "game/world/object_world.h"
#include "kit/gfx.h"
#include "shell/loop/input.h"
#include "shell/sprites/anim.h"

void CL_BULLET::Reset() {
  owner = nullptr;
  graceFrames = 60;
  spinFlags = 0;
  patternValue[0] = patternValue[1] = patternValue[2] = 0;
  faceMovement = 1;
}

int CL_BULLET::Update() {
  // The scaled size is the off-field margin; for example, width 16 at scale 1.5 lets x run from
  // -24 to 504.
  const int w = static_cast<int>(width * scale);
  const int h = static_cast<int>(height * scale);
  // The fast spin is tested first, so it wins when both bits are set. Clearing faceMovement keeps
  // the spun angle from being replaced by the motion's heading.
  if ((spinFlags & kBulletSpinFast) != 0) {
    angle -= std::numbers::pi / 8;
    faceMovement = 0;
  } else if ((spinFlags & kBulletSpinSlow) != 0) {
    angle += std::numbers::pi / 40;
    faceMovement = 0;
  }
  // The grace period lets bullets that start outside the field fly in before the edge test
  // applies.
  if (frameCounter > graceFrames && (x < -w || x > 480 + w || y < -h || y > 480 + h)) Kill();
  return 0;
}

void CL_BULLET::Draw() {
  kit::gfx::SetColourMultiplier(static_cast<int>(red), static_cast<int>(green),
                                static_cast<int>(blue));
  if (InPlayersLayer(*this)) {
    kit::gfx::SetBlendMode(blendMode, static_cast<int>(alpha));
    RequestAnimation(anim, 0);
  } else {
    // Example: with the option on, alpha 200 is drawn at 100 outside the player's layer.
    const double shown = g_input.config.dimOtherLayer == 1 ? alpha * 0.5 : alpha;
    kit::gfx::SetBlendMode(blendMode, static_cast<int>(shown));
    RequestAnimation(anim, 3);
  }
  const int image = StepAnimPlayer(anim);
  // The image is drawn half a turn from the stored angle.
  kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale,
                             angle + std::numbers::pi, image, true, false);
  // The blend mode and colour multiplier are reset so that later draws start from the plain state.
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}

void CL_BULLET::Kill() {
  // Unlike a bit, a bullet leaves no effect; it is only deactivated.
  active = 0;
}
