// The pieces golden pictures are checked with: the per-channel comparison and the PNG reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/picture_compare.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace {

using vxo::test::ComparePictures;

// A 4 x 3 picture keeps every case small enough to work out by hand.
constexpr int kWidth = 4, kHeight = 3;

std::vector<std::uint8_t> Grey(std::uint8_t level) {
  return std::vector<std::uint8_t>(kWidth * kHeight * 4, level);
}

// The tolerance is 2 in every case. A channel off by exactly 2 does not count as differing, but it
// is still reported as the largest difference. Channel 3 is alpha. (3, 1) comes before (0, 2)
// because the comparison walks row by row.
TEST(ComparePictures, CountsPixelsBeyondTheToleranceAndNamesTheFirstInReadingOrder) {
  struct Change {
    int x, y, channel, by;
  };
  const struct Case {
    const char* what;
    std::vector<Change> changes;
    int differing, firstX, firstY, largest;
  } cases[] = {
      {"identical", {}, 0, -1, -1, 0},
      {"at the tolerance", {{1, 1, 0, 2}}, 0, -1, -1, 2},
      {"one past it, in alpha", {{3, 0, 3, 3}}, 1, 3, 0, 3},
      {"downwards", {{2, 1, 1, -40}}, 1, 2, 1, 40},
      {"two channels of one pixel count once", {{0, 2, 0, 9}, {0, 2, 2, 9}}, 1, 0, 2, 9},
      {"the upper row comes first", {{0, 2, 1, 5}, {3, 1, 2, 5}}, 2, 3, 1, 5},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> expected = Grey(100);
    std::vector<std::uint8_t> actual = expected;
    for (const Change& change : c.changes) {
      // by is added to an 8-bit value, so -40 turns 100 into 60, a difference of 40.
      actual[(change.y * kWidth + change.x) * 4 + change.channel] += change.by;
    }
    const auto difference = ComparePictures(expected, actual, kWidth, kHeight, 2);
    EXPECT_EQ(difference.differingPixels, c.differing) << c.what;
    EXPECT_EQ(difference.firstX, c.firstX) << c.what;
    EXPECT_EQ(difference.firstY, c.firstY) << c.what;
    EXPECT_EQ(difference.largestChannelDifference, c.largest) << c.what;
  }
}

TEST(ReadPng, DecodesWhatWasWrittenAndRefusesWhatIsNoPng) {
  vxo::test::TempDir dir;
  std::vector<std::uint8_t> picture = Grey(0);
  // i * 5 gives 48 different bytes, up to 235, so swapped channels or flipped rows would not read
  // back equal.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 5);
  ASSERT_TRUE(vxo::test::WritePng(dir.File("p.png"), kWidth, kHeight, picture));
  const auto read = vxo::test::ReadPng(dir.File("p.png"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, kWidth);
  EXPECT_EQ(read->height, kHeight);
  EXPECT_EQ(read->rgba, picture);

  // A missing file, plain text, and a PNG cut in half all give nothing instead of a partial
  // picture.
  EXPECT_FALSE(vxo::test::ReadPng(dir.File("missing.png")).has_value());
  const std::uint8_t text[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  vxo::test::WriteFileBytes(dir.File("text.png"), text);
  EXPECT_FALSE(vxo::test::ReadPng(dir.File("text.png")).has_value());
  const std::vector<std::uint8_t> whole = vxo::test::ReadFileBytes(dir.File("p.png"));
  vxo::test::WriteFileBytes(dir.File("cut.png"), std::span(whole).first(whole.size() / 2));
  EXPECT_FALSE(vxo::test::ReadPng(dir.File("cut.png")).has_value());
}

}  // namespace
