#include "tests/kit/kit_fixture.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "kit/base/log.h"

namespace kit_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vxo_kit_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

void WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width * 4, nullptr))
      << image.message;
}

void WriteSolidPng(const std::string& path, int width, int height, Rgba colour) {
  WritePng(path, width, height,
           std::vector<Rgba>(static_cast<std::size_t>(width) * height, colour));
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance) {
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a)) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream message;
  PrintTo(actual, &message);
  message << " is not within " << tolerance << " of ";
  PrintTo(expected, &message);
  return ::testing::AssertionFailure() << message.str();
}

std::string ScreensDir() {
  const char* fromRunner = std::getenv("VXO_SCREENS_DIR");
  std::filesystem::path dir = fromRunner && *fromRunner
                                  ? std::filesystem::path(fromRunner)
                                  : std::filesystem::temp_directory_path() / "vxo_screens";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void KitOn::SetUp() {
  kit::SetBackend(backend_);
  kit::SetWindowed(true);
  kit::SetWaitVBlank(false);
  ASSERT_EQ(kit::Start(), 0);
}

void KitOn::TearDown() {
  kit::Shutdown();
}

}  // namespace kit_test
