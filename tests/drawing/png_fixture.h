#pragma once
// Small PNG files written for the tests, and a temporary folder that removes itself.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace drawing_test {

// RGBA rows, top row first. False when the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);
// A single-colour image.
bool WriteSolidPng(const std::filesystem::path& path, int width, int height, std::uint8_t r,
                   std::uint8_t g, std::uint8_t b, std::uint8_t a);

// A fresh folder under the system's temporary directory; the current directory is moved into it
// while the object lives (the game reads its data relative to the current directory).
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace drawing_test

namespace drawing_test {

// The drawing kit's images under root/data2 with the sizes the game reads: four font sheets of 58
// cells with blocky glyphs, the frame sheet, the widget sheet and the meter.
bool WriteScreenKitData(const std::filesystem::path& root);

}  // namespace drawing_test
