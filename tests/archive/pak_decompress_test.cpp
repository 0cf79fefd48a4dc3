/*
 * Tests the packed format from both sides: PakDecompress against hand-built streams of known
 * output and against unsound ones that must return -1, and PakCompress by round trips and by its
 * choice of escape. Packed data is a 9-byte header (unpacked size and packed size as little-endian
 * 32-bit words, then the escape byte) followed by the stream. Packed, Literals and
 * LiteralsThenMatch build inputs, and the expected output is computed alongside them. The codes
 * traced below take length = (m >> 3) + 4, with bit 2 asking for an extension byte and the low two
 * bits choosing a distance field of one, two or three bytes, where distance = field + 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/pak_compress.h"
#include "archive/pak_decompress.h"

namespace archive {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packed data: the 9-byte header (packed size counted from the stream) and the stream.
Bytes Packed(std::uint8_t escape, std::uint32_t unpacked, const Bytes& stream) {
  // The packed size counts the 9 header bytes too, so a 4-byte stream gives 13.
  const auto packedSize = static_cast<std::uint32_t>(9 + stream.size());
  Bytes out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(unpacked >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(packedSize >> (8 * i)));
  out.push_back(escape);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

// n literal bytes that never equal 0xFF.
Bytes Literals(std::size_t n) {
  Bytes out(n);
  // Taking the value mod 251 keeps every byte at 250 or below, never 0xFF; the i / 251 term shifts
  // the pattern after each 251 bytes.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((i * 7 + i / 251) % 251);
  return out;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A stream of n literals followed by one 4-byte match with the given code byte and field.
struct FarMatch {
  Bytes stream;
  Bytes expected;
};
FarMatch LiteralsThenMatch(std::size_t n, std::uint8_t code, const Bytes& field,
                           std::size_t distance) {
  const Bytes literals = Literals(n);
  FarMatch m;
  m.stream = Cat(Cat(literals, {0xFF, code}), field);
  m.expected = literals;
  // The match copies 4 bytes starting distance back from the end of the literals: n = 256 with
  // distance 256 copies bytes 0 to 3.
  for (std::size_t i = 0; i < 4; ++i) m.expected.push_back(m.expected[n - distance + i]);
  return m;
}

Bytes Repeat(std::uint8_t value, std::size_t n) {
  return Bytes(n, value);
}

struct GoldenCase {
  const char* name;
  Bytes packed;
  Bytes expected;
};

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  // Code 0x30 gives length 6 + 4 = 10, and field 0 gives distance 1, so the copy reads its own
  // output: 'A' becomes 11 'A's.
  cases.push_back({"overlapping copy: distance 1, length 10",
                   Packed(0xFF, 11, {0x41, 0xFF, 0x30, 0x00}), Repeat('A', 11)});
  // The escape followed by another escape stands for the escape byte as a literal.
  cases.push_back({"escaped literal", Packed(0xFF, 3, {0x41, 0xFF, 0xFF, 0x42}), {'A', 0xFF, 'B'}});
  // Length 40: code 36 = low five bits 4 (m = 4 << 3 | 0x04) and extension byte 1.
  cases.push_back(
      {"extension byte", Packed(0xFF, 41, {0x41, 0xFF, 0x24, 0x01, 0x00}), Repeat('A', 41)});
  // The longest match: code 8191 = low bits 31, extension 255.
  cases.push_back(
      {"longest match", Packed(0xFF, 8196, {0x41, 0xFF, 0xFC, 0xFF, 0x00}), Repeat('A', 8196)});
  // Distance 256 is the largest one-byte field (0xFF + 1), 257 the smallest two-byte one, 65536
  // the largest two-byte one and 65537 the smallest three-byte one.
  const FarMatch d256 = LiteralsThenMatch(256, 0x00, {0xFF}, 256);
  cases.push_back({"distance 256: one-byte field", Packed(0xFF, 260, d256.stream), d256.expected});
  const FarMatch d257 = LiteralsThenMatch(257, 0x01, {0x00, 0x01}, 257);
  cases.push_back({"distance 257: two-byte field", Packed(0xFF, 261, d257.stream), d257.expected});
  const FarMatch d65536 = LiteralsThenMatch(65536, 0x01, {0xFF, 0xFF}, 65536);
  cases.push_back(
      {"distance 65536: two-byte field", Packed(0xFF, 65540, d65536.stream), d65536.expected});
  const FarMatch d65537 = LiteralsThenMatch(65537, 0x02, {0x00, 0x00, 0x01}, 65537);
  cases.push_back(
      {"distance 65537: three-byte field", Packed(0xFF, 65541, d65537.stream), d65537.expected});
  // Escape 0x10: the code byte 0x11 stands for m = 0x10 (length 6); 0x08 is taken as it is
  // (length 5); 0x10 0x10 is the literal 0x10.
  cases.push_back({"code bytes above the escape are lowered by one",
                   Packed(0x10, 10, {'A', 'B', 'C', 'D', 0x10, 0x11, 0x03}),
                   {'A', 'B', 'C', 'D', 'A', 'B', 'C', 'D', 'A', 'B'}});
  cases.push_back({"code bytes below the escape are kept",
                   Packed(0x10, 11, {'A', 'B', 'C', 'D', 'E', 0x10, 0x08, 0x03, 0x10, 0x10}),
                   {'A', 'B', 'C', 'D', 'E', 'B', 'C', 'D', 'E', 'B', 0x10}});
  // With escape 0, code byte 1 is lowered to m = 0: length 4, distance 1, so 'Z' becomes five
  // 'Z's.
  cases.push_back(
      {"escape 0: code byte 1 is m = 0", Packed(0x00, 5, {'Z', 0x00, 0x01, 0x00}), Repeat('Z', 5)});
  cases.push_back({"empty", Packed(0x00, 0, {}), {}});
  return cases;
}

TEST(PakDecompress, GoldenStreams) {
  for (const GoldenCase& c : GoldenCases()) {
    // The buffer is bigger than needed, so the return value must come from the header's unpacked
    // size, not from the capacity.
    Bytes out(c.expected.size() + 16, 0xCC);
    const std::int64_t n = PakDecompress(c.packed.data(), c.packed.size(), out.data(), out.size());
    ASSERT_EQ(n, static_cast<std::int64_t>(c.expected.size())) << c.name;
    out.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(PakDecompress, WithoutOutputReturnsTheHeaderSize) {
  const Bytes packed = Packed(0xFF, 11, {0x41, 0xFF, 0x30, 0x00});
  // With no output buffer, only the header is read and its unpacked size, 11, is returned.
  EXPECT_EQ(PakDecompress(packed.data(), packed.size(), nullptr, 0), 11);
}

struct BadCase {
  const char* name;
  Bytes packed;
  std::size_t capacity;
};

TEST(PakDecompress, UnsoundStreamsFail) {
  Bytes shortPacked = Packed(0xFF, 1, {0x41});
  // Byte 4 is the low byte of the packed size: 8 is below the 9-byte header and 11 is past the 10
  // bytes present. Byte 3 is the top byte of the unpacked size.
  shortPacked[4] = 8;  // packed size below the header
  Bytes longPacked = Packed(0xFF, 1, {0x41});
  longPacked[4] = 11;  // packed size beyond the data
  Bytes huge = Packed(0xFF, 1, {0x41});
  huge[3] = 0x20;  // 512 MiB unpacked
  // For example, "distance beyond the output" has 2 literals and field 2, which means distance 3;
  // "match past the unpacked size" writes 1 + 10 bytes into a size of 5.
  const std::vector<BadCase> cases = {
      {"stream ends after the escape", Packed(0xFF, 2, {0x41, 0xFF}), 64},
      {"stream ends before the extension byte", Packed(0xFF, 41, {0x41, 0xFF, 0x24}), 64},
      {"stream ends inside the distance field", Packed(0xFF, 5, {0x41, 0xFF, 0x31, 0x00}), 64},
      {"distance kind 3", Packed(0xFF, 5, {0x41, 0xFF, 0x33, 0x00, 0x00, 0x00}), 64},
      {"reference before the output", Packed(0xFF, 4, {0xFF, 0x00, 0x00}), 64},
      {"distance beyond the output", Packed(0xFF, 6, {0x41, 0x42, 0xFF, 0x00, 0x02}), 64},
      {"match past the unpacked size", Packed(0xFF, 5, {0x41, 0xFF, 0x30, 0x00}), 64},
      {"literals past the unpacked size", Packed(0xFF, 1, {0x41, 0x42}), 64},
      {"escaped literal past the unpacked size", Packed(0xFF, 1, {0x41, 0xFF, 0xFF}), 64},
      {"stream stops short of the unpacked size", Packed(0xFF, 20, {0x41, 0xFF, 0x30, 0x00}), 64},
      {"unpacked size beyond the output", Packed(0xFF, 11, {0x41, 0xFF, 0x30, 0x00}), 10},
      {"packed size below the header", shortPacked, 64},
      {"packed size beyond the data", longPacked, 64},
      {"unpacked size above the cap", huge, 64},
      {"fewer than 9 bytes", Bytes{1, 0, 0, 0, 9, 0, 0, 0}, 64},
  };
  for (const BadCase& c : cases) {
    Bytes out(c.capacity);
    EXPECT_EQ(PakDecompress(c.packed.data(), c.packed.size(), out.data(), out.size()), -1)
        << c.name;
  }
}

// Data in which `escape` is the least frequent byte (it occurs once), with long repeats, runs
// and every other byte value.
Bytes DataWithRarestByte(std::uint8_t escape) {
  // Every value but the escape appears 6 times. Then come 300 bytes of escape + 1 and escape + 2,
  // wrapping at 8 bits (escape 255 gives 0 and 1), and 50 more from the block. The escape itself
  // appears once, so it is the rarest byte.
  Bytes block;
  for (int v = 0; v < 256; ++v) {
    if (v != escape) block.push_back(static_cast<std::uint8_t>(v));
  }
  Bytes data = {escape};
  for (int copy = 0; copy < 6; ++copy) data.insert(data.end(), block.begin(), block.end());
  for (int i = 0; i < 300; ++i)
    data.push_back(static_cast<std::uint8_t>(escape + 1 + (i % 3 == 0)));
  data.insert(data.end(), block.begin() + 40, block.begin() + 90);
  return data;
}

TEST(PakCompress, RoundTripsForEveryEscapeValue) {
  for (int escape = 0; escape < 256; ++escape) {
    const Bytes data = DataWithRarestByte(static_cast<std::uint8_t>(escape));
    const Bytes packed = PakCompress(data.data(), data.size());
    ASSERT_GE(packed.size(), 9u);
    // Byte 8 of the header is the escape the compressor chose.
    EXPECT_EQ(packed[8], escape);
    EXPECT_LT(packed.size(), data.size()) << "escape " << escape;
    Bytes out(data.size());
    ASSERT_EQ(PakDecompress(packed.data(), packed.size(), out.data(), out.size()),
              static_cast<std::int64_t>(data.size()))
        << "escape " << escape;
    EXPECT_EQ(out, data) << "escape " << escape;
  }
}

TEST(PakCompress, RoundTripsLongAndFarMatches) {
  // Repeats beyond the longest match, at distances needing every field size, and escapes
  // inside matched runs.
  Bytes data;
  // The 9000-byte copy of the head lies 70000 bytes back, which needs a three-byte field. The
  // 20000 zeros exceed the longest match of 8195 and must be split into several matches.
  for (std::size_t i = 0; i < 70000; ++i) data.push_back(static_cast<std::uint8_t>((i * i) >> 7));
  const Bytes head(data.begin(), data.begin() + 9000);
  data.insert(data.end(), head.begin(), head.end());
  data.insert(data.end(), 20000, 0x00);
  const Bytes packed = PakCompress(data.data(), data.size());
  Bytes out(data.size());
  ASSERT_EQ(PakDecompress(packed.data(), packed.size(), out.data(), out.size()),
            static_cast<std::int64_t>(data.size()));
  EXPECT_EQ(out, data);
  EXPECT_LT(packed.size(), data.size() / 2);
}

TEST(PakCompress, ChoosesTheLeastFrequentByte) {
  const Bytes data = {5, 5, 5, 7, 7, 9};
  // Values that never occur tie at zero; the lowest wins.
  EXPECT_EQ(PakChooseEscape(data.data(), data.size()), 0);
  Bytes all;
  for (int v = 0; v < 256; ++v)
    all.insert(all.end(), v == 200 ? 1 : 2, static_cast<std::uint8_t>(v));
  EXPECT_EQ(PakChooseEscape(all.data(), all.size()), 200);
}

}  // namespace
}  // namespace archive
