// The mixer without a device: effects with overlapping plays, volume and pan, and music streamed
// from an in-memory Ogg Vorbis track with its loop point, stop and resume.
#include "kit/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/audio/byte_source.h"
#include "kit/audio/clip_decoder.h"
#include "tests/kit_media/fixtures/vorbis_encoder.h"
#include "tests/kit_media/fixtures/wav_builder.h"

namespace kit::audio {
namespace {

// The mixer's output rate; every test clip is built at this same rate, so frames pass through one
// to one and a position in frames equals the number of frames mixed since the play started.
constexpr int kRate = 44100;

// Builds a stereo clip already at the mixer's rate with every sample set to `value`, so each
// output sample is value times gain times 32767; for example, 0.25 gives 8191.75, which rounds to
// 8192.
std::shared_ptr<const StereoClip> ConstantClip(int frames, float value) {
  auto clip = std::make_shared<StereoClip>();
  clip->rate = kRate;
  clip->samples.assign(2 * static_cast<std::size_t>(frames), value);
  return clip;
}

// Output is interleaved 16-bit stereo, two samples per frame: frame f's left sample is out[2f] and
// its right sample is out[2f+1].
std::vector<std::int16_t> MixFrames(Mixer& mixer, int frames) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(MixerClip, PlaysOnceAtFullVolumeThenStops) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(1000, 0.25F), 3);
  ASSERT_EQ(mixer.Play(sound, false, true), 0);
  EXPECT_TRUE(mixer.IsPlaying(sound));
  const auto out = MixFrames(mixer, 1500);
  EXPECT_EQ(out[0], 8192);
  // The right channel of frame 999, the clip's last frame, still sounds; the next index, 2 * 1000,
  // is the left channel of the first frame past the end and is silent.
  EXPECT_EQ(out[2 * 999 + 1], 8192);
  EXPECT_EQ(out[2 * 1000], 0);
  EXPECT_FALSE(mixer.IsPlaying(sound));
}

// Mixing exactly the clip's 512 frames is enough to stop it; no further call to Mix is needed to
// notice the end.
TEST(MixerClip, EndsExactlyAtItsLastFrame) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(512, 0.25F), 1);
  mixer.Play(sound, false, true);
  MixFrames(mixer, 512);
  EXPECT_FALSE(mixer.IsPlaying(sound));
}

TEST(MixerClip, VolumeAndPanScaleTheChannels) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(100, 0.5F), 1);
  mixer.SetVolume(sound, 300);  // clamped
  EXPECT_EQ(mixer.GetVolume(sound), 255);
  // Volume 51 of 255 is a gain of 0.2, and pan 5000 halves the left channel: left is 0.5 * 0.2 *
  // 0.5 * 32767, about 1638, and right is 0.5 * 0.2 * 32767, about 3277.
  mixer.SetVolume(sound, 51);  // a fifth
  mixer.SetPan(sound, 5000);   // left at half
  mixer.Play(sound, false, true);
  auto out = MixFrames(mixer, 1);
  EXPECT_NEAR(out[0], 0.5 * 0.2 * 0.5 * 32767, 1);
  EXPECT_NEAR(out[1], 0.5 * 0.2 * 32767, 1);
  mixer.SetPan(sound, -20000);  // clamped: full left
  mixer.SetVolume(sound, 255);
  out = MixFrames(mixer, 1);
  // At full left with full volume, left is 0.5 * 32767 = 16383.5, within one of 16384, and right
  // is silenced.
  EXPECT_NEAR(out[0], 16384, 1);
  EXPECT_EQ(out[1], 0);
  // A negative volume is clamped to 0, which mutes both channels.
  mixer.SetVolume(sound, -5);
  EXPECT_EQ(mixer.GetVolume(sound), 0);
  out = MixFrames(mixer, 1);
  EXPECT_EQ(out[0], 0);
}

// The clip was added with a limit of three voices. After three plays 300 frames apart, the voices
// stand at frames 900, 600 and 300. The fourth play replaces the voice at 900, so the voices at
// 600, 300 and 0 all last beyond 150 frames, and the sum stays at 3 * 0.1 * 32767, about 9830.
TEST(MixerClip, AFourthOverlappingPlayTakesOverTheOldest) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(1000, 0.1F), 3);
  for (int i = 0; i < 3; ++i) {
    mixer.Play(sound, false, true);
    MixFrames(mixer, 300);
  }
  EXPECT_EQ(mixer.ActiveVoices(sound), 3);
  // The first play is at frame 900: were it kept, the sum would drop after 100 frames.
  mixer.Play(sound, false, true);
  EXPECT_EQ(mixer.ActiveVoices(sound), 3);
  const auto out = MixFrames(mixer, 150);
  EXPECT_NEAR(out[0], 3 * 0.1 * 32767, 2);
  EXPECT_NEAR(out[2 * 149], 3 * 0.1 * 32767, 2);
}

