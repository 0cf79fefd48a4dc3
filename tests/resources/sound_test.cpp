// Sound effects, music fades and movie slots over stand-ins for the kit's sound and movie calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/audio.h"
#include "kit/base/clock.h"
#include "shell/sound/sound.h"
#include "tests/resources/fake_media.h"

namespace {

using fake_media::AudioCall;
using fake_media::Media;

// Effect i gets handle 7 + i in SetUp, so every effect has its own handle and none is -1.
constexpr int kEffectSound = 7;

class SoundEffects : public ::testing::Test {
 protected:
  // Handles and minimum intervals are written straight into the table, so no files are loaded.
  void SetUp() override {
    fake_media::Reset();
    ResetSeTable();
    for (int i = 0; i < kSoundEffectCount; ++i) {
      g_seTable[i].sound = kEffectSound + i;
      g_seTable[i].minimumInterval = SoundEffectMinimumInterval(i);
    }
  }
  // Counts play calls made with the effect's handle.
  static int Plays(int index) {
    int plays = 0;
    for (const AudioCall& call : Media().Calls("play"))
      plays += call.sound == g_seTable[index].sound;
    return plays;
  }
};

TEST_F(SoundEffects, RequestsInOneFramePlayOnceFromTheStart) {
  // Three mode-0 requests in one frame; the second service finds no request left, so exactly one
  // play is recorded.
  PlaySoundEffect(SE_P_SHOT, 0);
  PlaySoundEffect(SE_P_SHOT, 0);
  PlaySoundEffect(SE_P_SHOT, 0);
  ServiceSoundEffects();
  ServiceSoundEffects();
  EXPECT_EQ(Media().Calls("play"), (std::vector<AudioCall>{{"play", g_seTable[SE_P_SHOT].sound,
                                                            kit::audio::kPlayBackground, true}}));
  // Every request sets full volume and the centre.
  EXPECT_EQ(Media().Calls("volume").back().value, 255);
  EXPECT_EQ(Media().Calls("pan").back().value, 0);
}

TEST_F(SoundEffects, IntervalLimitsAPlayingEffectAndASilentOnePlaysAtOnce) {
  std::vector<int> playFrames;
  // SE_P_LASER's minimum interval is 10 (checked in the load test below): requested every frame
  // with mode 1 while the sound still plays, it plays at frames 0, 10 and 20.
  for (int frame = 0; frame < 30; ++frame) {
    const int before = Plays(SE_P_LASER);
    PlaySoundEffect(SE_P_LASER, 1);
    ServiceSoundEffects();
    if (Plays(SE_P_LASER) > before) playFrames.push_back(frame);
    // Set after the service, so every later request finds the sound playing.
    Media().playing[g_seTable[SE_P_LASER].sound] = true;  // a long sound: still playing
  }
  EXPECT_EQ(playFrames, (std::vector<int>{0, 10, 20}));

  // Three frames after the last play the sound has ended: a request plays at the next service.
  ServiceSoundEffects();
  ServiceSoundEffects();
  // Marked silent, a mode-1 request plays at the very next service.
  Media().playing[g_seTable[SE_P_LASER].sound] = false;
  const int before = Plays(SE_P_LASER);
  PlaySoundEffect(SE_P_LASER, 1);
  ServiceSoundEffects();
  EXPECT_EQ(Plays(SE_P_LASER), before + 1);
}

// Mode 0 plays at every service even while the sound plays, and the counter keeps counting from 0:
// five services give 5.
TEST_F(SoundEffects, ModeZeroPlaysEveryFrameWithoutResettingTheCounter) {
  Media().playing[g_seTable[SE_SHOT2].sound] = true;
  g_seTable[SE_SHOT2].framesSinceLastPlay = 0;
  for (int frame = 0; frame < 5; ++frame) {
    PlaySoundEffect(SE_SHOT2, 0);
    ServiceSoundEffects();
  }
  EXPECT_EQ(Plays(SE_SHOT2), 5);
  EXPECT_EQ(g_seTable[SE_SHOT2].framesSinceLastPlay, 5);
}

TEST_F(SoundEffects, UnknownModesAndIndicesAreDropped) {
  // Mode 2 and the indices -1 and kSeSlotCount make no play, and the mode-2 request is not stored.
  PlaySoundEffect(SE_KILL, 2);
  PlaySoundEffect(-1, 0);
  PlaySoundEffect(kSeSlotCount, 0);
  ServiceSoundEffects();
  EXPECT_TRUE(Media().Calls("play").empty());
  EXPECT_EQ(g_seTable[SE_KILL].request, 0);
}

// One load per effect, 44 in all; only two files answer, so the rest stay -1, and slot 44 also
// stays -1.
TEST_F(SoundEffects, LoadsTheFortyFourFilesDecodedWithTheirIntervals) {
  Media().sounds["data/snd/p_laser.wav"] = 300;
  Media().sounds["data/snd/shot2.wav"] = 301;
  LoadSoundEffects();
  EXPECT_EQ(Media().Calls("load").size(), 44u);
  EXPECT_EQ(g_seTable[SE_P_LASER].sound, 300);
  EXPECT_EQ(g_seTable[SE_SHOT2].sound, 301);
  EXPECT_EQ(g_seTable[SE_P_SHOT].sound, -1);  // missing file
  EXPECT_EQ(g_seTable[SE_P_LASER].minimumInterval, 10);
  EXPECT_EQ(g_seTable[SE_SHOT2].minimumInterval, 4);
  EXPECT_EQ(g_seTable[SE_CLEAR_BRIGHT].minimumInterval, 0);
  EXPECT_EQ(g_seTable[44].sound, -1);
  // Every effect load is made in decoded mode.
  for (const AudioCall& mode : Media().Calls("mode")) EXPECT_EQ(mode.value, kit::audio::kDecoded);
}

// ---- music -----------------------------------------------------------------------------------

int Track(int index) {
  return 500 + index;
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_media::Reset();
    ResetBgmState();
    for (int i = 0; i < kBgmTrackCount; ++i) g_bgmState.tracks[i] = Track(i);
  }
  // Begins a fade by writing the state directly: counter 0, the length in frames and the track to
  // start after it.
  static void StartFade(int length, int next) {
    g_bgmState.fadeCounter = 0;
    g_bgmState.fadeLength = length;
    g_bgmState.next = next;
  }
};

