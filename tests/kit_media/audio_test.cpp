// Sound through the kit, started on the null renderer with SDL's dummy audio driver: loading
// through the file layer, plays that end in real time, music streamed from a file, and the
// answers for missing files and -1.
#include "kit/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "kit/base/log.h"
#include "kit/system.h"
#include "tests/kit_media/fixtures/files_on_disk.h"
#include "tests/kit_media/fixtures/vorbis_encoder.h"
#include "tests/kit_media/fixtures/wav_builder.h"

namespace kit::audio {
namespace {

using namespace std::chrono_literals;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    SetBackend(Backend::Null);
    ASSERT_EQ(Start(), 0);
    // A tenth of a second of 16-bit mono at 22,050 Hz.
    wav_ = files_.Write(
        "blip.wav", kit_media_test::BuildWav({kit_media_test::FormatChunk(1, 22050, 16),
                                              kit_media_test::DataChunk(kit_media_test::Samples16(
                                                  std::vector<std::int16_t>(2205, 1000)))}));
    ogg_ = files_.Write("track.ogg", kit_media_test::EncodeVorbis(
                                         kit_media_test::RisingTone(44100, 44100), 2, 44100));
  }
  void TearDown() override {
    SetLoadMode(kDecoded);
    Shutdown();
    log::SetQuiet(false);
  }

  // Waits (in real time: the device's clock) for a sound to stop playing.
  static bool EndsWithin(int sound, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (IsPlaying(sound)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  kit_media_test::FilesOnDisk files_{"kit_media_sounds"};
  std::string wav_;
  std::string ogg_;
};

TEST_F(AudioTest, AnEffectPlaysAndEndsOnTheDevicesClock) {
  const int sound = LoadSound(wav_.c_str(), 3);
  ASSERT_GE(sound, 0);
  EXPECT_EQ(GetVolume(sound), 255);
  SetVolume(sound, 100);
  SetPan(sound, -3000);
  EXPECT_EQ(GetVolume(sound), 100);
  EXPECT_FALSE(IsPlaying(sound));
  ASSERT_EQ(Play(sound, kPlayBackground, true), 0);
  EXPECT_TRUE(IsPlaying(sound));
  EXPECT_TRUE(EndsWithin(sound, 3000ms));
}

TEST_F(AudioTest, StreamedMusicLoopsStopsAndResumes) {
  SetLoadMode(kStreamed);
  const int track = LoadSound(ogg_.c_str(), 3);
  ASSERT_GE(track, 0);
  SetLoopPointMs(track, 500);
  ASSERT_EQ(Play(track, kPlayLoop, true), 0);
  std::this_thread::sleep_for(1300ms);  // past the end of the one-second track
  EXPECT_TRUE(IsPlaying(track));
  Stop(track);
  EXPECT_FALSE(IsPlaying(track));
  ASSERT_EQ(Play(track, kPlayLoop, false), 0);
  EXPECT_TRUE(IsPlaying(track));
  Stop(track);
}

TEST_F(AudioTest, AStreamedTrackPlayedOnceEnds) {
  SetLoadMode(kStreamed);
  const int track = LoadSound(ogg_.c_str(), 3);
  ASSERT_EQ(Play(track, kPlayBackground, true), 0);
  EXPECT_TRUE(EndsWithin(track, 5000ms));
}

TEST_F(AudioTest, OggDecodedWholeAndWavLoadedStreamedBothPlay) {
  const int decodedOgg = LoadSound(ogg_.c_str(), 3);
  SetLoadMode(kStreamed);
  const int streamedWav = LoadSound(wav_.c_str(), 3);
  for (int sound : {decodedOgg, streamedWav}) {
    ASSERT_GE(sound, 0);
    EXPECT_EQ(Play(sound, kPlayBackground, true), 0);
    EXPECT_TRUE(IsPlaying(sound));
  }
}

// A sound that does not load gives nothing, and is named on stderr with the reason once for the
// run: loading it again, in either mode, for the same reason says nothing more.
TEST_F(AudioTest, MissingOrUndecodableFilesGiveNothingAndAreNamedOnceWithTheReason) {
  const std::string garbage = files_.Write("garbage.wav", std::string(500, 'g'));
  const std::string fakeOgg = files_.Write("fake.ogg", "OggS" + std::string(500, 'g'));
  const std::string missing = "kit_media_sounds/none.wav";
  constexpr char kUndecodable[] = "not a WAV or Ogg Vorbis sound that decodes";
  const struct {
    int mode;
    std::string path;
    const char* reason;  // nullptr: already named
  } cases[] = {
      {kDecoded, missing, "no such file"},
      {kDecoded, garbage, kUndecodable},
      {kDecoded, fakeOgg, kUndecodable},
      {kStreamed, missing, nullptr},
      {kStreamed, garbage, nullptr},  // not Ogg: decoded whole, for the same reason
      {kStreamed, fakeOgg, "not an Ogg Vorbis stream that decodes"},
      {kDecoded, garbage, nullptr},
  };
  log::SetQuiet(false);
  for (const auto& c : cases) {
    SetLoadMode(c.mode);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSound(c.path.c_str(), 3), -1) << c.path << " in mode " << c.mode;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.reason ? "kit: cannot load " + c.path + ": " + c.reason + "\n" : "")
        << c.path << " in mode " << c.mode;
  }
  log::SetQuiet(true);
  EXPECT_EQ(LoadSound(nullptr, 3), -1);
  EXPECT_EQ(Play(-1, kPlayBackground, true), -1);
  Stop(-1);
  SetVolume(-1, 10);
  SetPan(-1, 10);
  SetLoopPointMs(-1, 10);
  DeleteSound(-1);
  EXPECT_FALSE(IsPlaying(-1));
  EXPECT_EQ(GetVolume(-1), 0);
}

TEST_F(AudioTest, AnUnknownPlayTypeIsRefused) {
  const int sound = LoadSound(wav_.c_str(), 3);
  EXPECT_EQ(Play(sound, 2, true), -1);
  EXPECT_FALSE(IsPlaying(sound));
}

TEST_F(AudioTest, ShutdownReleasesEverySound) {
  const int sound = LoadSound(wav_.c_str(), 3);
  Play(sound, kPlayLoop, true);
  Shutdown();
  EXPECT_FALSE(IsPlaying(sound));
  EXPECT_EQ(LoadSound(wav_.c_str(), 3), -1);  // nothing loads while the kit is stopped
  ASSERT_EQ(Start(), 0);
  EXPECT_FALSE(IsPlaying(sound));
}

// Without a device the mixer runs on the real time all the same, so a play still ends when it
// would have been heard to end and the game sees the same answers.
TEST(AudioWithoutDevice, SoundsStillPlayAndEnd) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = driver != nullptr ? driver : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  log::SetQuiet(true);
  SetBackend(Backend::Null);
  ASSERT_EQ(Start(), 0);
  {
    kit_media_test::FilesOnDisk files("kit_media_silent");
    const std::string wav = files.Write(
        "blip.wav",
        kit_media_test::BuildWav({kit_media_test::FormatChunk(1, 8000, 8),
                                  kit_media_test::DataChunk(std::vector<std::uint8_t>(800, 200))}));
    const int sound = LoadSound(wav.c_str(), 3);
    ASSERT_GE(sound, 0);
    ASSERT_EQ(Play(sound, kPlayBackground, true), 0);
    EXPECT_TRUE(IsPlaying(sound));
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (IsPlaying(sound) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(IsPlaying(sound));
  }
  Shutdown();
  log::SetQuiet(false);
  if (saved.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  }
}

}  // namespace
}  // namespace kit::audio
