#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "archive/pak_key.h"
#include "archive/settings.h"

namespace archive {
namespace {

// The key constants of our format, worked out by hand from the transform
// rotl8(byte XOR M[i], i mod 8): archives written by other tools must agree with them.
TEST(PakKey, GameKeyStringGivesTheGoldenKey) {
  const PakKey expected = {0x26, 0xd8, 0xc7, 0x39, 0x4f, 0xe8, 0xaa, 0xa2, 0xe4, 0x1c, 0x67, 0xb8};
  EXPECT_EQ(PakMakeKey(kGameArchiveKeyString), expected);
}

TEST(PakKey, NoKeyStringAndEmptyKeyStringUseTheFillByte) {
  const PakKey expected = {0xc7, 0x23, 0x3c, 0xad, 0xe6, 0x1b, 0x8c, 0x52, 0x19, 0xe1, 0x2d, 0x6c};
  EXPECT_EQ(PakMakeKey(nullptr), expected);
  EXPECT_EQ(PakMakeKey(""), expected);
}

TEST(PakKey, LongKeyStringsAreCutToTwelveBytes) {
  EXPECT_EQ(PakMakeKey("ABCDEFGHIJKLMNO"), PakMakeKey("ABCDEFGHIJKL"));
  EXPECT_NE(PakMakeKey("ABCDEFGHIJKL"), PakMakeKey("ABCDEFGHIJK"));
}

TEST(PakKey, ConvertAtAnyOffsetMatchesTheBytewiseDefinition) {
  const PakKey key = PakMakeKey("KWT8052");
  for (std::uint64_t offset : {0ull, 1ull, 11ull, 12ull, 13ull, 1000003ull}) {
    for (std::size_t size : {0u, 1u, 47u, 48u, 49u, 131u}) {
      std::vector<std::uint8_t> bytes(size);
      std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
      std::vector<std::uint8_t> expected = bytes;
      for (std::size_t i = 0; i < size; ++i) expected[i] ^= key[(offset + i) % 12];
      PakKeyConvert(size, bytes.data(), offset, key);
      EXPECT_EQ(bytes, expected) << "offset " << offset << " size " << size;
    }
  }
}

}  // namespace
}  // namespace archive