TEST_F(Music, FadeFallsFrom150ThenStartsTheNextTrackAt175) {
  PlayBgm(2);
  StartFade(120, 0);
  // Cleared after PlayBgm so only the fade's calls are counted.
  fake_media::Reset();
  for (int frame = 0; frame <= 120; ++frame) ServiceBgmFade();

  std::vector<int> fadeVolumes;
  for (const AudioCall& call : Media().Calls("volume")) {
    if (call.sound == Track(2)) fadeVolumes.push_back(call.value);
  }
  // 121 services, frames 0 to 120, give one volume call each; the fade starts at 150, is 75 at
  // frame 60 of 120, and 0 at 120.
  ASSERT_EQ(fadeVolumes.size(), 121u);
  EXPECT_EQ((std::vector<int>(fadeVolumes.begin(), fadeVolumes.begin() + 4)),
            (std::vector<int>{150, 148, 147, 146}));
  EXPECT_EQ(fadeVolumes[60], 75);
  EXPECT_EQ(fadeVolumes.back(), 0);
  for (std::size_t i = 1; i < fadeVolumes.size(); ++i)
    EXPECT_LE(fadeVolumes[i], fadeVolumes[i - 1]);

  // On the frame the counter reaches the length: stop track 2, start track 0 looped at 175.
  const std::vector<AudioCall> tail(Media().audio.end() - 4, Media().audio.end());
  EXPECT_EQ(tail, (std::vector<AudioCall>{{"volume", Track(2), 0},
                                          {"stop", Track(2)},
                                          {"volume", Track(0), 175},
                                          {"play", Track(0), kit::audio::kPlayLoop, true}}));
  EXPECT_EQ(g_bgmState.current, 0);
  EXPECT_EQ(g_bgmState.next, kBgmNextNone);
  EXPECT_EQ(g_bgmState.fadeLength, kBgmNoFade);
}

