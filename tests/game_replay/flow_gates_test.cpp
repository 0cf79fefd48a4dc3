// When the running game lets the player pause, when a replay lets the player leave, and the
// stage's first frames that hold the buttons up: the real program headless, a normal game at
// stage 1, one press on a chosen stage frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "game/world/object_world.h"
#include "kit/gfx.h"
#include "kit/input.h"
#include "shell/codec/replay_record.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/scenes/scene.h"
#include "shell/sound/sound.h"

namespace replay_check {
namespace {

// A game run up to the update that sees a chosen stage frame.
class GateRun {
 public:
  // The pause is a stand-in that shows for three frames; it counts how often it opened.
  GateRun() : run_(VXO_DEFAULT_RUN_DIR) { PauseStandIn::Install(3); }
  ~GateRun() { PauseStandIn::Uninstall(); }
  bool HasData() const { return run_.HasData(); }
  HeadlessGame& Run() { return run_; }

  // Starts a normal game and steps without buttons until the game's next update sees stage
  // frame `frame` of the first stage.
  ::testing::AssertionResult PlayTo(int frame) {
    if (!run_.Start({.stage = 0})) return ::testing::AssertionFailure() << "no start";
    for (int i = 0; i < 2000; ++i) {
      const CL_GAME* game = run_.Game();
      if (game != nullptr && game->stageIndex == 0 && game->frameCounter == frame &&
          run_.GameUpdates() > 0) {
        return ::testing::AssertionSuccess();
      }
      if (!run_.Step(0)) return ::testing::AssertionFailure() << "the program ended";
    }
    return ::testing::AssertionFailure() << "stage frame " << frame << " never came";
  }
  CL_GAME& Game() { return *run_.Game(); }

 private:
  HeadlessGame run_;
};

struct GateCase {
  const char* what;
  int frame;                             // the stage frame of the press
  std::function<void(CL_GAME&)> before;  // run just before the press
  bool passes;
  HeldButtons held = Button(VB_STOP);  // the press
};

void Nothing(CL_GAME&) {}

TEST(PauseGate, StopOpensThePauseOnlyOnceTheCountdownIsOverAndNothingElseHoldsTheGame) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  const GateCase cases[] = {
      {"the countdown still runs on stage frame 239", 239, Nothing, false},
      {"the countdown is over on stage frame 240", 240, Nothing, true},
      {"a countdown set again holds it off", 260, [](CL_GAME& g) { g.countdown = 1; }, false},
      {"not in replay playback", 260, [](CL_GAME&) { g_gameMode = kGameModePlayback; }, false},
      {"not once the player is in game over", 260,
       [](CL_GAME& g) { g.world.player.state = kPlayerGameOver; }, false},
      {"not while the game scene is not ready", 260, [](CL_GAME& g) { g.ready = 0; }, false},
      {"not during a screen fade", 260,
       [](CL_GAME&) { StartScreenFade(0, 0, 10, kit::gfx::PackColour(0, 0, 0), 0); }, false},
      {"on the frame a screen fade ends", 260,
       [](CL_GAME&) {
         g_screenFade = SCREEN_FADE{};
         g_screenFade.end = g_frameCounter + 1;  // the frame the update sees
       },
       true},
      // The step's composition counts one frame of a shake before the update looks.
      {"not while a screen shake has a frame left", 260,
       [](CL_GAME&) { g_screenShake.framesLeft = 2; }, false},
      {"on the frame a screen shake ends", 260, [](CL_GAME&) { g_screenShake.framesLeft = 1; },
       true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    GateRun run;
    ASSERT_TRUE(run.PlayTo(c.frame));
    c.before(run.Game());
    run.Run().Step(c.held);
    EXPECT_EQ(PauseStandIn::Opened(), c.passes ? 1 : 0) << "pause opened";
    if (c.passes) {
      // Over the picture of this frame, shown at once.
      EXPECT_EQ(g_snapshotRequest, 1);
      const CL_SEQUENCE_DATA1* pause = g_sceneStack.CurrentScene();
      ASSERT_NE(pause, nullptr);
      EXPECT_EQ(pause->fadeIn, 0);
      EXPECT_EQ(pause->fadeOut, 1);
    }
  }
}

TEST(PauseGate, StopHeldDownOpensOnePauseOnly) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  GateRun run;
  ASSERT_TRUE(run.PlayTo(260));
  for (int i = 0; i < 20; ++i) run.Run().Step(Button(VB_STOP));
  EXPECT_EQ(PauseStandIn::Opened(), 1);
}

TEST(LayerDimming, TheTabKeyTogglesTheDimmingOfTheOtherLayerOnceAPress) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  constexpr int kTab = 15;
  GateRun run;
  ASSERT_TRUE(run.PlayTo(260));
  const int before = g_input.config.dimOtherLayer;
  ASSERT_TRUE(before == 0 || before == 1);
  for (const int expected : {1 - before, before}) {
    kit::input::ScriptKey(kTab, true);
    for (int i = 0; i < 3; ++i) run.Run().Step(0);
    kit::input::ScriptKey(kTab, false);
    run.Run().Step(0);
    EXPECT_EQ(g_input.config.dimOtherLayer, expected) << "held for three frames: one toggle";
  }
}

