#pragma once
// Shared pieces of the kit suites: a started kit on a chosen back end (or on each), PNG fixtures
// written with libpng, pixel access and the colours the pictures are drawn in.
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

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

// Writes an RGBA PNG (rows top first).
void WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);

// The pixel at (x, y) of RGBA rows of the given width.
Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y);
// Each channel within tolerance of the expected value.
::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 2);

// Starts the kit on one back end for a test and shuts it down afterwards.
class KitOn : public ::testing::Test {
 protected:
  explicit KitOn(kit::Backend backend) : backend_(backend) {}
  void SetUp() override;
  void TearDown() override;
  kit::Backend backend_;
};

// The same for suites run on each back end in turn, the back end being the test's parameter.
class KitOnEach : public ::testing::TestWithParam<kit::Backend> {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace kit_test