TEST_F(Music, FadeIntoStopLeavesTheMusicStopped) {
  PlayBgm(4);
  StartFade(10, kBgmNextStop);
  // 40 services for a 10-frame fade: the counter stops at 11 and a single stop is made; the one
  // play is PlayBgm(4)'s.
  for (int frame = 0; frame < 40; ++frame) ServiceBgmFade();
  EXPECT_EQ(Media().Calls("stop"), (std::vector<AudioCall>{{"stop", Track(4)}}));
  EXPECT_EQ(Media().Calls("play").size(), 1u);
  EXPECT_FALSE(g_bgmState.playing);
  EXPECT_EQ(g_bgmState.fadeLength, kBgmNoFade);
  EXPECT_EQ(g_bgmState.fadeCounter, 11);
}

TEST_F(Music, NextTrackAfterTheCurrentOne) {
  PlayBgm(-1);  // nothing played yet: track 0
  EXPECT_EQ(g_bgmState.current, 0);
  PlayBgm(2);
  fake_media::Reset();
  // After track 2, -1 means track 3: stop 2, then 3 at 175, looped from the start.
  PlayBgm(-1);
  EXPECT_EQ(Media().audio,
            (std::vector<AudioCall>{{"stop", Track(2)},
                                    {"volume", Track(3), 175},
                                    {"play", Track(3), kit::audio::kPlayLoop, true}}));
  EXPECT_EQ(g_bgmState.current, 3);
}

TEST_F(Music, IndicesOutsideTheTwentyPlacesAreIgnored) {
  PlayBgm(19);
  fake_media::Reset();
  for (int index : {20, -2, 1000, -1}) PlayBgm(index);  // -1 after 19 names place 20
  EXPECT_TRUE(Media().audio.empty());
  EXPECT_EQ(g_bgmState.current, 19);

  // A fade whose next track is past the last place fades to silence and stays there.
  StartFade(4, -1);
  // Through the whole fade no volume goes below 0.
  for (int frame = 0; frame < 10; ++frame) ServiceBgmFade();
  EXPECT_TRUE(Media().Calls("play").empty());
  for (const AudioCall& call : Media().Calls("volume")) EXPECT_GE(call.value, 0);
  EXPECT_EQ(Media().Calls("volume").back().value, 0);
}

TEST_F(Music, StopAndResumeNeedACurrentTrack) {
  // With no current track both calls make no sound call and leave playing false.
  StopBgm();
  ResumeBgm();
  EXPECT_TRUE(Media().audio.empty());
  EXPECT_FALSE(g_bgmState.playing);

  PlayBgm(5);
  fake_media::Reset();
  StopBgm();
  EXPECT_FALSE(g_bgmState.playing);
  ResumeBgm();
  EXPECT_TRUE(g_bgmState.playing);
  // Resume plays the same track looped but not from the start, after the stop.
  EXPECT_EQ(Media().audio,
            (std::vector<AudioCall>{{"stop", Track(5)},
                                    {"play", Track(5), kit::audio::kPlayLoop, false}}));
}

TEST_F(Music, TrackLoadsAreStreamedAndKeepToTheTwentyPlaces) {
  Media().sounds["data/bgm/3.ogg"] = 77;
  // Place 3 deletes its old sound (503 from SetUp) before loading; places 20 and -1 make no calls.
  LoadBgmTrack(3, 1234);
  LoadBgmTrack(20, 1);
  LoadBgmTrack(-1, 1);
  EXPECT_EQ(Media().audio, (std::vector<AudioCall>{{"mode", -1, kit::audio::kStreamed},
                                                   {"delete", Track(3)},
                                                   {"load", 77, 3},
                                                   {"loop_point", 77, 1234}}));
  EXPECT_EQ(g_bgmState.tracks[3], 77);
}

