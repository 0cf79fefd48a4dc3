#pragma once
// The state a replay test starts from: a scratch working directory, a score table, an input record
// with the default keys, a plain game from stage 0 and a player the recorder can see.
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "kit/base/random.h"
#include "shell/saved/game_mode.h"
#include "shell/loop/input.h"
#include "shell/saved/replay.h"
#include "shell/saved/score.h"
#include "tests/support/temp_dir.h"

// Keys of buttons 0-8: up, left, right, down, Z, X, left Shift, left Ctrl, Esc.
constexpr std::array<int, kVirtualButtons> kButtonKeys = {200, 203, 205, 208, 44, 45, 42, 29, 1};

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitScoreTable();
    g_input = INPUT_STATE{};
    for (int i = 0; i < kVirtualButtons; ++i) {
      g_input.vbEnabled[i] = 1;
      g_input.vbKey[i] = kButtonKeys[i];
      g_input.vbPadBit[i] = i;
    }
    g_startStage = 0;
    g_gameMode = kGameModeNormal;
    g_replaySlot = 0;
    g_replayPlayer = {&lives_, &score_};
    kit::rng::SeedGame(0);
  }
  void TearDown() override { g_replayPlayer = {}; }

  // One shell frame: the keys of buttons 0-7 held as in the byte, then the virtual buttons.
  static void ShellFrame(std::uint8_t held) {
    for (int i = 0; i < replay_record::kRecordedButtons; ++i) {
      StepButtonCounter(g_input.keys[kButtonKeys[i]], (held >> i) & 1u);
    }
    UpdateVirtualButtons();
  }

  // One game-screen frame as far as buttons go: zeroed during a stage's first five frames, then
  // recorded or played back. Returns the counters the game reads.
  std::array<int, 8> GameFrame(REPLAY_DATA& record) {
    if (stageFrame_ < 5) g_input.vb.fill(0);
    StepReplayFrame(record);
    ++stageFrame_;
    std::array<int, 8> seen{};
    std::copy_n(g_input.vb.begin(), 8, seen.begin());
    return seen;
  }

  void NextStage(REPLAY_DATA& record) {
    NextReplayStage(record);
    stageFrame_ = 0;
  }

  vxo::test::TempDir scratch_{vxo::test::TempDir::kEnter};
  double lives_ = 10;
  int score_ = 0;
  int stageFrame_ = 0;
};
