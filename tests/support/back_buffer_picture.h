#pragma once
// The last step of a picture test on the gl back end: the back buffer kept in the screens folder
// for people to look at, and compared with its golden picture.
//
//   std::vector<std::uint8_t> pixels;
//   vxo::test::KeepAndMatchBackBuffer("kit_boxes", &pixels);
//
// The test target needs what golden_picture.h needs, and the kit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/gfx.h"
#include "tests/support/golden_picture.h"

namespace vxo::test {

// Where pictures are kept for people to look at: $VXO_SCREENS_DIR (the test runner sets it), or a
// temporary folder. Created when missing.
inline std::filesystem::path ScreensDir() {
  const char* fromRunner = std::getenv("VXO_SCREENS_DIR");
  std::filesystem::path dir = fromRunner != nullptr && *fromRunner != '\0'
                                  ? std::filesystem::path(fromRunner)
                                  : std::filesystem::temp_directory_path() / "vxo_screens";
  std::filesystem::create_directories(dir);
  return dir;
}

// Keeps the 640 x 480 back buffer as <name>.png in the screens folder and compares its pixels with
// the golden picture called name; the pixels are left in *pixels when asked for.
inline void KeepAndMatchBackBuffer(const std::string& name,
                                   std::vector<std::uint8_t>* pixels = nullptr) {
  const std::filesystem::path path = ScreensDir() / (name + ".png");
  EXPECT_EQ(kit::gfx::CaptureBackBuffer(path.c_str()), 0) << path;
  std::vector<std::uint8_t> unkept;
  std::vector<std::uint8_t>& read = pixels != nullptr ? *pixels : unkept;
  read = kit::gfx::ReadBackBufferPixels();
  ASSERT_EQ(read.size(), 640u * 480u * 4u);
  EXPECT_TRUE(MatchesGolden(name, read, 640, 480));
}

}  // namespace vxo::test