// ---- movie slots -----------------------------------------------------------------------------

class MovieSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_media::Reset();
    ResetMovieSlots();
    SetMovieSlotPath(0, "data3/movie/stage.ogv");
    // A virtual clock for the slot code; TearDown removes it so it does not outlive the fixture.
    kit::clock::Install(&clock_);
  }
  void TearDown() override { kit::clock::Install(nullptr); }
  kit::clock::VirtualClock clock_;
};

TEST_F(MovieSlots, StartsOnceAndWaitsForTheFirstPicture) {
  Media().movieMsPerPoll["data3/movie/stage.ogv"] = 1;
  // At 1 ms per poll, the expected position 2 means the start polled twice while playing before
  // returning.
  StartMovieSlot(0);
  StartMovieSlot(0);  // already playing: nothing
  ASSERT_EQ(Media().movies.size(), 1u);
  const fake_media::Movie& movie = Media().movies.begin()->second;
  EXPECT_TRUE(movie.playing);
  EXPECT_EQ(movie.positionMs, 2);
  EXPECT_EQ(g_movieSlots[0].image, Media().movies.begin()->first);
  EXPECT_EQ(g_movieSlots[0].frameCounter, 0);
  EXPECT_EQ(g_movieSlots[0].lifetime, 240);
}

TEST_F(MovieSlots, AClipThatDoesNotOpenLeavesTheSlotIdle) {
  // Nothing is registered for the path, so Open returns -1: the slot keeps image -1, frame counter
  // -1 and lifetime 0. Out-of-range slots are then only expected to return.
  StartMovieSlot(0);
  EXPECT_EQ(g_movieSlots[0].image, -1);
  EXPECT_EQ(g_movieSlots[0].frameCounter, -1);
  EXPECT_EQ(g_movieSlots[0].lifetime, 0);
  StartMovieSlot(-1);
  StartMovieSlot(kMovieSlotCount);
}

TEST_F(MovieSlots, AClipThatNeverAdvancesEndsTheWait) {
  // The position stays 0, yet the start ends after more than one and at most 1000 polls and still
  // keeps the clip.
  Media().movieMsPerPoll["data3/movie/stage.ogv"] = 0;
  StartMovieSlot(0);
  ASSERT_EQ(Media().movies.size(), 1u);
  EXPECT_GT(Media().movies.begin()->second.positionPolls, 1);
  EXPECT_LE(Media().movies.begin()->second.positionPolls, 1000);
  EXPECT_NE(g_movieSlots[0].image, -1);
  EXPECT_EQ(g_movieSlots[0].lifetime, 240);
}

TEST_F(MovieSlots, AStartedClipIsPausedAndDeletedWhenItsLifetimeIsReached) {
  Media().movieMsPerPoll["data3/movie/stage.ogv"] = 1;
  StartMovieSlot(0);
  const int movie = g_movieSlots[0].image;
  ASSERT_NE(movie, -1);
  // 240 services keep the clip playing; the 241st pauses it, deletes it once and empties the slot,
  // its counter at 241.
  for (int frame = 0; frame < kMovieLifetimeFrames; ++frame) ServiceMovieSlots();
  EXPECT_TRUE(Media().movies[movie].playing) << "shown for its whole lifetime";
  EXPECT_EQ(g_movieSlots[0].image, movie);
  ServiceMovieSlots();
  EXPECT_FALSE(Media().movies[movie].playing);
  EXPECT_EQ(g_movieSlots[0].image, -1);
  EXPECT_EQ(g_movieSlots[0].frameCounter, kMovieLifetimeFrames + 1);
  EXPECT_EQ(std::count(Media().deletedImages.begin(), Media().deletedImages.end(), movie), 1);
}

TEST_F(MovieSlots, PathsAreCutToTheSlot) {
  // A 100-character path keeps its first 63 characters.
  const std::string longPath(100, 'a');
  SetMovieSlotPath(3, longPath.c_str());
  EXPECT_EQ(std::string(g_movieSlots[3].path), longPath.substr(0, 63));
}

}  // namespace
