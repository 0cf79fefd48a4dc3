#pragma once
// Shared pieces of the kit suites: a started kit on a chosen back end, a temporary folder, PNG
// fixtures written with libpng, and pixel access.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/system.h"

namespace kit_test {

// A fresh folder under the system's temporary directory, removed again with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct Rgba {
  std::uint8_t r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
void PrintTo(const Rgba& c, std::ostream* os);

// Writes an RGBA PNG (rows top first) with libpng.
void WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);
// A solid-colour PNG.
void WriteSolidPng(const std::string& path, int width, int height, Rgba colour);
// Raw bytes (for corrupt fixtures).
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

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