// The third argument of Play picks between a restart (true, from frame 0) and a resume (false,
// from where Stop left the voice): 400 frames plus 100 more gives 500.
TEST(MixerClip, StopKeepsThePositionForResumeAndAResumeWhilePlayingGoesOn) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(1000, 0.1F), 3);
  mixer.Play(sound, false, true);
  MixFrames(mixer, 400);
  mixer.Stop(sound);
  EXPECT_FALSE(mixer.IsPlaying(sound));
  EXPECT_EQ(mixer.PositionFrames(sound), 400);
  mixer.Play(sound, false, false);
  MixFrames(mixer, 100);
  EXPECT_EQ(mixer.PositionFrames(sound), 500);
  mixer.Play(sound, false, false);  // already playing: no second voice
  EXPECT_EQ(mixer.ActiveVoices(sound), 1);
  mixer.Play(sound, false, true);
  EXPECT_EQ(mixer.PositionFrames(sound), 0);
}

// The loop point of 250 ms is 11025 frames. Mixing 44200 frames runs through the 44100-frame clip,
// restarts it at 11025, and moves on 100 more frames.
TEST(MixerClip, LoopRestartsAtTheLoopPoint) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(kRate, 0.1F), 1);  // one second
  mixer.SetLoopPointMs(sound, 250);
  mixer.Play(sound, true, true);
  MixFrames(mixer, kRate + 100);
  EXPECT_TRUE(mixer.IsPlaying(sound));
  EXPECT_EQ(mixer.PositionFrames(sound), kRate / 4 + 100);
}

TEST(MixerClip, UnknownHandlesDoNothing) {
  Mixer mixer(kRate);
  const int sound = mixer.AddClip(ConstantClip(10, 0.1F), 1);
  mixer.Remove(sound);
  // A removed handle answers like -1 or a handle that was never issued: Play returns -1, volume
  // reads 0, and Stop and SetVolume do nothing.
  for (int handle : {-1, sound, 99}) {
    EXPECT_EQ(mixer.Play(handle, false, true), -1);
    mixer.Stop(handle);
    mixer.SetVolume(handle, 10);
    EXPECT_FALSE(mixer.IsPlaying(handle));
    EXPECT_EQ(mixer.GetVolume(handle), 0);
  }
  EXPECT_NE(mixer.AddClip(ConstantClip(10, 0.1F), 1), sound);  // handles are not reused
}

// ---- streamed music ------------------------------------------------------------------------

class MixerStream : public ::testing::Test {
 protected:
  static constexpr int kTrackFrames = kRate;  // one second

  // reference_ decodes the whole track at the mixer's rate and serves as the ground truth for the
  // streamed output. It must be exactly one second long so that its frame indices line up with the
  // mixed frames. The stream reads the same bytes through a MemorySource.
  void SetUp() override {
    ogg_ = kit_media_test::EncodeVorbis(kit_media_test::RisingTone(kTrackFrames, kRate), 2, kRate);
    reference_ = DecodeClip(ogg_, kRate);
    ASSERT_TRUE(reference_);
    ASSERT_EQ(reference_->Frames(), kTrackFrames);
    sound_ = mixer_.AddStream(VorbisStream::Open(std::make_unique<MemorySource>(ogg_)));
    ASSERT_GE(sound_, 0);
  }

  // Mixes as the device and the service thread would, in device-sized pieces.
  std::vector<std::int16_t> Run(int frames) {
    std::vector<std::int16_t> out;
    while (frames > 0) {
      // ServiceStreams is called until it returns false before each piece, standing in for the
      // service thread that fills the stream ahead of the mix.
      while (mixer_.ServiceStreams()) {
      }
      // Pieces are at most 1024 frames: for example, 13230 frames are mixed as twelve pieces of
      // 1024 and one of 942.
      const int piece = std::min(frames, 1024);
      const auto mixed = MixFrames(mixer_, piece);
      out.insert(out.end(), mixed.begin(), mixed.end());
      frames -= piece;
    }
    return out;
  }

  // Mixed frames match the whole-track decode from frame `from` on.
  void ExpectTrackFrom(const std::vector<std::int16_t>& out, std::size_t outFrame,
                       std::int64_t from, int count) {
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < 2; ++c) {
        // The reference is interleaved stereo, so frame (from + i), channel c, sits at index 2 *
        // (from + i) + c. It is scaled by 32767 and rounded, then compared within two counts to
        // absorb the stream's decoding differences.
        const float want = reference_->samples[2 * (from + i) + c];
        ASSERT_NEAR(out[2 * (outFrame + i) + c], std::lrintf(want * 32767.0F), 2)
            << "frame " << i << " channel " << c;
      }
    }
  }

  Mixer mixer_{kRate};
  std::vector<std::uint8_t> ogg_;
  std::shared_ptr<const StereoClip> reference_;
  int sound_ = -1;
};

TEST_F(MixerStream, PlaysTheTrackOnceAndEnds) {
  mixer_.Play(sound_, false, true);
  const auto out = Run(kTrackFrames + 2048);
  ExpectTrackFrom(out, 0, 0, 4000);
  EXPECT_FALSE(mixer_.IsPlaying(sound_));
  // A track that played to its end without looping resets its position to 0, so a later resume
  // starts it from the beginning.
  EXPECT_EQ(mixer_.PositionFrames(sound_), 0);  // a resume starts from the beginning
}

