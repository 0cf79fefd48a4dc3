#pragma once
// A background under test: the kit started (null back end unless asked), the draw log on, the
// configuration at its defaults, and a stand-in game behind the background's link.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/back/back.h"
#include "game/back/back_game_link.h"
#include "kit/base/clock.h"
#include "kit/gfx.h"
#include "kit/system.h"

namespace back_test {

// The running game as the backgrounds see it; every field is the test's to set.
class FakeGame : public BACK_GAME_LINK {
 public:
  int PlayerLayer() const override { return layer; }
  int StageTimer() const override { return timer; }
  bool BossActive() const override { return bossActive; }
  int BossKind() const override { return bossKind; }
  int MidBossFrame() const override { return midBossFrame; }
  int BossFrame() const override { return bossFrame; }
  int BossMusicTrack() const override { return bossMusic; }
  double DefenseReal() const override { return defenseReal; }
  double DefenseVirtual() const override { return defenseVirtual; }
  void AddLives(int n) override { lives += n; }
  void CancelBullets() override { ++cancels; }
  void SpawnBonusText(int graph) override {
    ++bonusTexts;
    kit::gfx::DeleteImage(graph);
  }

  int layer = 0, timer = 0;
  bool bossActive = false;
  int bossKind = 0, midBossFrame = 1000, bossFrame = 3000, bossMusic = 3;
  double defenseReal = 0, defenseVirtual = 0;
  int lives = 0, cancels = 0, bonusTexts = 0;
};

class BackTest : public ::testing::Test {
 protected:
  explicit BackTest(kit::Backend backend = kit::Backend::Null) : backend_(backend) {}
  void SetUp() override;
  void TearDown() override;

  // A background made and initialised at a graphics quality.
  std::unique_ptr<CL_BACK> Make(int stage, int quality = 0);
  // Runs it n frames, the game's timer advancing by one each frame when advanceTimer is set.
  void RunFrames(CL_BACK& back, int n, bool advanceTimer = false);
  std::vector<kit::gfx::DrawRecord> TakeDrawLog();

  FakeGame game_;
  kit::clock::VirtualClock clock_;

 private:
  kit::Backend backend_;
};

}  // namespace back_test
