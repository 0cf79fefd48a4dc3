// Movies: the Theora decoder over bytes (picture size, frame timing, the end, refused files) and
// movies opened through the kit, played against a virtual clock.
#include <gtest/gtest.h>

#include "kit/base/clock.h"
#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/movie.h"
#include "kit/movie/registry.h"
#include "kit/movie/theora_clip.h"
#include "kit/system.h"
#include "tests/kit_media/fixtures/files_on_disk.h"
#include "tests/kit_media/fixtures/theora_encoder.h"
#include "tests/kit_media/fixtures/vorbis_encoder.h"

namespace kit::movie {
namespace {

using kit_media_test::EncodeGreyRamp;
using kit_media_test::LumaOfFrame;

// Grey as the decoder turns video-range luma into RGB.
int GreyOf(int luma) {
  // 76309 / 65536 is about 1.164, which stretches video-range luma 16..235 onto 0..255, and adding
  // 32768 rounds before the shift: luma 16 gives 0, and luma 235 gives (76309 * 219 + 32768) >> 16
  // = 255.
  return (76309 * (luma - 16) + 32768) >> 16;
}

constexpr int kWidth = 40;  // not a multiple of 16: the picture is cropped from the coded frame
constexpr int kHeight = 24;
constexpr int kFrames = 10;
// Ten frames at ten a second make a one-second clip in which each frame lasts 100000 microseconds.
constexpr int kFps = 10;

TEST(TheoraClip, DecodesThePictureOfEachFrameInTurn) {
  auto clip = TheoraClip::Open(EncodeGreyRamp(kWidth, kHeight, kFrames, kFps));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Width(), kWidth);
  EXPECT_EQ(clip->Height(), kHeight);
  // Rgba holds four bytes per pixel, row after row: index 0 is the first pixel's red, 4 * (w * h -
  // 1) + 2 is the last pixel's blue, and every alpha is 255.
  ASSERT_EQ(clip->Rgba().size(), static_cast<std::size_t>(kWidth * kHeight * 4));
  EXPECT_EQ(clip->CurrentFrame(), 0);
  EXPECT_NEAR(clip->Rgba()[0], GreyOf(LumaOfFrame(0)), 3);
  EXPECT_TRUE(clip->AdvanceTo(3));  // skipping frames still lands on the right picture
  EXPECT_NEAR(clip->Rgba()[4 * (kWidth * kHeight - 1) + 2], GreyOf(LumaOfFrame(3)), 3);
  EXPECT_EQ(clip->Rgba()[3], 255);
  EXPECT_FALSE(clip->AdvanceTo(2));  // never backwards
  EXPECT_EQ(clip->CurrentFrame(), 3);
}

TEST(TheoraClip, TimesFramesByTheFrameRateAndEndsAfterTheLast) {
  auto clip = TheoraClip::Open(EncodeGreyRamp(kWidth, kHeight, kFrames, kFps));
  ASSERT_TRUE(clip);
  // Times are in microseconds: frame 1 begins at 100000, so 99999 still falls in frame 0.
  EXPECT_EQ(clip->FrameAt(99999), 0);
  EXPECT_EQ(clip->FrameAt(100000), 1);
  EXPECT_EQ(clip->TimeOfFrame(7), 700000);
  clip->AdvanceTo(kFrames - 1);
  EXPECT_FALSE(clip->Ended());
  // Advancing past the last frame marks the clip ended but keeps the last frame's picture and
  // number.
  clip->AdvanceTo(kFrames);
  EXPECT_TRUE(clip->Ended());
  EXPECT_EQ(clip->CurrentFrame(), kFrames - 1);
  EXPECT_NEAR(clip->Rgba()[0], GreyOf(LumaOfFrame(kFrames - 1)), 3);
}

TEST(TheoraClip, TimesFramesOfARateWrittenWithLargeTermsWithoutOverflow) {
  // One frame a second, written as 4294967280 / 4294967280: the products of a time or a frame
  // with one term and a million pass 2^63 long before the answers do.
  constexpr std::uint32_t kTerm = 0xFFFFFFF0u;
  // A rate of 0xFFFFFFF0 / 0xFFFFFFF0 is one frame a second, so 3,000,000,000 microseconds is
  // frame 3000 and back again.
  auto clip = TheoraClip::Open(EncodeGreyRamp(kWidth, kHeight, 2, kTerm, kTerm));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->FrameAt(999999), 0);
  EXPECT_EQ(clip->FrameAt(1000000), 1);
  EXPECT_EQ(clip->FrameAt(3000000000), 3000);
  EXPECT_EQ(clip->TimeOfFrame(1), 1000000);
  EXPECT_EQ(clip->TimeOfFrame(3000), 3000000000);
}

