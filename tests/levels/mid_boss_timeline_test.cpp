// The mid-boss of every stage left alone through the real program: it fights every phase to its
// time limit and dies, and all that while the stage timer stands one past its frame, so the boss
// warning still lies ahead when it has gone, however long it lived.
#include <gtest/gtest.h>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "game/world/object_world.h"
#include "shell/tables/csv_table.h"
#include "tests/levels/level_tables.h"

namespace levels {
namespace {

using replay_check::HeldButtons;
using StageRun = replay_check::HeadlessGame;
constexpr auto Held = replay_check::Button;

TEST(MidBossTimeline, AnUndamagedMidBossDiesBeforeTheWarningInEveryStage) {
  StageRun run(VXO_DEFAULT_RUN_DIR, kit::Backend::Null);
  if (!run.HasData()) GTEST_SKIP() << "no generated data set in the run folder";
  const LevelSet tables = ReadLevelSet(VXO_LEVEL_CSV_DIR);
  ASSERT_TRUE(run.Start({.stage = 0}));
  for (int frame = 0; run.Game() == nullptr || run.Game()->world.stageTimer < -238; ++frame) {
    ASSERT_LT(frame, 200) << "the game opens";
    ASSERT_TRUE(run.Step(0));
  }
  for (int stage = 0; stage < 4; ++stage) {
    CL_GAME* game = run.Game();
    ASSERT_NE(game, nullptr);
    // Moved to the stage as the game's own stage change does.
    game->stageIndex = stage;
    game->frameCounter = -1;
    for (int frame = 0; run.Game()->frameCounter < 2; ++frame) {
      ASSERT_LT(frame, 10);
      ASSERT_TRUE(run.Step(0));
    }
    OBJECT_WORLD& world = run.Game()->world;
    const STAGE_HEADER header = g_loadStage.Header();
    const IntTable& midTable = tables.bosses.at(header.midBossNumber);
    world.stageTimer = header.midBossFrame - 1;

    int lived = 0;
    bool seen = false;
    for (int frame = 0; frame < 20000; ++frame) {
      world.player.noCollision = 1;  // never hit, and never shooting
      world.player.hitPoints = 9;
      ASSERT_TRUE(run.Step(0));
      if (world.boss.active == 0) {
        if (seen) break;
        continue;
      }
      ASSERT_EQ(world.boss.kind, kMidBoss);
      seen = true;
      ++lived;
      ASSERT_EQ(world.stageTimer, header.midBossFrame + 1)
          << "stage " << stage << " frame " << lived;
    }
    ASSERT_TRUE(seen) << "stage " << stage;
    EXPECT_EQ(world.boss.phaseIndex, static_cast<int>(midTable.rows.size()));
    // Every phase ran out of time: the fight lasted its worst case.
    EXPECT_NEAR(lived, WorstCaseBossFrames(midTable, false), 2) << "stage " << stage;
    EXPECT_LT(world.stageTimer, header.bossFrame - 180) << "stage " << stage;
    world.boss.Clear();
  }
}

}  // namespace
}  // namespace levels
