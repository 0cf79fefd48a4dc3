// The six tables: reading through the kit's file layer, failed reads, and what each Load builds.
#include "shell/tables/csv_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "shell/loop/global_objects.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "tests/resources/table_fixture.h"

namespace {

// A 64 x 16 RGBA PNG: a sheet with real cells to cut.
const unsigned char kSheetPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa6,
    0xe7, 0x79, 0x29, 0x00, 0x00, 0x00, 0x2b, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xd0,
    0x31, 0x01, 0x00, 0x00, 0x0c, 0xc3, 0xa0, 0xf8, 0x37, 0xbd, 0x09, 0x29, 0x07, 0x06, 0xe8,
    0xea, 0x96, 0x25, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00,
    0x01, 0x02, 0x04, 0xec, 0x79, 0x90, 0x3d, 0xf8, 0x6a, 0x50, 0xe6, 0xa4, 0x19, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Each test starts from freshly constructed tables with no animation sets, no music state and no
// screen text. ScreenShows reads that screen text.
class Tables : public ScratchDirectory {
 protected:
  void SetUp() override {
    kit::text::ClearScreenLines();
    ConstructDataTables();
    ResetAnimSets();
    ResetBgmState();
  }
  // Sets 0 and 1 (player and effect sheet) come before the type tables' sets.
  static void RegisterFirstTwoSets() {
    RegisterSheetAnimSet(0, -1, 1, 64, 64, 0);
    RegisterSheetAnimSet(1, -1, 2, 64, 64, 0);
  }
};

// The header's six values give midBossFrame 1500, bossFrame 3300 and bossTrack 2, and the "/" line
// is skipped. Stage x values take +240, so -120 becomes 120 and 760 becomes 1000.
TEST_F(Tables, StageReadErrorKeepsTheRowsExactlyAndTheCentreIsAddedOncePerRead) {
  Write("data/csv/stage/0.csv",
        "1500,0,3300,1,1,2\n"
        "/ frame, x, y, type, hp, action, layer, hold, count, delay, x step, y step\n"
        "150,-120,-30,0,20,0,0,0,5,12,60,0\n"
        "200,760,10,1,2,3,1,0,1,0,0,0\n");
  ASSERT_TRUE(g_loadStage.Read("data/csv/stage/0.csv", 6, 12));
  g_loadStage.Load();
  auto expectStage0 = [] {
    const STAGE_HEADER& h = g_loadStage.Header();
    EXPECT_EQ(h.midBossFrame, 1500);
    EXPECT_EQ(h.bossFrame, 3300);
    EXPECT_EQ(h.bossTrack, 2);
    ASSERT_EQ(g_loadStage.Rows().size(), 2u);
    EXPECT_EQ(g_loadStage.Rows()[0].x, 120);
    EXPECT_EQ(g_loadStage.Rows()[0].xStep, 60);
    EXPECT_EQ(g_loadStage.Rows()[1].x, 1000);  // a random x
    EXPECT_EQ(g_loadStage.Rows()[1].layer, 1);
    EXPECT_EQ(g_loadStage.RawRow(0)[1], 120);  // the raw rows take the +240 too
    EXPECT_EQ(g_loadStage.RawRow(1)[1], 1000);
  };
  expectStage0();
  EXPECT_FALSE(ScreenShows("read error"));

  // A failed read shows "read error" but keeps the earlier table. The two Loads after it still
  // give x 120 rather than 360 or 600, because the +240 is applied once per successful read, not
  // once per Load.
  EXPECT_FALSE(g_loadStage.Read("data/csv/stage/9.csv", 6, 12));
  EXPECT_TRUE(ScreenShows("read error"));
  g_loadStage.Load();
  expectStage0();
  g_loadStage.Load();
  expectStage0();

  ASSERT_TRUE(g_loadStage.Read("data/csv/stage/0.csv", 6, 12));
  g_loadStage.Load();
  expectStage0();
}

// The header's -20 becomes startX 220. The rows take x 0 and -60 to 240 and 180. RawRow and
// HeaderValues keep -60 and -20, and loading twice leaves every value as it was.
TEST_F(Tables, BossPhasesTakeTheCentreInTheirCopiesOnly) {
  Write("data/csv/boss/0.csv", "0,3,-20,80\n1200,1800,0,120\n1600,2100,-60,110\n");
  ASSERT_TRUE(g_loadBossAct.Read("data/csv/boss/0.csv", 4, 4));
  for (int load = 0; load < 2; ++load) {
    g_loadBossAct.Load();
    const BOSS_ACT_HEADER& h = g_loadBossAct.Header();
    EXPECT_EQ(h.bossType, 0);
    EXPECT_EQ(h.firstAction, 3);
    EXPECT_EQ(h.startX, 220);
    EXPECT_EQ(h.startY, 80);
    ASSERT_EQ(g_loadBossAct.Rows().size(), 2u);
    EXPECT_EQ(g_loadBossAct.Rows()[0].x, 240);
    EXPECT_EQ(g_loadBossAct.Rows()[1].x, 180);
    EXPECT_EQ(g_loadBossAct.Rows()[1].timeLimit, 2100);
    EXPECT_EQ(g_loadBossAct.RawRow(1)[2], -60);
    EXPECT_EQ(g_loadBossAct.HeaderValues()[2], -20);
  }
}

// "2,7" fills only the first two header values. startX and startY keep the 220 and 80 from the
// first file, on both Loads, instead of taking another +240 to 460.
TEST_F(Tables, ABossHeaderCutShortKeepsTheStartItDidNotReadWithoutMovingItAgain) {
  Write("data/csv/boss/0.csv", "0,3,-20,80\n1200,1800,0,120\n");
  ASSERT_TRUE(g_loadBossAct.Read("data/csv/boss/0.csv", 4, 4));
  g_loadBossAct.Load();
  Write("data/csv/boss/1.csv", "2,7\n");  // the file ends inside the header
  ASSERT_TRUE(g_loadBossAct.Read("data/csv/boss/1.csv", 4, 4));
  for (int load = 0; load < 2; ++load) {
    g_loadBossAct.Load();
    const BOSS_ACT_HEADER& h = g_loadBossAct.Header();
    EXPECT_EQ(h.bossType, 2);
    EXPECT_EQ(h.firstAction, 7);
    EXPECT_EQ(h.startX, 220) << "kept, and moved from the centre only once";
    EXPECT_EQ(h.startY, 80);
    EXPECT_TRUE(g_loadBossAct.Rows().empty());
  }
}

// The refused read keeps both the old path and the old row, so a later Load would still build from
// Enemy.csv.
TEST_F(Tables, OversizedTableIsRefusedAndTheOldContentsStay) {
  Write("data/csv/Enemy.csv", "32,32,4,4,0,10\n");
  ASSERT_TRUE(g_loadEnemy.Read("data/csv/Enemy.csv", 0, 6));
  Write("data/csv/huge.csv", std::string(static_cast<std::size_t>(csv::kMaxTableBytes) + 10, ','));
  EXPECT_FALSE(g_loadEnemy.Read("data/csv/huge.csv", 0, 6));
  EXPECT_TRUE(ScreenShows("read error"));
  EXPECT_EQ(g_loadEnemy.Path(), "data/csv/Enemy.csv");
  ASSERT_EQ(g_loadEnemy.RowCount(), 1);
  EXPECT_EQ(g_loadEnemy.RawRow(0)[5], 10);
}

// Besides the screen's "read error", a table that does not read is named on stderr with the reason,
// once for the run.
TEST_F(Tables, ATableThatDoesNotReadIsNamedOnceWithTheReason) {
  // Four ways to fail: a missing path, a file over the limit, a directory and a FIFO. Each has its
  // own reason text.
  Write("data/csv/big.csv", std::string(static_cast<std::size_t>(csv::kMaxTableBytes) + 10, ','));
  std::filesystem::create_directories(root_->path() / "data/csv/folder.csv");
  // mkfifo makes a named pipe, which exists but is not a regular file.
  ASSERT_EQ(mkfifo((root_->path() / "data/csv/pipe.csv").c_str(), 0600), 0);
  const struct {
    const char* path;
    std::string said;
  } cases[] = {
      {"data/csv/none.csv", "no such file"},
      {"data/csv/big.csv",
       "larger than the " + std::to_string(csv::kMaxTableBytes) + " bytes a table may have"},
      {"data/csv/folder.csv", "it is a folder, not a regular file"},
      {"data/csv/pipe.csv", "it is a FIFO, not a regular file"},
  };
  // The second read of the same path prints nothing, so each failing table is named once for the
  // whole run.
  for (const auto& c : cases) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      ::testing::internal::CaptureStderr();
      EXPECT_FALSE(g_loadEnemy.Read(c.path, 0, 6));
      EXPECT_EQ(
          ::testing::internal::GetCapturedStderr(),
          attempt == 0 ? std::string("kit: cannot load ") + c.path + ": " + c.said + "\n" : "")
          << c.path << ", attempt " << attempt;
    }
  }
}