TEST_F(MixerStream, ALoopedTrackGoesOnFromTheLoopPoint) {
  // 500 ms is 22050 frames. After 44100 + 8820 frames, the position is 22050 + 8820, and the
  // output from frame 44100 on repeats the track from frame 22050.
  mixer_.SetLoopPointMs(sound_, 500);
  mixer_.Play(sound_, true, true);
  const auto out = Run(kTrackFrames + 8820);
  EXPECT_TRUE(mixer_.IsPlaying(sound_));
  EXPECT_EQ(mixer_.PositionFrames(sound_), kRate / 2 + 8820);
  // The frames after the end are the track from the loop point on.
  ExpectTrackFrom(out, kTrackFrames, kRate / 2, 4000);
}

TEST_F(MixerStream, ALoopPointPastTheEndLoopsFromTheStart) {
  // 5000 ms is 220500 frames, past the 44100-frame track, so the loop restarts at frame 0 instead.
  mixer_.SetLoopPointMs(sound_, 5000);
  mixer_.Play(sound_, true, true);
  const auto out = Run(kTrackFrames + 1000);
  EXPECT_EQ(mixer_.PositionFrames(sound_), 1000);
  ExpectTrackFrom(out, kTrackFrames, 0, 1000);
}

TEST_F(MixerStream, ResumeAfterStopContinuesFromTheStoppedPosition) {
  mixer_.Play(sound_, true, true);
  // 13230 frames is 0.3 s. While the track is stopped, further mixing leaves the position where it
  // was, and the resumed output begins with the track's frame 13230.
  Run(13230);
  mixer_.Stop(sound_);
  EXPECT_FALSE(mixer_.IsPlaying(sound_));
  EXPECT_EQ(mixer_.PositionFrames(sound_), 13230);
  Run(5000);  // stopped: nothing moves
  EXPECT_EQ(mixer_.PositionFrames(sound_), 13230);

  mixer_.Play(sound_, true, false);
  const auto out = Run(4410);
  EXPECT_EQ(mixer_.PositionFrames(sound_), 13230 + 4410);
  ExpectTrackFrom(out, 0, 13230, 4410);
}

TEST_F(MixerStream, PlayFromStartRestartsAPlayingTrack) {
  mixer_.Play(sound_, true, true);
  Run(20000);
  // A play from the start on a track that is already playing restarts it at frame 0 instead of
  // continuing from 20000.
  mixer_.Play(sound_, true, true);
  const auto out = Run(3000);
  EXPECT_EQ(mixer_.PositionFrames(sound_), 3000);
  ExpectTrackFrom(out, 0, 0, 3000);
}

TEST(MixerStreamOpen, RefusesBytesThatAreNotVorbis) {
  // Empty bytes, and an "OggS" capture pattern followed by filler, are refused both by the stream
  // and by the whole-clip decoder.
  EXPECT_FALSE(VorbisStream::Open(std::make_unique<MemorySource>(std::vector<std::uint8_t>{})));
  std::vector<std::uint8_t> fake{'O', 'g', 'g', 'S'};
  fake.resize(400, 0x5A);
  EXPECT_FALSE(VorbisStream::Open(std::make_unique<MemorySource>(fake)));
  EXPECT_FALSE(DecodeClip(fake, kRate));
}

TEST(ClipDecoder, ConvertsRateAndChannelsToTheMixer) {
  // One second of mono at 22050 Hz comes out as about 44100 frames at the mixer's rate, with the
  // single channel copied to both sides.
  const auto ogg = kit_media_test::EncodeVorbis(std::vector<float>(22050, 0.25F), 1, 22050);
  const auto clip = DecodeClip(ogg, kRate);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(static_cast<double>(clip->Frames()), 44100.0, 2.0);
  EXPECT_NEAR(clip->samples[2 * 20000], clip->samples[2 * 20000 + 1], 1e-6);  // mono to both
}

TEST(ClipDecoder, KeepsAStereoWavsFramesAndChannelsAtTheMixersRate) {
  using kit_media_test::BuildWav;
  // Three frames: left 16384, 0, -16384; right -8192, 8192, 0.
  const auto wav = BuildWav(
      {kit_media_test::FormatChunk(2, kRate, 16),
       kit_media_test::DataChunk(kit_media_test::Samples16({16384, -8192, 0, 8192, -16384, 0}))});
  const auto clip = DecodeClip(wav, kRate);
  ASSERT_TRUE(clip);
  // Samples are scaled by 1/32768, so 16384 becomes 0.5 and -8192 becomes -0.25, and left and
  // right stay interleaved frame by frame.
  EXPECT_EQ(clip->samples, (std::vector<float>{0.5F, -0.25F, 0.0F, 0.25F, -0.5F, 0.0F}));
}

}  // namespace
}  // namespace kit::audio
