#pragma once
// Shared pieces of the kit suites: a started kit on a chosen back end, PNG fixtures written with
// libpng, and pixel access.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/system.h"

namespace kit_test {

struct Rgba {
  std::uint8_t r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
void PrintTo(const Rgba& c, std::ostream* os);

// Writes an RGBA PNG (rows top first).
void WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);

// The pixel at (x, y) of RGBA rows of the given width.
Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y);
// Each channel within tolerance of the expected value.
::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 2);

// Where pictures are kept for people to look at: $VXO_SCREENS_DIR (set by the test runner), or a
// temporary folder. Created when missing.
std::string ScreensDir();

// Starts the kit on one back end for a test and shuts it down afterwards.
class KitOn : public ::testing::Test {
 protected:
  explicit KitOn(kit::Backend backend) : backend_(backend) {}
  void SetUp() override;
  void TearDown() override;
  kit::Backend backend_;
};

}  // namespace kit_test
