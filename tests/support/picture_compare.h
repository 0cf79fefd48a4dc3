#pragma once
// Pixel-by-pixel comparison of two RGBA pictures of one size, with a per-channel tolerance, and a
// picture of where they differ. No files and no test framework: the golden-picture check builds on
// this.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace vxo::test {

struct PictureDifference {
  int differingPixels = 0;           // pixels with some channel further off than the tolerance
  int firstX = -1, firstY = -1;      // the first of them in reading order; -1 when there is none
  int largestChannelDifference = 0;  // over the whole picture, tolerated differences included
};

// Compares two pictures of width x height RGBA pixels (both must hold that many) channel by
// channel; a pixel differs when any channel is more than maxChannelDifference apart.
inline PictureDifference ComparePictures(std::span<const std::uint8_t> expected,
                                         std::span<const std::uint8_t> actual, int width,
                                         int height, int maxChannelDifference) {
  PictureDifference result;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
      int largest = 0;
      for (std::size_t c = 0; c < 4; ++c) {
        largest = std::max(largest, std::abs(int{expected[at + c]} - int{actual[at + c]}));
      }
      result.largestChannelDifference = std::max(result.largestChannelDifference, largest);
      if (largest <= maxChannelDifference) continue;
      if (result.differingPixels++ == 0) {
        result.firstX = x;
        result.firstY = y;
      }
    }
  }
  return result;
}

// A picture for people to look at: the actual picture dimmed to grey, with the pixels that differ
// beyond the tolerance in bright magenta.
inline std::vector<std::uint8_t> DiffPicture(std::span<const std::uint8_t> expected,
                                             std::span<const std::uint8_t> actual, int width,
                                             int height, int maxChannelDifference) {
  std::vector<std::uint8_t> diff(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t at = 0; at < diff.size(); at += 4) {
    bool differs = false;
    for (std::size_t c = 0; c < 4; ++c) {
      differs |= std::abs(int{expected[at + c]} - int{actual[at + c]}) > maxChannelDifference;
    }
    const auto grey =
        static_cast<std::uint8_t>((int{actual[at]} + actual[at + 1] + actual[at + 2]) / 9);
    diff[at] = differs ? 255 : grey;
    diff[at + 1] = differs ? 0 : grey;
    diff[at + 2] = differs ? 255 : grey;
    diff[at + 3] = 255;
  }
  return diff;
}

}  // namespace vxo::test