// Each row takes the next set. The two boss rows take sets 2 and 3, so enemies start at 4. The
// three enemy rows take 4 to 6, so bullets start at 7, and the two bullet rows end at 8. The third
// column gives ticksPerFrame: 6 for set 2 and 1 for set 8.
TEST_F(Tables, TypeTablesChainTheirAnimationSets) {
  RegisterFirstTwoSets();
  Write("data/csv/boss.csv", "96,96,6,4,0,36\n160,128,4,0,1,48\n");
  Write("data/csv/Enemy.csv", "32,32,4,4,0,10\n40,40,4,4,1,12\n64,64,6,4,0,24\n");
  Write("data/csv/Bullet.csv", "16,16,3,1,4,0\n24,24,1,0,7,2\n");
  ASSERT_TRUE(g_loadBoss.Read("data/csv/boss.csv", 0, 6));
  g_loadBoss.Load();
  ASSERT_TRUE(g_loadEnemy.Read("data/csv/Enemy.csv", 0, 6));
  g_loadEnemy.Load();
  ASSERT_TRUE(g_loadBullet.Read("data/csv/Bullet.csv", 0, 6));
  g_loadBullet.Load();

  EXPECT_EQ(g_firstEnemySet, 4);
  EXPECT_EQ(g_firstBulletSet, 7);
  EXPECT_EQ(g_lastAnimSet, 8);
  EXPECT_EQ(g_animSets[2].kind, AnimSetKind::Sheet);
  EXPECT_EQ(g_animSets[2].ticksPerFrame, 6);
  EXPECT_EQ(g_animSets[3].kind, AnimSetKind::Files);
  EXPECT_EQ(g_animSets[3].pathPrefix, "data/img/boss/1/");
  // Each enemy type takes two rows of cells: its sets start at y 0, 64 and 144.
  EXPECT_EQ(g_animSets[4].cellWidth, 32);
  EXPECT_EQ(g_animSets[5].ticksPerFrame, 4);
  EXPECT_EQ(g_animSets[6].cellHeight, 64);
  EXPECT_EQ(g_animSets[8].ticksPerFrame, 1);
  EXPECT_EQ(g_animSets[8].cellWidth, 24);
  // Row indexes past the last row read nullptr; the enemy table has three rows, so Row(3) is null.
  ASSERT_NE(g_loadEnemy.Row(1), nullptr);
  EXPECT_EQ(g_loadEnemy.Row(1)->turnsWithMotion, 1);
  EXPECT_EQ(g_loadEnemy.Row(3), nullptr);
  EXPECT_EQ(g_loadBoss.Row(1)->hitRadius, 48);
  EXPECT_EQ(g_loadBullet.Row(1)->spinFlags, 2);
  EXPECT_EQ(g_loadBullet.Row(0)->loopBackFrames, 1);
}

