#include <cmath>
#include <limits>

#include "game/effects/effect_pool.h"
#include "kit/gfx.h"
#include "shell/loop/input.h"

namespace {

// Truncation toward zero. Some effects run their alpha far past 0-255, and a zero lifetime can
// make a ramp infinite; those are passed on saturated rather than converted out of range.
int Truncate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

void CL_EFECT_DATA::Reset() {
  lifetime = -1;
}

int CL_EFECT_DATA::Update() {
  if (frameCounter == lifetime) Kill();
  return 0;
}

void CL_EFECT_DATA::Kill() {
  active = 0;
}

void CL_EFECT_DATA::Draw() {
  kit::gfx::SetBlendMode(blendMode, Truncate(alpha));
  kit::gfx::SetColourMultiplier(Truncate(red), Truncate(green), Truncate(blue));
  int image;
  if (graph != -1) {
    const LayerWorld* world = InstalledLayerWorld();
    const bool otherLayer = world != nullptr && world->PlayerLayer() != layer;
    if (otherLayer && altGraph != -1) {
      if (g_input.config.dimOtherLayer == 1) kit::gfx::SetBlendMode(blendMode, Truncate(alpha / 3));
      image = altGraph;
    } else {
      image = graph;
    }
  } else {
    // An animated effect draws its own frames in either layer.
    image = StepAnimPlayer(anim);
  }
  kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale, angle, image,
                             true, false);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}
