// A whole stage played headless through the real entry by the automatic pilot (shooting, dodging,
// slow flight, layer switches) with autoshot and a pause added, recorded, and played back: both
// runs must agree on every frame's digest. A committed recording is played back against its
// checkpoints, so a change that alters the game's course fails even when record and playback agree.
//
// After a deliberate change to the game's course, write the recording and its checkpoints anew:
//   cd build && VXO_UPDATE_GOLDEN=1 ctest -R StageReplay
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "autoplay/headless_game.h"
#include "autoplay/pilot.h"
#include "autoplay/play_digest.h"
#include "game/screen/game.h"
#include "shell/codec/replay_record.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/tables/csv_table.h"
#include "tests/game_replay/checkpoints.h"

namespace replay_check {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A stage with both its bosses fought to their time limits stays well below this.
constexpr int kShellFrameLimit = 40000;
constexpr int kPauseAt = 1600;
constexpr int kPauseFrames = 45;
constexpr int kReplaySlot = 3;

const fs::path kRecordingsDir = VXO_RECORDINGS_DIR;
const fs::path kStageReplay = kRecordingsDir / "stage0.dat";
const fs::path kStageCheckpoints = kRecordingsDir / "stage0.checkpoints";

// The pad for game update n (counted from 1): the automatic pilot flies the stage (it dodges,
// shoots, flies slow and switches layers as it sees fit), and a few presses are added to it:
// autoshot on and off once, and the pause once. In the pause the player lets go of everything
// and presses autoshot, still held for a few frames after it: the game must see that press when
// it resumes, as the replay will.
std::function<HeldButtons(int, bool)> PilotPad() {
  auto pilot = std::make_shared<autoplay::Pilot>();
  return [pilot](int n, bool paused) -> HeldButtons {
    if (paused) return Button(VB_AUTOSHOT);
    if (n > kPauseAt && n <= kPauseAt + 10) return Button(VB_AUTOSHOT) | Button(VB_SHOT);
    HeldButtons held = g_game != nullptr ? pilot->Choose(g_game->world) : Button(VB_SHOT);
    if (n == 2000 || n == 2300) held |= Button(VB_AUTOSHOT);
    if (n == kPauseAt) held |= Button(VB_STOP);
    return held;
  };
}

struct PlayedStage {
  std::vector<FrameDigest> digests;
  Bytes replay;          // the game's replay record as a file, once the stage has ended
  int endStage = -1;     // the stage index when the run stopped
  int resultStart = -1;  // the world timer on the update the result screen started
  int layerSwitches = 0;
  int volleys = 0;
  int maxItems = 0;
};

// Plays the start stage until its result has ended (the game moved on to the next stage or
// closed). replayFile, when given, is put in the start's replay slot first.
// pad(n, paused): the buttons held before game update n; paused while a scene lies over the game.
PlayedStage PlayStage(const GameStart& start, const std::function<HeldButtons(int, bool)>& pad,
                      const Bytes* replayFile = nullptr) {
  PlayedStage played;
  HeadlessGame run(VXO_DEFAULT_RUN_DIR);
  if (replayFile != nullptr) {
    std::ofstream(ReplayFilePath(start.replaySlot), std::ios::binary)
        .write(reinterpret_cast<const char*>(replayFile->data()),
               static_cast<std::streamsize>(replayFile->size()));
  }
  if (!run.Start(start)) return played;
  int lastLayer = 0;
  while (run.ShellFrames() < kShellFrameLimit) {
    const CL_GAME* before = run.Game();
    const bool paused = before != nullptr && before->active == 0;
    const bool going = run.Step(pad(run.GameUpdates() + 1, paused));
    CL_GAME* game = run.Game();
    if (run.GameUpdated() && game != nullptr) {
      // The pilot flies the whole stage, both bosses fought to their ends, on its own lives.
      if (game->world.player.hitPoints <= 0) break;
      played.digests.push_back(TakeDigest(*game, run.GameUpdates()));
      const CL_PLAYER& player = game->world.player;
      if (player.layer != lastLayer) ++played.layerSwitches;
      lastLayer = player.layer;
      if (game->resultRunning == 1 && played.resultStart < 0) {
        played.resultStart = game->world.stageTimer;
      }
      int items = 0;
      for (const CL_ITEM& item : game->world.items.objects) items += item.active;
      played.maxItems = std::max(played.maxItems, items);
    }
    if (game != nullptr) played.endStage = game->stageIndex;
    if (!going || (game == nullptr && played.endStage >= 0) ||
        (game != nullptr && game->stageIndex != start.stage)) {
      if (game != nullptr) played.replay = replay_record::Encode(SCORE_ENTRY{}, game->replay);
      break;
    }
  }
  played.volleys = g_volleyCount;
  return played;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HasDataSet() {
  return HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData();
}

const GameStart kRecord{0, kGameModeNormal, 0};
const GameStart kPlayback{0, kGameModePlayback, kReplaySlot};

HeldButtons NoButtons(int, bool) {
  return 0;
}

TEST(StageReplay, AStagePlaysFromItsStartToItsResultAndItsReplayRepeatsItFrameForFrame) {
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  PauseStandIn::Install(kPauseFrames);
  const PlayedStage recorded = PlayStage(kRecord, PilotPad());
  PauseStandIn::Uninstall();

  // The whole stage: the countdown, the rows, the boss frames passed, the result screen, and the
  // move to the next stage.
  ASSERT_EQ(recorded.endStage, 1);
  EXPECT_EQ(recorded.resultStart, g_loadStage.Header().bossFrame + 120 + 1);
  EXPECT_EQ(PauseStandIn::Opened(), 1);
  EXPECT_GT(recorded.layerSwitches, 4);
  EXPECT_GT(recorded.volleys, 500);
  EXPECT_GT(recorded.maxItems, 0) << "enemies were shot down and dropped items";

  const PlayedStage played = PlayStage(kPlayback, NoButtons, &recorded.replay);
  ASSERT_EQ(played.endStage, 1);
  const auto difference = FirstDifference(recorded.digests, played.digests);
  EXPECT_FALSE(difference.has_value()) << *difference;
  EXPECT_EQ(played.replay, recorded.replay) << "playback keeps the record it plays";
}

TEST(StageReplay, APracticeStageEndsAfterItsResultWithTheScoreAndLivesUntouched) {
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  // The last stage: its rows also turn an enemy into the mid-boss and throw rocks.
  HeadlessGame run(VXO_DEFAULT_RUN_DIR);
  ASSERT_TRUE(run.Start({3, kGameModePractice, 0}));
  int lastStep = -1;
  double livesAtResult = -1;
  int score = -1;
  double lives = -1;
  bool livesRaised = false;
  while (run.Step(0) && run.ShellFrames() < kShellFrameLimit) {
    const CL_GAME* game = run.Game();
    if (game == nullptr || !run.GameUpdated()) continue;
    // The enemies and the bosses fire at a ship that never moves: lives enough to sit through
    // the stage, up to its result.
    if (!livesRaised || game->resultRunning == 0) {
      g_game->world.player.hitPoints = 99;
      livesRaised = true;
    }
    if (game->resultRunning == 1 && livesAtResult < 0) livesAtResult = game->world.player.hitPoints;
    lastStep = game->resultStep;
    score = game->world.player.score;
    lives = game->world.player.hitPoints;
    EXPECT_EQ(game->stageIndex, 3);
  }
  EXPECT_LT(run.ShellFrames(), kShellFrameLimit) << "the program ended: back to the title";
  EXPECT_EQ(lastStep, 8) << "the result screen ran to its end";
  EXPECT_EQ(score, 0);
  EXPECT_GT(livesAtResult, 0);
  EXPECT_EQ(lives, livesAtResult) << "no extra lives in practice";
  ASSERT_EQ(g_game, nullptr);
}

TEST(StageReplay, TheCommittedRecordingMeetsItsCheckpoints) {
  if (!HasDataSet()) GTEST_SKIP() << "no generated data set in the run folder";
  if (UpdatingRecordings()) {
    PauseStandIn::Install(kPauseFrames);
    const PlayedStage recorded = PlayStage(kRecord, PilotPad());
    PauseStandIn::Uninstall();
    ASSERT_EQ(recorded.endStage, 1);
    fs::create_directories(kRecordingsDir);
    std::ofstream(kStageReplay, std::ios::binary)
        .write(reinterpret_cast<const char*>(recorded.replay.data()),
               static_cast<std::streamsize>(recorded.replay.size()));
  }
  const Bytes replay = ReadBytes(kStageReplay);
  ASSERT_FALSE(replay.empty()) << kStageReplay << " is missing: write it with VXO_UPDATE_GOLDEN=1";
  const PlayedStage played = PlayStage(kPlayback, NoButtons, &replay);
  ASSERT_EQ(played.endStage, 1);
  const std::vector<FrameDigest> checkpoints = SelectCheckpoints(played.digests);
  if (UpdatingRecordings()) {
    ASSERT_TRUE(WriteCheckpointFile(kStageCheckpoints.string(), checkpoints,
                                    "Stage 0 played back from stage0.dat, every " +
                                        std::to_string(kCheckpointInterval) +
                                        " game frames and the last.\nWritten by "
                                        "VXO_UPDATE_GOLDEN=1 ctest -R StageReplay"));
    return;
  }
  std::string error;
  const auto expected = ReadCheckpointFile(kStageCheckpoints.string(), &error);
  ASSERT_TRUE(expected.has_value()) << error;
  const auto difference = FirstDifference(*expected, checkpoints);
  EXPECT_FALSE(difference.has_value())
      << *difference << "\n(if the game's course changed on purpose: VXO_UPDATE_GOLDEN=1 ctest -R "
      << "StageReplay)";
}

}  // namespace
}  // namespace replay_check