// With the boss table empty, the enemies begin at set 2. The frame counts -5 and 2000000000 both
// come out as 0, and only the 3 is kept, in every entry checked.
TEST_F(Tables, BadFrameCountsGiveEmptyAnimationsNotHugeAllocations) {
  RegisterFirstTwoSets();
  Write("data/img/enemy.png",
        std::string(reinterpret_cast<const char*>(kSheetPng), sizeof kSheetPng));
  Write("data/csv/boss.csv", "");
  Write("data/csv/Enemy.csv", "8,4,1,-5,0,1\n8,4,1,2000000000,0,1\n8,4,1,3,0,1\n");
  ASSERT_TRUE(g_loadBoss.Read("data/csv/boss.csv", 0, 6));
  g_loadBoss.Load();
  ASSERT_TRUE(g_loadEnemy.Read("data/csv/Enemy.csv", 0, 6));
  g_loadEnemy.Load();
  ASSERT_EQ(g_firstEnemySet, 2);
  EXPECT_EQ(g_animSets[2].entries[0].frameCount, 0);
  EXPECT_EQ(g_animSets[3].entries[0].frameCount, 0);
  EXPECT_EQ(g_animSets[4].entries[0].frameCount, 3);
  EXPECT_EQ(g_animSets[4].entries[3].frameCount, 3);
}

// Bullets are forced to start at set 2, so row i would go to set 2 + i, and 45 rows reach past the
// last set. Rows from 38 differ in their third value, so a spill past the last set would change
// what the last set holds.
TEST_F(Tables, SetsPastTheFortyAreNotRegisteredAndFillNoOtherSet) {
  RegisterFirstTwoSets();
  std::string rows;
  for (int i = 0; i < 45; ++i) rows += i < 38 ? "8,4,2,0,0,1\n" : "8,4,5,0,0,1\n";
  Write("data/img/bullet.png",
        std::string(reinterpret_cast<const char*>(kSheetPng), sizeof kSheetPng));
  Write("data/csv/Bullet.csv", rows);
  g_firstBulletSet = 2;
  ASSERT_TRUE(g_loadBullet.Read("data/csv/Bullet.csv", 0, 6));
  g_loadBullet.Load();
  EXPECT_EQ(g_lastAnimSet, kAnimSetCount - 1);
  EXPECT_EQ(g_loadBullet.Rows().size(), 45u);
  EXPECT_EQ(g_animSets[kAnimSetCount - 1].entries[0].frameCount, 2);
}

// Rows go up to 24000, one value each. The table keeps all 25 rows, but only the twenty track
// places are touched.
TEST_F(Tables, MusicTableLoadsNoMoreThanTheTwentyTrackPlaces) {
  std::string rows;
  for (int i = 0; i < 25; ++i) rows += std::to_string(1000 * i) + "\n";
  Write("data/csv/Bgm.csv", rows);
  ASSERT_TRUE(g_loadBgm.Read("data/csv/Bgm.csv", 0, 1));
  g_loadBgm.Load();  // no track files here: every place stays empty, and nothing past place 19
  EXPECT_EQ(g_loadBgm.RowCount(), 25);
  for (int track : g_bgmState.tracks) EXPECT_EQ(track, -1);
  EXPECT_EQ(g_bgmState.current, -1);
}

}  // namespace
