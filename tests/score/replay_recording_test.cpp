// Recording a game's buttons and playing them back: the recorded bytes, the lives and score kept at
// each stage start, and counters that agree frame by frame between a game and its replay.
#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/score/replay_test_support.h"
#include "tests/support/file_bytes.h"

namespace {

constexpr std::uint8_t kUp = 1 << VB_UP;
constexpr std::uint8_t kLeft = 1 << VB_LEFT;
constexpr std::uint8_t kShot = 1 << VB_SHOT;
constexpr std::uint8_t kSlow = 1 << VB_SLOW;

TEST_F(ReplayTest, RecordsButtonsZeroToSevenAsBits) {
  REPLAY_DATA record;
  BeginReplay(record);
  g_input.vb = {0, 0, 0, 0, 3, -1, 1, 0, 1};  // SHOT held, LOGIN released, SLOW pressed, STOP
  StepReplayFrame(record);
  EXPECT_EQ(record.stages[0].input, std::vector<std::uint8_t>{0x50});
  EXPECT_EQ(record.frameIndex, 1);
  EXPECT_EQ(g_input.vb[VB_STOP], 1);  // not recorded, not touched
}

// A game started at stage 1 that ends in stage 2 (indices 0 and 1).
TEST_F(ReplayTest, GameOverInTheSecondStageLeavesTheOthersUnplayed) {
  REPLAY_DATA record;
  const std::array<std::int32_t, 4> seeds = {record.stages[0].seed, record.stages[1].seed,
                                             record.stages[2].seed, record.stages[3].seed};
  BeginReplay(record);
  for (int f = 0; f < 7; ++f) GameFrame(record);
  lives_ = 8.75;
  score_ = 5000;
  NextStage(record);
  for (int f = 0; f < 4; ++f) GameFrame(record);
  // The game over stores the running stage's frame count and fills the result.
  record.stages[record.currentStage].frameCount = record.frameIndex;
  FillScoreEntry(g_scoreTable, score_, record.currentStage - 1);
  ASSERT_TRUE(SaveReplayFile(record, 0));

  const std::vector<std::uint8_t> file = vxo::test::ReadFileBytes("replay/0.dat");
  ASSERT_EQ(file.size(), 104u + 7 + 4);
  REPLAY_DATA loaded;
  ASSERT_TRUE(LoadReplayFile(loaded, 0));
  EXPECT_EQ(loaded.header.stage, 0);
  EXPECT_EQ(loaded.header.score, 5000);
  const std::array<std::array<std::int32_t, 3>, 4> blocks = {
      {{7, 10, 0}, {4, 8, 5000}, {0, 10, 0}, {0, 10, 0}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded.stages[i].seed, seeds[i]) << i;
    EXPECT_EQ(loaded.stages[i].frameCount, blocks[i][0]) << i;
    EXPECT_EQ(loaded.stages[i].lives, blocks[i][1]) << i;
    EXPECT_EQ(loaded.stages[i].score, blocks[i][2]) << i;
  }
}

// What happens in one step of the script.
struct Step {
  enum Kind { kGame, kPaused, kNextStage } kind;
  std::uint8_t held;
  int frames;
};

// Held buttons across the first five frames of a stage, a pause with buttons released and pressed
// again while the game stands still, and a stage change with a button held.
const std::vector<Step> kScript = {
    {Step::kGame, kShot, 3},
    {Step::kGame, kShot | kUp, 9},
    {Step::kGame, kShot, 3},
    {Step::kPaused, 0, 4},
    {Step::kPaused, kShot | kLeft, 30},
    {Step::kGame, kShot | kLeft, 6},
    {Step::kGame, 0, 2},
    {Step::kGame, kShot | kSlow, 4},
    {Step::kNextStage, kShot, 1},
    {Step::kGame, kShot, 8},
    {Step::kGame, kUp, 1},
    {Step::kGame, 0, 3},
};

TEST_F(ReplayTest, PlaybackSeesTheCountersTheRecordedGameSaw) {
  REPLAY_DATA recording;
  BeginReplay(recording);
  std::vector<std::array<int, 8>> recorded;
  std::array<int, 8> beforePause{}, afterPause{};
  bool paused = false;
  for (const Step& step : kScript) {
    for (int f = 0; f < step.frames; ++f) {
      ShellFrame(step.held);
      if (step.kind == Step::kGame) {
        recorded.push_back(GameFrame(recording));
        if (paused) afterPause = recorded.back();
        paused = false;
      } else if (step.kind == Step::kPaused) {
        if (!paused) beforePause = recorded.back();
        paused = true;
      } else {
        NextStage(recording);
      }
    }
  }
  // SHOT was held on both sides of the pause: the game sees it go on counting from where it was,
  // as the replay will, not from the press made during the pause.
  EXPECT_EQ(afterPause[VB_SHOT], beforePause[VB_SHOT] + 1);
  EXPECT_EQ(afterPause[VB_LEFT], 1);

  recording.stages[recording.currentStage].frameCount = recording.frameIndex;
  ASSERT_TRUE(SaveReplayFile(recording, 6));

  g_gameMode = kGameModePlayback;
  g_replaySlot = 6;
  stageFrame_ = 0;
  REPLAY_DATA playback;
  BeginReplay(playback);
  std::size_t frame = 0;
  for (const Step& step : kScript) {
    if (step.kind == Step::kPaused) continue;  // a replay cannot be paused
    for (int f = 0; f < step.frames; ++f) {
      ShellFrame(static_cast<std::uint8_t>(~step.held));  // the keys are ignored in playback
      if (step.kind == Step::kNextStage) {
        NextStage(playback);
        continue;
      }
      ASSERT_LT(frame, recorded.size());
      EXPECT_EQ(GameFrame(playback), recorded[frame]) << "frame " << frame;
      ++frame;
    }
  }
  EXPECT_EQ(frame, recorded.size());
}

TEST_F(ReplayTest, PlaybackTakesOverButtonsAndRestoresLivesAndScore) {
  REPLAY_DATA saved;
  saved.stages[2].input = {kShot, kShot, kLeft};
  saved.stages[2].frameCount = 3;
  saved.stages[2].lives = 6;
  saved.stages[2].score = 700;
  saved.stages[3].lives = 2;
  saved.stages[3].score = 900;
  ASSERT_TRUE(SaveReplayFile(saved, 1));

  g_gameMode = kGameModePlayback;
  g_replaySlot = 1;
  g_startStage = 2;
  REPLAY_DATA record;
  BeginReplay(record);
  EXPECT_EQ(record.playback, 1);
  EXPECT_EQ(record.currentStage, 2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g_input.vbEnabled[i], 0) << i;
  EXPECT_EQ(g_input.vbEnabled[VB_STOP], 1);
  EXPECT_EQ(lives_, 6);
  EXPECT_EQ(score_, 700);

  // Past the last recorded frame the last byte repeats.
  stageFrame_ = 5;
  std::vector<int> shot, left;
  for (int f = 0; f < 5; ++f) {
    const std::array<int, 8> seen = GameFrame(record);
    shot.push_back(seen[VB_SHOT]);
    left.push_back(seen[VB_LEFT]);
  }
  EXPECT_EQ(shot, std::vector<int>({1, 2, -1, 0, 0}));
  EXPECT_EQ(left, std::vector<int>({0, 0, 1, 2, 3}));

  NextStage(record);
  EXPECT_EQ(lives_, 2);
  EXPECT_EQ(score_, 900);
  EXPECT_EQ(record.frameIndex, 0);
}

TEST_F(ReplayTest, StageWithoutFramesOrFilePlaysNoButtons) {
  g_gameMode = kGameModePlayback;
  g_replaySlot = 9;  // no such file: the new record's stages hold no frames
  REPLAY_DATA record;
  BeginReplay(record);
  stageFrame_ = 5;
  g_input.vb[VB_SHOT] = 4;  // held when playback began
  std::vector<int> shot;
  for (int f = 0; f < 4; ++f) shot.push_back(GameFrame(record)[VB_SHOT]);
  EXPECT_EQ(shot, std::vector<int>({-1, 0, 0, 0}));
  EXPECT_EQ(record.frameIndex, 0);

  // After the last stage nothing is played or recorded.
  record.currentStage = 4;
  GameFrame(record);
  record.playback = 0;
  g_input.vb[VB_SHOT] = 1;
  GameFrame(record);
  for (const REPLAY_STAGE& stage : record.stages) EXPECT_TRUE(stage.input.empty());
}

TEST_F(ReplayTest, RecordingKeepsWholeLivesAtEachStageStart) {
  REPLAY_DATA record;
  BeginReplay(record);
  for (const double lives : {12.9, 0.5, 1e300}) {
    lives_ = lives;
    score_ += 1000;
    NextStage(record);
  }
  EXPECT_EQ(record.stages[1].lives, 12);
  EXPECT_EQ(record.stages[2].lives, 0);
  EXPECT_EQ(record.stages[3].lives, INT32_MAX);
  EXPECT_EQ(record.stages[3].score, 3000);
  NextStage(record);  // after the last stage: nothing more is stored
  EXPECT_EQ(record.currentStage, 4);
  EXPECT_EQ(record.stages[3].frameCount, 0);
}

}  // namespace
