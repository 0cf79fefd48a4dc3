#pragma once
// Settings made through kit/system.h that other services of the kit read.
#include "kit/render/renderer.h"

namespace kit::internal {

struct DepthMode {
  bool test = false;
  bool write = false;
};
// The depth test and depth write chosen for the kit's 3-D drawing.
DepthMode CurrentDepthMode();

// The timing the null back end reports (SetNullDisplay).
render::DisplayTiming NullDisplayTiming();

}  // namespace kit::internal