TEST(TheoraClip, RefusesWhatIsNotATheoraClip) {
  const auto good = EncodeGreyRamp(kWidth, kHeight, kFrames, kFps);
  // These inputs are refused: headers cut at 200 bytes, a body with every seventh byte flipped
  // from byte 60 on, and a valid Ogg stream that carries Vorbis instead of Theora.
  const std::vector<std::uint8_t> headersOnly(good.begin(), good.begin() + 200);
  std::vector<std::uint8_t> scrambled = good;
  for (std::size_t i = 60; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
  const auto sound = kit_media_test::EncodeVorbis(std::vector<float>(4410, 0.0F), 1, 44100);
  EXPECT_FALSE(TheoraClip::Open({}));
  EXPECT_FALSE(TheoraClip::Open({'O', 'g', 'g', 'S', 0, 0, 0}));
  EXPECT_FALSE(TheoraClip::Open(headersOnly));
  EXPECT_FALSE(TheoraClip::Open(scrambled));
  EXPECT_FALSE(TheoraClip::Open(sound));
}

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    // The virtual clock is installed before Start and removed after Shutdown, so the kit reads
    // only test time. Advance takes milliseconds and moves the clock in microseconds.
    clock::Install(&clock_);
    SetBackend(Backend::Null);
    ASSERT_EQ(Start(), 0);
    path_ = files_.Write("clip.ogv", EncodeGreyRamp(kWidth, kHeight, kFrames, kFps));
  }
  void TearDown() override {
    Shutdown();
    clock::Install(nullptr);
    log::SetQuiet(false);
  }
  void Advance(int ms) { clock_.Advance(static_cast<std::int64_t>(ms) * 1000); }

  clock::VirtualClock clock_;
  kit_media_test::FilesOnDisk files_{"kit_media_movies"};
  std::string path_;
};

TEST_F(MovieTest, OpensAsAnImageOfTheClipsSize) {
  const int movie = Open(path_.c_str());
  ASSERT_GE(movie, 0);
  int width = 0, height = 0;
  EXPECT_EQ(gfx::GetImageSize(movie, &width, &height), 0);
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  EXPECT_FALSE(IsPlaying(movie));
  EXPECT_EQ(PositionMs(movie), 0);
}

TEST_F(MovieTest, PositionFollowsTheClockWhilePlayingAndHoldsWhilePaused) {
  const int movie = Open(path_.c_str());
  Advance(500);  // not playing yet
  EXPECT_EQ(PositionMs(movie), 0);
  Play(movie);
  EXPECT_TRUE(IsPlaying(movie));
  Advance(250);
  // Position follows the clock only while the movie plays: 250 ms of play, 300 paused and 100 more
  // give 350.
  internal::ServiceFrames();
  EXPECT_EQ(PositionMs(movie), 250);
  Pause(movie);
  Advance(300);
  EXPECT_EQ(PositionMs(movie), 250);
  EXPECT_FALSE(IsPlaying(movie));
  Play(movie);
  Advance(100);
  EXPECT_EQ(PositionMs(movie), 350);
}

TEST_F(MovieTest, StopsAtTheEndOfTheClip) {
  const int movie = Open(path_.c_str());
  Play(movie);
  // Five seconds pass, but the position stops at the clip's length of 1000 ms; Play on a movie
  // that has played out leaves it stopped.
  Advance(5000);
  EXPECT_FALSE(IsPlaying(movie));
  EXPECT_EQ(PositionMs(movie), 1000);  // ten frames at ten a second
  Play(movie);                         // played out: stays stopped
  EXPECT_FALSE(IsPlaying(movie));
}

TEST_F(MovieTest, AMissingOrCorruptClipGivesMinusOneAndIsIgnoredAfterwards) {
  // Three thousand 'x' bytes carry no Ogg pages at all. A missing path, this file and nullptr all
  // give -1, and calls on -1 do nothing.
  const std::string corrupt = files_.Write("corrupt.ogv", std::string(3000, 'x'));
  EXPECT_EQ(Open("kit_media_movies/none.ogv"), -1);
  EXPECT_EQ(Open(corrupt.c_str()), -1);
  EXPECT_EQ(Open(nullptr), -1);
  Play(-1);
  Pause(-1);
  EXPECT_EQ(PositionMs(-1), 0);
  EXPECT_FALSE(IsPlaying(-1));
}

TEST_F(MovieTest, DeletingTheImageClosesTheMovie) {
  const int movie = Open(path_.c_str());
  Play(movie);
  // The movie's handle is also an image handle; deleting that image closes the movie, so after the
  // next service it reads as stopped at 0.
  gfx::DeleteImage(movie);
  internal::ServiceFrames();
  EXPECT_FALSE(IsPlaying(movie));
  EXPECT_EQ(PositionMs(movie), 0);
}

}  // namespace
}  // namespace kit::movie
