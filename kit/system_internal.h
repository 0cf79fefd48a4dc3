#pragma once
// Settings made through kit/system.h that other services of the kit read.
namespace kit::internal {

struct DepthMode {
  bool test = false;
  bool write = false;
};
// The depth test and depth write chosen for the kit's 3-D drawing.
DepthMode CurrentDepthMode();

}  // namespace kit::internal
