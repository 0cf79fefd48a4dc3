// The Theora header's coded frame size is held to the same limit as the picture: the decoder
// allocates its frame buffers from it before any picture is decoded, so a header claiming a frame
// of 24,000 pixels a side around a small picture would cost gigabytes.
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "kit/movie/theora_clip.h"
#include "tests/kit_media/fixtures/theora_encoder.h"

namespace kit::movie {
namespace {

using kit_media_test::EncodeGreyRamp;

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The clip with the coded frame's size in its identification header replaced (in macroblocks of
// 16 pixels), the first page's checksum made anew.
std::vector<std::uint8_t> WithFrameBlocks(std::vector<std::uint8_t> ogg, int across, int down) {
  const std::size_t header = 27 + std::size_t{ogg[26]};
  std::size_t body = 0;
  for (std::size_t i = 27; i < header; ++i) body += ogg[i];
  // 0x80 "theora", three version bytes, then the frame's width and height in macroblocks.
  ogg[header + 10] = static_cast<std::uint8_t>(across >> 8);
  ogg[header + 11] = static_cast<std::uint8_t>(across);
  ogg[header + 12] = static_cast<std::uint8_t>(down >> 8);
  ogg[header + 13] = static_cast<std::uint8_t>(down);
  ogg_page page{ogg.data(), static_cast<long>(header), ogg.data() + header,
                static_cast<long>(body)};
  ogg_page_checksum_set(&page);
  return ogg;
}

TEST(TheoraFrameSize, AHugeCodedFrameIsRefusedBeforeTheDecoderAllocatesIt) {
  const auto clip = EncodeGreyRamp(40, 24, 2, 10);
  ASSERT_TRUE(TheoraClip::Open(WithFrameBlocks(clip, 3, 2))) << "the header rewritten faithfully";
  const long before = PeakRssKiB();
  EXPECT_FALSE(TheoraClip::Open(WithFrameBlocks(clip, 1500, 1500)));
  EXPECT_FALSE(TheoraClip::Open(WithFrameBlocks(clip, 257, 2)));
  EXPECT_FALSE(TheoraClip::Open(WithFrameBlocks(clip, 3, 257)));
  EXPECT_LT(PeakRssKiB() - before, 256 * 1024);
}

TEST(TheoraFrameSize, AFrameAtTheLimitStillOpens) {
  const auto wide = TheoraClip::Open(EncodeGreyRamp(4096, 16, 2, 10));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Width(), 4096);
  const auto tall = TheoraClip::Open(EncodeGreyRamp(16, 4096, 2, 10));
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->Height(), 4096);
}

}  // namespace
}  // namespace kit::movie
