#pragma once
// A world with a host that records what the game screen would show, boss tables written on the
// fly, and a boss that can be run frame by frame to a pattern frame.
#include <string>
#include <vector>

#include "game/boss/boss.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {

// What the world asks of the game screen, kept for the tests to read.
class RecordingHost final : public WorldHost {
 public:
  void SetWarningFlash() override { warningFlashes.push_back(frame); }
  void ShowOverlay(const SCENE_OVERLAY& overlay) override {
    overlays.push_back(overlay);
    overlayFrames.push_back(frame);
  }
  void StartResult() override { resultStarts.push_back(frame); }
  int StageIndex() const override { return 0; }
  void SetPauseCountdown(int) override {}
  void SetBackgroundPhase(int) override {}
  void ShakeBackground(double, double, double) override {}

  int frame = 0;  // set by the test before each world frame
  std::vector<int> warningFlashes;
  std::vector<SCENE_OVERLAY> overlays;
  std::vector<int> overlayFrames;
  std::vector<int> resultStarts;
};

class BossTest : public PlayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CL_BOSS& Boss() { return World().boss; }
  // Spawns a boss from a table written as "data/csv/boss/<number>.csv" in a folder of its own
  // (header line, then one line per phase). Returns what Spawn returned.
  bool SpawnTable(int kind, const std::string& header, const std::string& rows, int number = 90);
  // A stage table with the given header (mid-boss frame, its table, boss frame, its table, stage
  // track, boss track) and rows.
  void LoadStage(const std::string& header, const std::string& rows = "");
  // World frames until the boss's next pattern frame is due (it is not moving), at most limit.
  void RunToPatternStart(int limit = 400);
  // One world frame with the sound requests cleared first.
  void FrameClearingSounds();
  static bool SoundRequested(int index);

  RecordingHost host_;
};

// Text drawn in a bitmap font on one line (its glyphs in order of x), read back from the draw log.
std::string TextOnLine(int font, int y);

}  // namespace game_test