TEST(ReplayLeave, AnyKeyLeavesAPlaybackFromStageFrame240OnceTheCountdownIsOver) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  // The game-mode byte is read afresh by the check; the game itself was recorded as it went.
  const auto playback = [](CL_GAME&) { g_gameMode = kGameModePlayback; };
  const GateCase cases[] = {
      {"not on stage frame 239 even with the countdown over", 239,
       [](CL_GAME& g) {
         g_gameMode = kGameModePlayback;
         g.countdown = 0;
       },
       false, Button(VB_SHOT)},
      {"from stage frame 240", 240, playback, true, Button(VB_SHOT)},
      {"not while a countdown set again runs", 260,
       [](CL_GAME& g) {
         g_gameMode = kGameModePlayback;
         g.countdown = 1;
       },
       false, Button(VB_SHOT)},
      {"a key leaves only a playback", 260, Nothing, false, Button(VB_SHOT)},
      {"not without a key", 260, playback, false, 0},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    GateRun run;
    ASSERT_TRUE(run.PlayTo(c.frame));
    c.before(run.Game());
    run.Run().Step(c.held);
    EXPECT_EQ(g_screenFade.blocking, c.passes ? 1 : 0) << "the fade to the title";
    if (c.passes) {
      EXPECT_FALSE(g_bgmState.playing) << "the music stops";
      bool ended = false;
      for (int i = 0; i < 400 && !ended; ++i) ended = !run.Run().Step(0);
      EXPECT_TRUE(ended) << "back to the title";
    } else {
      for (int i = 0; i < 5; ++i) run.Run().Step(0);
      EXPECT_NE(run.Run().Game(), nullptr) << "the game goes on";
      EXPECT_TRUE(run.Run().GameUpdated());
    }
  }
}

// Starts a game and steps with `held` until it has run the updates that see the first `frames`
// stage frames of its first stage, noting the shot counter each of them left for the game to read.
::testing::AssertionResult ShotReadOnStageFrames(HeadlessGame& run, const GameStart& start,
                                                 HeldButtons held, int frames,
                                                 std::vector<int>* read) {
  if (!run.Start(start)) return ::testing::AssertionFailure() << "no start";
  while (static_cast<int>(read->size()) < frames) {
    const CL_GAME* game = run.Game();
    const int seen = game != nullptr ? game->frameCounter : -1;
    if (run.ShellFrames() > 2000) return ::testing::AssertionFailure() << "the stage never ran";
    if (!run.Step(held)) return ::testing::AssertionFailure() << "the program ended";
    if (!run.GameUpdated()) continue;
    if (seen != static_cast<int>(read->size()) || run.Game()->stageIndex != 0) {
      return ::testing::AssertionFailure()
             << "update " << read->size() << " saw stage frame " << seen;
    }
    read->push_back(g_input.vb[VB_SHOT]);
  }
  return ::testing::AssertionSuccess();
}

constexpr HeldButtons kShotAndLeft = Button(VB_SHOT) | Button(VB_LEFT);

// Keys held from before the stage starts: its first five frames record no buttons, and the game
// reads none; the sixth records the keys and the game reads them as a new press.
TEST(ButtonlessFrames, TheFirstFiveFramesOfAStageRecordNoButtonsThoughKeysAreHeld) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  HeadlessGame run(VXO_DEFAULT_RUN_DIR);
  std::vector<int> read;
  ASSERT_TRUE(ShotReadOnStageFrames(run, {.stage = 0}, kShotAndLeft, 7, &read));
  EXPECT_EQ(read, (std::vector<int>{0, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(run.Game()->replay.stages[0].input,
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0, kShotAndLeft, kShotAndLeft}));
}

// A record with buttons in a stage's first five frames (a recording never has them there): the
// game lets go of the counters on each of those frames before the record steps them, so it reads
// every one as a first press and counts on only from the sixth frame.
TEST(ButtonlessFrames, PlaybackCountsRecordedButtonsOnlyFromTheSixthFrameOfAStage) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  constexpr int kSlot = 3;
  HeadlessGame run(VXO_DEFAULT_RUN_DIR);
  REPLAY_DATA record;
  record.stages[0].input.assign(8, kShotAndLeft);
  record.stages[0].frameCount = 8;
  ASSERT_TRUE(SaveReplayFile(record, kSlot));
  std::vector<int> read;
  ASSERT_TRUE(ShotReadOnStageFrames(
      run, {.stage = 0, .mode = kGameModePlayback, .replaySlot = kSlot}, 0, 7, &read));
  EXPECT_EQ(read, (std::vector<int>{1, 1, 1, 1, 1, 2, 3}));
}

}  // namespace
}  // namespace replay_check
