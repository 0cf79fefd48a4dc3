/*
 * Helpers for the kit tests: they print colours, write PNG fixtures, read single pixels and
 * compare colours within a tolerance. The fixtures' SetUp starts the kit windowed without waiting
 * for vertical blank, and their TearDown shuts it down.
 */
#include "tests/kit/kit_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "kit/base/log.h"
#include "tests/support/png_file.h"

namespace kit_test {

void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

void WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
  static_assert(sizeof(Rgba) == 4, "an Rgba is its four bytes");
  // ASSERT_EQ in a void function returns early, so a size mismatch writes no file.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
  // Passing the pixels as raw bytes relies on each Rgba being exactly its r, g, b, a bytes in that
  // order.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
  ASSERT_TRUE(vxo::test::WritePng(path, width, height, {bytes, pixels.size() * sizeof(Rgba)}))
      << path;
}

Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  // Byte index of the pixel's red channel: width 640 at (1, 2) gives (2 * 640 + 1) * 4 = 5124.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  // A pixel past the end of the buffer, or any pixel of an empty buffer, reads as {0, 0, 0, 0}.
  if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance) {
  // The channels are compared as ints, so the subtraction cannot wrap as it would on unsigned
  // bytes.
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

namespace {

void StartKit(kit::Backend backend) {
  kit::SetBackend(backend);
  kit::SetWindowed(true);
  kit::SetWaitVBlank(false);
  ASSERT_EQ(kit::Start(), 0);
}

}  // namespace

void KitOn::SetUp() {
  StartKit(backend_);
}

void KitOn::TearDown() {
  kit::Shutdown();
}

void KitOnEach::SetUp() {
  StartKit(GetParam());
}

void KitOnEach::TearDown() {
  kit::Shutdown();
}

}  // namespace kit_test
