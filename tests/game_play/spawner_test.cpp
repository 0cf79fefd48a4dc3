// The stage rows: timing, groups, random positions, and rows the game cannot spawn.
#include <climits>
#include <fstream>
#include <string>

#include "kit/base/random.h"
#include "shell/tables/csv_table.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

// After RunTo(t) a row due at t has not spawned yet, so tests either call SpawnStageEnemies
// themselves or run on to t + 1.
class SpawnerTest : public PlayTest {
 protected:
  // A stage table with the given rows (file x from the field centre), read and checked.
  void LoadStage(const std::string& rows) { LoadStageTable(rows); }
  // Runs until the timer reaches t (the row spawns inside that frame's run).
  void RunTo(int t) {
    while (World().stageTimer < t) Frame();
  }
};

TEST_F(SpawnerTest, AGroupStartsWithStaggeredDelaysFromTheTopOfThePool) {
  // Columns used here: frame -200, x -100 and y -30 from the centre, layer 1, and five members,
  // each 20 frames later and 10 further right than the one before.
  ASSERT_NO_FATAL_FAILURE(LoadStage("-200,-100,-30,0,20,0,1,0,5,20,10,0\n"));
  RunTo(-200);
  World().SpawnStageEnemies();
  ASSERT_EQ(ActiveCount(World().enemies), 5);
  for (int i = 0; i < 5; ++i) {
    const CL_ENEMY& e = World().enemies[kEnemyPoolSize - 1 - i];
    EXPECT_EQ(e.frameCounter, -20 * i);
    // An x of -100 from the centre 240 gives 140, and the later members sit at 150, 160, 170 and
    // 180.
    EXPECT_DOUBLE_EQ(e.baseX, 140 + 10 * i);
    EXPECT_EQ(e.layer, 1);
    EXPECT_EQ(e.memberIndex, i);
    EXPECT_EQ(e.groupCount, 5);
    EXPECT_EQ(e.insideField, 0);
  }
}

TEST_F(SpawnerTest, RandomPositionsComeFromTheStandardGeneratorSeededByTheRow) {
  ASSERT_NO_FATAL_FAILURE(LoadStage("-200,760,1500,0,20,0,0,0,3,0,0,0\n"));
  RunTo(-200);
  kit::rng::Mt19937 game = kit::rng::GameGenerator();
  World().SpawnStageEnemies();
  kit::rng::StdRand expected;
  // These two seedings repeat the spawn's, in its order. Each member then reads x and then y as
  // Next() % 440 + 20, so both fall between 20 and 459.
  expected.Seed(1000);
  expected.Seed(1500);  // y seeds after x
  for (int i = 0; i < 3; ++i) {
    const CL_ENEMY& e = World().enemies[kEnemyPoolSize - 1 - i];
    const int x = expected.Next() % 440 + 20;
    const int y = expected.Next() % 440 + 20;
    EXPECT_DOUBLE_EQ(e.baseX, x);
    EXPECT_DOUBLE_EQ(e.baseY, y);
    // Each member also takes two Draw(1000) values from the game generator, in member order.
    const int r1 = game.Draw(1000);
    const int r2 = game.Draw(1000);
    EXPECT_EQ(e.random1, r1);
    EXPECT_EQ(e.random2, r2);
    EXPECT_EQ(e.insideField, 1);
  }
}

TEST_F(SpawnerTest, AnEmptyRowStillSeedsAndPassedRowsAreSkippedForGood) {
  // Rows are taken in file order. The -235 row comes after the -230 row, so it is already behind
  // the timer when reached and is dropped.
  ASSERT_NO_FATAL_FAILURE(LoadStage(
      "-230,760,0,0,20,0,0,0,0,0,0,0\n-235,0,0,0,20,0,0,0,1,0,0,0\n-220,0,0,0,20,0,0,0,1,0,0,0\n"));
  RunTo(-230);
  World().SpawnStageEnemies();
  EXPECT_EQ(kit::rng::StdGenerator().State(), 1000u);
  EXPECT_EQ(ActiveCount(World().enemies), 0);
  RunTo(-219);
  EXPECT_EQ(ActiveCount(World().enemies), 1);  // the -235 row, listed late, never fires
}

TEST_F(SpawnerTest, RowsWithAnUnknownEnemyTypeAreSkippedAndTheRestSpawn) {
  ASSERT_NO_FATAL_FAILURE(LoadStage(
      "-200,0,0,99,20,0,0,0,2,0,0,0\n-200,0,0,-1,20,0,0,0,2,0,0,0\n-200,0,0,1,20,0,0,0,1,0,0,0\n"));
  // Unknown types 99 and -1 are flagged at load, and only the type-1 row spawns.
  EXPECT_EQ(World().skippedRows, (std::vector<std::uint8_t>{1, 1, 0}));
  RunTo(-199);
  EXPECT_EQ(ActiveCount(World().enemies), 1);
  EXPECT_EQ(World().enemies[kEnemyPoolSize - 1].type, 1);
}

TEST_F(SpawnerTest, HugeDelaysAndStepsStayInRange) {
  ASSERT_NO_FATAL_FAILURE(LoadStage("-200,0,0,0,20,0,0,0,3,2000000000,2000000000,0\n"));
  RunTo(-200);
  World().SpawnStageEnemies();
  EXPECT_EQ(World().enemies[kEnemyPoolSize - 2].frameCounter, -2000000000);
  // The third member's delay, -4e9, does not fit an int and is held at INT_MIN + 1. baseX is a
  // double and keeps 240 + 4e9.
  EXPECT_EQ(World().enemies[kEnemyPoolSize - 3].frameCounter, INT_MIN + 1);
  EXPECT_DOUBLE_EQ(World().enemies[kEnemyPoolSize - 3].baseX, 240 + 4e9);
}

TEST_F(SpawnerTest, AFullEnemyPoolLosesTheRestOfTheRow) {
  ASSERT_NO_FATAL_FAILURE(LoadStage("-200,0,0,0,20,0,0,0,150,0,0,0\n"));
  RunTo(-199);
  EXPECT_EQ(ActiveCount(World().enemies), kEnemyPoolSize);
  // The cursor has moved past the row, so members that found no free slot are never spawned later.
  EXPECT_EQ(g_loadStage.rowCursor, 1);
}

}  // namespace
}  // namespace game_test
