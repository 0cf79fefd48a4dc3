// A stage's boss timeline, timed by the world's stage timer: the mid-boss at M, the warning at
// B - 180, the flashes at B - 140, B - 100, B - 60, the main boss at B, the music fade at B + 10
// and the result at B + 120; the boss music at the boss's 180th frame, for the main boss only.
#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/tables/csv_table.h"
#include "tests/game_boss/boss_fixture.h"

namespace game_test {
namespace {

class BossTimelineTest : public BossTest {};

constexpr int kMidBossFrame = 100;
constexpr int kBossFrame = 1000;

TEST_F(BossTimelineTest, TheWarningFlashesBossFadeAndResultFollowTheBossFrame) {
  // Data tables 0 (mid-boss) and 1 (main boss); boss music track 2.
  ASSERT_NO_FATAL_FAILURE(LoadStage("100,0,1000,1,1,2"));
  World().stageTimer = kBossFrame - 201;
  Frame();  // the first frame rebuilds the pools' free lists
  // A bullet and an enemy on the field are cleared by the warning.
  CL_BULLET* bullet = SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0);
  ASSERT_NE(bullet, nullptr);
  bullet->graceFrames = 100000;
  CL_ENEMY* enemy = World().enemies.Take();
  ASSERT_NE(enemy, nullptr);
  enemy->active = 1;
  enemy->hitPoints = 100;
  enemy->baseX = 100;
  enemy->baseY = 100;

  std::vector<int> alarms;
  int spawnedAt = 0;
  int bgm180At = 0;
  int bgm150At = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int t = World().stageTimer;
    host_.frame = t;
    const int fadeBefore = g_bgmState.fadeLength;
    FrameClearingSounds();
    if (SoundRequested(SE_ALARM)) alarms.push_back(t);
    if (spawnedAt == 0 && Boss().active != 0) spawnedAt = t;
    if (g_bgmState.fadeLength == 180 && fadeBefore != 180) bgm180At = t;
    if (g_bgmState.fadeLength == 150 && fadeBefore != 150) bgm150At = t;
    if (t == kBossFrame - 180) {
      EXPECT_EQ(bullet->active, 0);
      EXPECT_EQ(enemy->active, 0);
      EXPECT_EQ(g_bgmState.next, kBgmNextStop);
    }
    // The main boss leaves at once after its entry: the timer runs on from B + 1.
    if (Boss().active != 0 && Boss().lifeCounter == 5) {
      EXPECT_EQ(World().stageTimer, kBossFrame + 1);
      Boss().active = 0;
    }
  }
  EXPECT_EQ(alarms, std::vector<int>{kBossFrame - 180});
  const std::vector<int> flashes = {kBossFrame - 180, kBossFrame - 140, kBossFrame - 100,
                                    kBossFrame - 60};
  EXPECT_EQ(host_.warningFlashes, flashes);
  EXPECT_EQ(spawnedAt, kBossFrame);
  ASSERT_EQ(host_.overlayFrames, std::vector<int>{kBossFrame});  // the boss's red flash
  EXPECT_EQ(bgm180At, kBossFrame - 180);
  EXPECT_EQ(bgm150At, kBossFrame + 10);
  EXPECT_EQ(host_.resultStarts, std::vector<int>{kBossFrame + 120});
}

TEST_F(BossTimelineTest, TheMidBossHoldsTheTimerWhileItLives) {
  ASSERT_NO_FATAL_FAILURE(LoadStage("100,0,1000,1,1,2"));
  World().stageTimer = kMidBossFrame - 1;
  Frame();
  EXPECT_EQ(Boss().active, 0);
  Frame();
  EXPECT_EQ(Boss().active, 1);
  EXPECT_EQ(Boss().kind, kMidBoss);
  Frames(50);
  EXPECT_EQ(World().stageTimer, kMidBossFrame + 1);
  Boss().active = 0;
  Frames(10);
  EXPECT_EQ(World().stageTimer, kMidBossFrame + 11);
}

TEST_F(BossTimelineTest, BossMusicStartsAtTheMainBosssFrame180Only) {
  for (const std::uint8_t kind : {kMainBoss, kMidBoss}) {
    SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadStage("100,0,1000,1,1,3"));
    g_bgmState.current = -1;
    ASSERT_TRUE(CL_BOSS::Spawn(kind, Boss(), 1));
    Frames(179);
    EXPECT_EQ(g_bgmState.current, -1);
    Frame();
    EXPECT_EQ(g_bgmState.current, kind == kMainBoss ? 3 : -1) << int{kind};
    StopBgm();
    g_bgmState.current = -1;
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace game_test
