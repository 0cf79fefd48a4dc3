// The whole game played by the automatic pilot, headless through the real entry with the real
// menus: from stage 1 to the game-clear screen without a continue, giving the committed recording
// of that game, whose playback meets its checkpoints; and the title's demo as the build recorded
// it into the run folder, played back frame for frame against the pilot's run.
//
// When the levels or the game's course change on purpose, take the recording and its checkpoints
// again with the pilot:
//   cd build && VXO_UPDATE_GOLDEN=1 ctest -R 'Playthrough.TheCommittedGame'
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "autoplay/pilot_game.h"
#include "front/front_scenes.h"
#include "front/ingame/ingame_menus.h"
#include "game/screen/game.h"
#include "shell/codec/replay_record.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/scenes/scene.h"
#include "tests/game_replay/checkpoints.h"

namespace replay_check {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using autoplay::PilotGame;
using autoplay::StageStats;

// Four stages with every boss fought to its time limit stay well below this.
constexpr int kShellFrameLimit = 4 * 30000;
constexpr int kDemoStages = 2;
constexpr int kReplaySlot = 5;
// The game-clear screen records the result on its frame 240, then asks "SAVE REPLAY ?".
constexpr int kGameClearFrames = 600;
constexpr int kGameCheckpointInterval = 2500;

const fs::path kRecordingsDir = VXO_RECORDINGS_DIR;
const fs::path kGameReplay = kRecordingsDir / "game.dat";
const fs::path kGameCheckpoints = kRecordingsDir / "game.checkpoints";
constexpr const char* kRetake =
    "(if the game's course changed on purpose: VXO_UPDATE_GOLDEN=1 ctest -R "
    "Playthrough.TheCommittedGame)";

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path RunDir() {
  const char* env = std::getenv("VXO_RUN_DIR");
  return env != nullptr && *env != '\0' ? fs::path(env) : fs::path(VXO_DEFAULT_RUN_DIR);
}

bool HasDataSet() {
  return HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData();
}

void Report(const std::vector<StageStats>& stages) {
  for (const StageStats& s : stages) {
    std::cout << "stage " << s.stage + 1 << ": " << s.frames << " frames, lives " << s.livesAtStart
              << " at its start, " << s.livesLost << " lost, boss phases " << s.phasesWon
              << " won / " << s.phasesTimedOut << " timed out, " << s.layerSwitches
              << " layer switches\n";
  }
}

TEST(Playthrough, ThePilotClearsTheGameWithoutAContinueAndPlaysTheCommittedGame) {
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  Bytes file;
  std::vector<FrameDigest> recorded;
  {
    PilotGame game(VXO_DEFAULT_RUN_DIR);
    game.Run().AlsoRegister(RegisterFrontScenes);
    ASSERT_TRUE(game.Start());
    const bool cleared = game.PlayUntilStage(kStageCount, kShellFrameLimit);
    Report(game.Stages());
    ASSERT_FALSE(game.LivesRanOut()) << "the pilot lost all its lives";
    ASSERT_TRUE(cleared) << "the pilot did not clear the four stages in time";
    ASSERT_EQ(game.Stages().size(), 4u);
    EXPECT_EQ(game.Game()->world.player.continuesUsed, 0);
    recorded = game.Digests();
    // Made before the game-clear screen has stored the last stage's frame count, the file holds
    // it all the same (the committed recording is made that way, without the menus).
    const Bytes beforeClear = game.ReplayFile(kStageCount);

    // The game-clear screen, then (no continue was used) the question to save the replay.
    bool gameClearShown = false;
    bool questionShown = false;
    for (int i = 0; i < kGameClearFrames && !questionShown; ++i) {
      ASSERT_TRUE(game.Step());
      const CL_SEQUENCE_DATA1* scene = g_sceneStack.CurrentScene();
      gameClearShown = gameClearShown || dynamic_cast<const CL_MENU_GAMECLEAR*>(scene) != nullptr;
      questionShown = dynamic_cast<const CL_MENU_REPLAY*>(scene) != nullptr;
    }
    EXPECT_TRUE(gameClearShown);
    EXPECT_TRUE(questionShown) << "the game can be saved: no continue was used";
    ASSERT_EQ(game.Game()->replay.stages[3].frameCount, game.Stages()[3].frames)
        << "the game-clear screen stored the last stage's frames";
    file = game.ReplayFile(kStageCount);
    EXPECT_EQ(beforeClear, file);
  }

  REPLAY_DATA decoded;
  ASSERT_TRUE(replay_record::Decode(file, decoded));
  for (int stage = 0; stage < kStageCount; ++stage) {
    EXPECT_GT(decoded.stages[static_cast<std::size_t>(stage)].frameCount, 0) << stage;
  }
  // The pilot's game is the committed one, whose playback the next test checks: the same file,
  // and the same state at every checkpoint the playback met (the last one lies where the playback
  // closes the game instead of showing the game-clear screen).
  EXPECT_EQ(file, ReadBytes(kGameReplay)) << kRetake;
  std::string error;
  const auto expected = ReadCheckpointFile(kGameCheckpoints.string(), &error);
  ASSERT_TRUE(expected.has_value()) << error;
  std::vector<FrameDigest> expectedMet, live;
  for (const FrameDigest& checkpoint : *expected) {
    if (checkpoint.frame < 1 || checkpoint.frame >= static_cast<int>(recorded.size())) continue;
    expectedMet.push_back(checkpoint);
    live.push_back(recorded[static_cast<std::size_t>(checkpoint.frame - 1)]);
  }
  EXPECT_GE(expectedMet.size() + 2, expected->size());
  const auto difference = FirstDifference(expectedMet, live);
  EXPECT_FALSE(difference.has_value()) << *difference << "\n" << kRetake;
}

TEST(Playthrough, TheCommittedGameMeetsItsCheckpoints) {
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  if (UpdatingRecordings()) {
    PilotGame game(VXO_DEFAULT_RUN_DIR);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.PlayUntilStage(kStageCount, kShellFrameLimit));
    const Bytes file = game.ReplayFile(kStageCount);
    fs::create_directories(kRecordingsDir);
    std::ofstream(kGameReplay, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }
  const Bytes replay = ReadBytes(kGameReplay);
  ASSERT_FALSE(replay.empty()) << kGameReplay << " is missing: write it with VXO_UPDATE_GOLDEN=1";
  const autoplay::Playback played =
      autoplay::PlayBack(VXO_DEFAULT_RUN_DIR, replay, kReplaySlot, kShellFrameLimit);
  ASSERT_TRUE(played.ended);
  ASSERT_EQ(played.lastStage, kStageCount) << "the recording plays through all four stages";
  const std::vector<FrameDigest> checkpoints =
      SelectCheckpoints(played.digests, kGameCheckpointInterval);
  if (UpdatingRecordings()) {
    ASSERT_TRUE(WriteCheckpointFile(
        kGameCheckpoints.string(), checkpoints,
        "The whole game played back from game.dat (recorded by the pilot), every " +
            std::to_string(kGameCheckpointInterval) +
            " game frames and the last.\nWritten by VXO_UPDATE_GOLDEN=1 ctest -R "
            "Playthrough.TheCommittedGame"));
    return;
  }
  std::string error;
  const auto expected = ReadCheckpointFile(kGameCheckpoints.string(), &error);
  ASSERT_TRUE(expected.has_value()) << error;
  const auto difference = FirstDifference(*expected, checkpoints);
  EXPECT_FALSE(difference.has_value()) << *difference << "\n" << kRetake;
}

TEST(Demo, TheRunFoldersDemoDecodesWithFramesInItsTwoStages) {
  const Bytes file = ReadBytes(RunDir() / "replay" / "demo.dat");
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  ASSERT_FALSE(file.empty()) << "the data set target records replay/demo.dat";
  REPLAY_DATA decoded;
  ASSERT_TRUE(replay_record::Decode(file, decoded));
  EXPECT_GT(decoded.stages[0].frameCount, 0);
  EXPECT_GT(decoded.stages[1].frameCount, 0);
  EXPECT_EQ(decoded.stages[2].frameCount, 0) << "the demo plays two stages";
  EXPECT_EQ(decoded.stages[3].frameCount, 0);
}

TEST(Demo, TheDemoIsThePilotsGameAndPlaysBackFrameForFrame) {
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  const Bytes demo = ReadBytes(RunDir() / "replay" / "demo.dat");
  ASSERT_FALSE(demo.empty());
  std::vector<FrameDigest> recorded;
  Bytes file;
  {
    PilotGame game(VXO_DEFAULT_RUN_DIR);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.PlayUntilStage(kDemoStages, kShellFrameLimit));
    recorded = game.Digests();
    file = game.ReplayFile(kDemoStages);
  }
  EXPECT_EQ(file, demo) << "the same data set and game give the same demo";

