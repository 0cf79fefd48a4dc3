#pragma once
// PNG encoding with libpng: 8-bit RGBA, no time stamp, so equal pictures give equal bytes.
#include <cstdint>
#include <vector>

#include "tools/mkdata/image.h"

namespace mkdata {

std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace mkdata
