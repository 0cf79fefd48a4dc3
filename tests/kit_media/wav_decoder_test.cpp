// WAV decoding: the layouts the data set and common tools write, and a table of hostile files.
#include "kit/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include "tests/kit_media/fixtures/wav_builder.h"

namespace kit::audio {
namespace {

using kit_media_test::BuildWav;
using kit_media_test::Chunk;
using kit_media_test::DataChunk;
using kit_media_test::FormatChunk;
using kit_media_test::Samples16;
using kit_media_test::WavChunk;

// Both int16 extremes are included, so 16-bit data must pass through with no scaling or sign
// change.
TEST(WavDecoder, Reads16BitStereo) {
  const auto wav = DecodeWav(
      BuildWav({FormatChunk(2, 44100, 16), DataChunk(Samples16({100, -200, 32767, -32768}))}));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{100, -200, 32767, -32768}));
}

// The expected values follow (byte - 128) * 256: 0 gives -32768, 128 gives 0 and 255 gives 127 *
// 256 = 32512, so 8-bit data never reaches +32767.
TEST(WavDecoder, Widens8BitMonoAroundItsMidpoint) {
  const auto wav = DecodeWav(BuildWav({FormatChunk(1, 22050, 8), DataChunk({0, 128, 255})}));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->rate, 22050);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(WavDecoder, TakesChunksInAnyOrderAndSkipsOddSizedUnknownOnes) {
  // data before fmt, and a three-byte LIST chunk whose pad byte must be skipped.
  const auto wav = DecodeWav(
      BuildWav({Chunk("LIST", {1, 2, 3}), DataChunk(Samples16({7, 8})), FormatChunk(1, 8000, 16)}));
  // Misreading the pad byte would place every later chunk header one byte off.
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{7, 8}));
}

// A stereo 16-bit frame is four bytes; the six data bytes hold one whole frame (1, 2) and half of
// the next, whose sample 3 must not appear.
TEST(WavDecoder, DropsAPartialLastFrame) {
  const auto wav = DecodeWav(BuildWav({FormatChunk(2, 8000, 16), DataChunk({1, 0, 2, 0, 3, 0})}));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{1, 2}));
}

struct HostileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

// Keeps the first size bytes of a copy taken by value; every caller passes a size below the
// length.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// With the standard 12-byte RIFF/WAVE header and 8-byte chunk headers, a cut at 12 leaves only the
// header, a cut at 16 stops inside the first chunk header, and a cut three bytes short ends inside
// the samples.
std::vector<HostileCase> HostileCases() {
  const auto good = BuildWav({FormatChunk(1, 8000, 16), DataChunk(Samples16({1, 2, 3, 4}))});
  WavChunk overstated = DataChunk(Samples16({1, 2}));
  // The declared size lies near the top of the 32-bit range while only four bytes follow.
  overstated.declaredSize = 0xFFFFFFF0u;
  WavChunk shortFormat = FormatChunk(1, 8000, 16);
  // Fourteen bytes is shorter than the 16-byte PCM fmt body, so the bits-per-sample field is gone.
  shortFormat.body.resize(14);
  shortFormat.declaredSize = 14;
  WavChunk badAlign = FormatChunk(2, 8000, 16);
  // Byte 12 of a PCM fmt body is the low byte of block align, which for 2 channels of 16 bits must
  // be 4.
  badAlign.body[12] = 3;
  return {
      {"empty", {}},
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"not wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
      {"header only", Cut(good, 12)},
      {"cut in a chunk header", Cut(good, 16)},
      {"cut in the data", Cut(good, good.size() - 3)},
      {"no data chunk", BuildWav({FormatChunk(1, 8000, 16)})},
      {"no fmt chunk", BuildWav({DataChunk(Samples16({1}))})},
      {"two fmt chunks",
       BuildWav({FormatChunk(1, 8000, 16), FormatChunk(1, 8000, 16), DataChunk(Samples16({1}))})},
      {"data size past the end", BuildWav({FormatChunk(1, 8000, 16), overstated})},
      {"compressed format", BuildWav({FormatChunk(1, 8000, 16, 2), DataChunk(Samples16({1}))})},
      {"24-bit", BuildWav({FormatChunk(1, 8000, 24), DataChunk({1, 2, 3})})},
      {"no channels", BuildWav({FormatChunk(0, 8000, 16), DataChunk(Samples16({1}))})},
      {"six channels", BuildWav({FormatChunk(6, 8000, 16), DataChunk(Samples16({1}))})},
      {"rate 0", BuildWav({FormatChunk(1, 0, 16), DataChunk(Samples16({1}))})},
      {"short fmt", BuildWav({shortFormat, DataChunk(Samples16({1}))})},
      {"block align wrong", BuildWav({badAlign, DataChunk(Samples16({1, 2}))})},
  };
}

// The case name is streamed so that a failure says which file was accepted.
TEST(WavDecoder, RefusesHostileFiles) {
  for (const HostileCase& c : HostileCases()) {
    EXPECT_FALSE(DecodeWav(c.bytes)) << c.name;
  }
}

}  // namespace
}  // namespace kit::audio
