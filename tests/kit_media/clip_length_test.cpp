// A sound decoded whole is refused when its length at the mixer's rate would pass the cap: the
// rate is the file's own word, and a few kilobytes claiming a rate of 1 Hz would otherwise be
// converted into gigabytes.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdint>
#include <vector>

#include "kit/audio/clip_decoder.h"
#include "tests/kit_media/fixtures/vorbis_encoder.h"
#include "tests/kit_media/fixtures/wav_builder.h"

namespace kit::audio {
namespace {

using kit_media_test::BuildWav;
using kit_media_test::DataChunk;
using kit_media_test::FormatChunk;
using kit_media_test::Samples16;

constexpr int kMixRate = 44100;

std::vector<std::uint8_t> MonoWav(int rate, int frames) {
  return BuildWav(
      {FormatChunk(1, rate, 16), DataChunk(Samples16(std::vector<std::int16_t>(frames, 1000)))});
}

// The stream with the rate in its identification header replaced (the first page's checksum
// made anew).
std::vector<std::uint8_t> WithVorbisRate(std::vector<std::uint8_t> ogg, std::uint32_t rate) {
  const std::size_t headerLength = 27 + std::size_t{ogg[26]};
  for (int i = 0; i < 4; ++i)
    ogg[headerLength + 12 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
  std::size_t bodyLength = 0;
  for (std::size_t i = 27; i < headerLength; ++i) bodyLength += ogg[i];
  ogg_page page{ogg.data(), static_cast<long>(headerLength), ogg.data() + headerLength,
                static_cast<long>(bodyLength)};
  ogg_page_checksum_set(&page);
  return ogg;
}

TEST(ClipLength, AWavWhoseConversionPassesTheCapIsRefused) {
  // 2000 frames at 1 Hz: 88 million frames at the mixer's rate.
  EXPECT_FALSE(DecodeClip(MonoWav(1, 2000), kMixRate));
  // 4000 frames at 44 Hz: 4 million, within the cap (and the same file at 4 Hz is not).
  const auto within = DecodeClip(MonoWav(44, 4000), kMixRate);
  ASSERT_TRUE(within);
  EXPECT_NEAR(static_cast<double>(within->Frames()), 3999.0 * kMixRate / 44, 2.0);
  EXPECT_FALSE(DecodeClip(MonoWav(4, 4000), kMixRate));
}

TEST(ClipLength, AnOggStreamWhoseConversionPassesTheCapIsRefused) {
  const auto ogg = kit_media_test::EncodeVorbis(std::vector<float>(8000, 0.25F), 1, 8000);
  ASSERT_TRUE(DecodeClip(ogg, kMixRate));
  ASSERT_TRUE(DecodeClip(WithVorbisRate(ogg, 8000), kMixRate)) << "the page rewritten faithfully";
  EXPECT_FALSE(DecodeClip(WithVorbisRate(ogg, 1), kMixRate));
}

}  // namespace
}  // namespace kit::audio
