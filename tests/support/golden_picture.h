#pragma once
// Golden pictures: a rendered scene compared with tests/golden/<name>.png by decoded pixels (never
// by PNG bytes), within a tolerance.
//
//   EXPECT_TRUE(vxo::test::MatchesGolden("kit_boxes", pixels, 640, 480));
//
// On a mismatch the failure names the first differing pixel and how many differ, and writes
// <name>-actual.png and <name>-diff.png (differing pixels in magenta) into $VXO_SCREENS_DIR.
//
// Updating: run the tests with VXO_UPDATE_GOLDEN=1 in the environment, e.g.
//   VXO_UPDATE_GOLDEN=1 ctest -R Pictures
// and every golden check writes its picture as the new golden instead of comparing. Look at the
// new pictures before committing them (tests/golden/README.md).
//
// The test target needs VXO_GOLDEN_DIR (defined by vxo_test) and libpng.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tests/support/picture_compare.h"
#include "tests/support/png_file.h"

#ifndef VXO_GOLDEN_DIR
#error "VXO_GOLDEN_DIR must name the folder of golden pictures"
#endif

namespace vxo::test {

struct GoldenTolerance {
  int maxChannelDifference;  // a pixel differs when a channel is further off than this
  int maxDifferingPixels;    // and the picture still matches with up to this many such pixels
};

// On one Mesa llvmpipe the pictures come out exactly the same from run to run and in Debug,
// sanitizer and optimised builds; two levels a channel leave room for rounding only. No pixel may
// differ beyond that: a small image moved by one pixel changes only a few pixels, by up to 255.
inline constexpr GoldenTolerance kGlPictureTolerance{2, 0};

// True when $VXO_UPDATE_GOLDEN is 1: golden checks then write their pictures instead.
inline bool UpdatingGoldens() {
  const char* update = std::getenv("VXO_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

inline std::filesystem::path GoldenPath(std::string_view name) {
  return std::filesystem::path(VXO_GOLDEN_DIR) / (std::string(name) + ".png");
}

// Where a failed check leaves its pictures: $VXO_SCREENS_DIR, or a temporary folder.
inline std::filesystem::path GoldenFailureDir() {
  const char* screens = std::getenv("VXO_SCREENS_DIR");
  return screens != nullptr && *screens != '\0'
             ? std::filesystem::path(screens)
             : std::filesystem::temp_directory_path() / "vxo_screens";
}

// Compares width x height RGBA pixels (top row first) with the golden picture called name, or
// writes them as that golden when updating.
inline ::testing::AssertionResult MatchesGolden(std::string_view name,
                                                std::span<const std::uint8_t> rgba, int width,
                                                int height,
                                                GoldenTolerance tolerance = kGlPictureTolerance) {
  const std::filesystem::path golden = GoldenPath(name);
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return ::testing::AssertionFailure() << name << ": " << rgba.size() << " bytes are not "
                                         << width << " x " << height << " RGBA pixels";
  }
  if (UpdatingGoldens()) {
    if (!WritePng(golden, width, height, rgba)) {
      return ::testing::AssertionFailure() << "cannot write the golden picture " << golden;
    }
    return ::testing::AssertionSuccess() << "wrote " << golden;
  }
  const std::filesystem::path actualPath = GoldenFailureDir() / (std::string(name) + "-actual.png");
  const std::optional<RgbaPicture> expected = ReadPng(golden);
  if (!expected) {
    WritePng(actualPath, width, height, rgba);
    return ::testing::AssertionFailure()
           << "no golden picture " << golden << " (this run's picture is " << actualPath
           << "); create it by running the test with VXO_UPDATE_GOLDEN=1 in the environment, "
              "look at it, and commit it";
  }
  if (expected->width != width || expected->height != height) {
    WritePng(actualPath, width, height, rgba);
    return ::testing::AssertionFailure()
           << name << " is " << width << " x " << height << " but its golden picture is "
           << expected->width << " x " << expected->height << "; see " << actualPath;
  }
  const PictureDifference difference =
      ComparePictures(expected->rgba, rgba, width, height, tolerance.maxChannelDifference);
  if (difference.differingPixels <= tolerance.maxDifferingPixels) {
    return ::testing::AssertionSuccess();
  }
  const std::filesystem::path diffPath = GoldenFailureDir() / (std::string(name) + "-diff.png");
  WritePng(actualPath, width, height, rgba);
  WritePng(diffPath, width, height,
           DiffPicture(expected->rgba, rgba, width, height, tolerance.maxChannelDifference));
  const std::size_t first =
      (static_cast<std::size_t>(difference.firstY) * width + difference.firstX) * 4;
  const auto pixel = [first](std::span<const std::uint8_t> p) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + std::string.
    std::string text = "(";
    for (int c = 0; c < 4; ++c) text.append(c ? ", " : "").append(std::to_string(p[first + c]));
    return text.append(")");
  };
  return ::testing::AssertionFailure()
         << name << ": " << difference.differingPixels << " pixels differ by more than "
         << tolerance.maxChannelDifference << " in some channel (up to "
         << tolerance.maxDifferingPixels << " may); the first at (" << difference.firstX << ", "
         << difference.firstY << ") is " << pixel(rgba) << " where the golden has "
         << pixel(expected->rgba) << "; largest channel difference "
         << difference.largestChannelDifference << ". See " << actualPath << " and " << diffPath
         << "; if the change is right, update with VXO_UPDATE_GOLDEN=1";
}

}  // namespace vxo::test
