// The stage's end: TOTAL POINT, extra lives and the result screen's steps.
#include <climits>

#include "game/screen/game.h"
#include "shell/loop/input.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

// The first two arguments are added before the product: (100 + 20) * 80 * 90. Truncation comes
// only at the end, so 33.333 * 33.333 gives 1111, and results above INT_MAX, such as 300000 * 100
// * 100, give INT_MAX.
TEST(StageEnd, TotalPointTruncatesOnceAfterTheProductAndClampsInSixtyFourBits) {
  EXPECT_EQ(CL_GAME::TotalPoint(100, 20, 80.0, 90.0), 120 * 80 * 90);
  EXPECT_EQ(CL_GAME::TotalPoint(100, 20, 80.5, 90.25), 871815);  // 871815.0 exactly
  EXPECT_EQ(CL_GAME::TotalPoint(1, 0, 33.333, 33.333), 1111);    // 1111.088889
  EXPECT_EQ(CL_GAME::TotalPoint(INT_MAX, INT_MAX, 100, 100), INT_MAX);
  EXPECT_EQ(CL_GAME::TotalPoint(300000, 0, 100, 100), INT_MAX);
}

// Lives count the thresholds 60, 70, 80, 90 and 100 that the lower rating reaches. For example, 75
// and 92.5 reach 60 and 70, giving 2, while 90 and 89.99 give 3.
TEST(StageEnd, ExtraLivesCountTheThresholdsBothRatingsReach) {
  struct Case {
    double real, virt;
    int lives;
  };
  for (const Case& c :
       {Case{75, 92.5, 2}, Case{100, 100, 5}, Case{59.99, 100, 0}, Case{60, 60, 1},
        Case{99.99, 100, 4}, Case{90, 89.99, 3}, Case{70, 70, 2}, Case{69.99, 100, 1},
        Case{80, 80, 3}, Case{79.99, 100, 2}, Case{90, 90, 4}}) {
    EXPECT_EQ(CL_GAME::ExtraLives(c.real, c.virt), c.lives) << c.real << " " << c.virt;
  }
}

// Each test gets a fresh CL_GAME, made after the shared setup and destroyed before its teardown.
class ResultTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    game_ = std::make_unique<CL_GAME>();
  }
  void TearDown() override {
    game_.reset();
    PlayTest::TearDown();
  }
  std::unique_ptr<CL_GAME> game_;
};

TEST_F(ResultTest, WithoutInputTheResultScreenRuns1170Frames) {
  CL_PLAYER& player = game_->world.player;
  // With ratings of 60 and 59.99, the mission is not complete when the screen ends.
  player.defenseReal = 60.0;
  player.defenseVirtual = 59.99;
  int frames = 0;
  // The 2000 cap stops the loop if the screen never finishes.
  while (game_->resultFinished == 0 && frames < 2000) {
    game_->UpdateResult();
    ++frames;
  }
  EXPECT_EQ(frames, 121 + 6 * 60 + 600 + 89);
  EXPECT_EQ(game_->missionComplete, 0);
}

TEST_F(ResultTest, HeldShotAdvancesEveryTenFramesButOnlyANewPressEndsTheVerdict) {
  CL_PLAYER& player = game_->world.player;
  player.defenseReal = 75.0;
  player.defenseVirtual = 92.5;
  game_->resultStep = 1;
  game_->resultFrame = 1;
  int frames = 0;
  for (; game_->resultStep < 7 && frames < 1000; ++frames) {
    StepButtonCounter(g_input.vb[VB_SHOT], true);
    game_->UpdateResult();
  }
  EXPECT_EQ(frames, 1 + 5 * 10);  // the first frame (counter 1), then every tenth (11, 21, ...)
  EXPECT_EQ(game_->missionComplete, 1);
  // However long the shot stays held, step 7 waits for a release and then a new press.
  for (int i = 0; i < 100; ++i) {
    StepButtonCounter(g_input.vb[VB_SHOT], true);
    game_->UpdateResult();
  }
  EXPECT_EQ(game_->resultStep, 7);
  StepButtonCounter(g_input.vb[VB_SHOT], false);
  game_->UpdateResult();
  StepButtonCounter(g_input.vb[VB_SHOT], false);
  game_->UpdateResult();
  StepButtonCounter(g_input.vb[VB_SHOT], true);
  game_->UpdateResult();
  EXPECT_EQ(game_->resultStep, 8);
}

}  // namespace
}  // namespace game_test