  const autoplay::Playback played =
      autoplay::PlayBack(VXO_DEFAULT_RUN_DIR, demo, kDemoReplaySlot, kShellFrameLimit);
  ASSERT_TRUE(played.ended) << "the demo returns to the title";
  EXPECT_EQ(played.lastStage, kDemoStages) << "after the result of its second stage";
  ASSERT_GE(played.digests.size() + 1, recorded.size());
  const auto difference = autoplay::PlaybackDifference(recorded, played.digests);
  EXPECT_FALSE(difference.has_value()) << *difference;

  // One frame's buttons changed in the file: the comparison that makes the build refuse a demo
  // names the first frame that differs.
  REPLAY_DATA decoded;
  ASSERT_TRUE(replay_record::Decode(demo, decoded));
  const std::size_t frame = static_cast<std::size_t>(decoded.stages[0].frameCount) / 2;
  Bytes changed = demo;
  changed[replay_record::kFixedSize - 3 * replay_record::kStageHeaderSize + frame] ^=
      static_cast<std::uint8_t>(Button(VB_LEFT) | Button(VB_RIGHT) | Button(VB_UP));
  // The game's group opens within a few hundred shell frames: this sees the changed frame.
  const autoplay::Playback desynced = autoplay::PlayBack(
      VXO_DEFAULT_RUN_DIR, changed, kDemoReplaySlot, static_cast<int>(frame) + 1000);
  const auto desync = autoplay::PlaybackDifference(recorded, desynced.digests);
  ASSERT_TRUE(desync.has_value());
  EXPECT_NE(desync->find("frame " + std::to_string(frame + 1) + ":"), std::string::npos) << *desync;
}

}  // namespace
}  // namespace replay_check
