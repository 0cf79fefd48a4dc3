// The enemy itself: entry, death and its drop, the defence counts per layer, the firing
// operations and what a full pool does to them, the layer toggle and the dispatch on the id.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/actors/bit.h"
#include "game/actors/bullet.h"
#include "game/actors/item.h"
#include "game/actors/laser.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"
#include "shell/tables/csv_table.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

class Enemy : public EnemyWorld {
 protected:
  // Takes every free object of a pool, so that spawns find none until the next rebuild.
  template <typename Pool>
  static void Exhaust(Pool& pool) {
    while (pool.Take() != nullptr) {
    }
  }
};

TEST_F(Enemy, InsideTheFieldItFlashesInAndWaitsFiftyFramesOutsideItStartsAtOnce) {
  CL_ENEMY& inside = Place({.action = 13, .x = 240, .y = 100});
  CL_ENEMY& outside = Place({.action = 13, .x = 300, .y = -40});
  const int effectsBefore = ActiveCount(kEffects);
  Frame();
  EXPECT_EQ(inside.frameCounter, -50);
  EXPECT_EQ(inside.insideField, 0);
  EXPECT_EQ(ActiveCount(kEffects) - effectsBefore, 5);  // the five flashes of the entry effect
  EXPECT_EQ(outside.frameCounter, 1);
  Frames(49);
  EXPECT_EQ(inside.frameCounter, -1);
  EXPECT_DOUBLE_EQ(inside.y, 100);  // hidden and still
  EXPECT_EQ(inside.actionCounter, 0);
  Frame();  // the wait ends: the counter reaches 0 and the step stops there
  EXPECT_EQ(inside.frameCounter, 0);
  EXPECT_EQ(inside.actionCounter, 0);
  Frame();  // its script runs for the first time: F 0 sets the fall up
  EXPECT_EQ(inside.frameCounter, 1);
  EXPECT_EQ(inside.actionCounter, 1);
  EXPECT_DOUBLE_EQ(inside.accel, 0.02);
  EXPECT_GT(outside.y, -40);
}

TEST_F(Enemy, EntryRequestsItsSound) {
  Place({.action = 13, .x = 240, .y = 100});
  const CL_ENEMY& e = world_->enemies[kEnemyPoolSize - 1];
  ASSERT_EQ(e.active, 1);
  OBJECT_WORLD& w = *world_;
  w.enemies.StepTwoPasses([&w] { return w.player.layer; }, [](auto&) {});
  EXPECT_EQ(g_seTable[SE_ENEMYENTRY].request, 1);
}

TEST_F(Enemy, ShotDownDropsItemsByItsInitialHitPointsLeavingDropsNone) {
  struct Case {
    int hitPoints;
    bool shotDown;
    int items;
  };
  for (const Case c :
       {Case{30, true, 15}, Case{2, true, 5}, Case{31, true, 15}, Case{30, false, 0}}) {
    Restart();
    CL_ENEMY& e = Place({.action = 99, .x = 200, .y = -40, .hitPoints = c.hitPoints});
    Frame();
    if (c.shotDown) {
      e.hitPoints = 0;
    } else {
      e.baseY = e.y = 600;
      e.frameCounter = 61;
    }
    Frame();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(ActiveCount(kItems), c.items) << c.hitPoints << (c.shotDown ? " shot down" : " left");
  }
}

// The y offset is drawn before the x offset, then each item draws its launch (three draws).
TEST_F(Enemy, ItemsSpreadOverThePictureWithTheYDrawFirst) {
  CL_ENEMY& e = Place({.action = 99, .x = 200, .y = -40, .hitPoints = 3, .type = 1});  // 40 x 20
  Frame();
  e.hitPoints = -1;
  const double x = e.x, y = e.y;
  kit::rng::Mt19937 expected = kit::rng::GameGenerator();
  e.Kill();
  ASSERT_EQ(ActiveCount(kItems), 6);
  for (int i = 0; i < 6; ++i) {
    const int ry = static_cast<int>(expected.Draw(17) - 8.0);   // trunc(2 * 20 / 2.5 + 1)
    const int rx = static_cast<int>(expected.Draw(33) - 16.0);  // trunc(2 * 40 / 2.5 + 1)
    expected.Draw(200);  // the item's launch: speed, direction, pulse phase
    expected.Draw(1000);
    expected.Draw(30);
    // Spawns pop the highest free index first.
    const CL_ITEM& item = world_->items[kItemPoolSize - 1 - i];
    ASSERT_EQ(item.active, 1);
    EXPECT_DOUBLE_EQ(item.baseX, x + rx) << i;
    EXPECT_DOUBLE_EQ(item.baseY, y + ry) << i;
  }
}

TEST_F(Enemy, DefenceCountsFollowTheLayerAndWhetherItWasShotDown) {
  CL_ENEMY* wave[5];
  for (int i = 0; i < 5; ++i) {
    wave[i] = &Place({.action = 99, .x = 40.0 + 60 * i, .y = -40, .layer = i >= 3 ? 1 : 0});
  }
  Frame();
  wave[0]->hitPoints = 0;   // REAL, shot down
  wave[1]->hitPoints = -3;  // REAL, shot down
  wave[2]->Kill();          // REAL, ended with hit points left (a boss phase change)
  wave[3]->hitPoints = 0;   // VIRTUAL, shot down
  Frame();                  // wave[4] lives on
  const CL_PLAYER& p = world_->player;
  EXPECT_EQ(p.realDestroyed, 2);
  EXPECT_EQ(p.realEnded, 3);
  EXPECT_EQ(p.virtualDestroyed, 1);
  EXPECT_EQ(p.virtualEnded, 1);
  wave[3]->Kill();  // a second Kill counts nothing
  EXPECT_EQ(p.virtualEnded, 1);
  EXPECT_EQ(wave[4]->active, 1);
}

TEST_F(Enemy, OffFieldRemovalWaitsSixtyFramesAndAllowsTheCellSize) {
  CL_ENEMY& e = Place({.action = 99, .x = -31, .y = 100});  // 32 x 32 cells
  Frame();
  e.baseX = -33;
  Frames(59);
  EXPECT_EQ(e.active, 1);  // frame counter not yet above 60
  Frame();
  Frame();
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(world_->player.realEnded, 1);
  EXPECT_EQ(world_->player.realDestroyed, 0);

  // On the margin (cell size 32) it stays; one pixel beyond, it goes.
  struct Edge {
    double x, y;
    bool stays;
  };
  const Edge edges[] = {{512, 100, true}, {513, 100, false}, {-32, 100, true}, {-33, 100, false},
                        {100, 512, true}, {100, 513, false}, {100, -32, true}, {100, -33, false}};
  std::vector<CL_ENEMY*> placed;
  for (const Edge& edge : edges) {
    CL_ENEMY& enemy = Place({.action = 99, .x = edge.x, .y = edge.y});
    enemy.frameCounter = 100;
    placed.push_back(&enemy);
  }
  Frame();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i]->active, edges[i].stays ? 1 : 0) << edges[i].x << ", " << edges[i].y;
  }
}

TEST_F(Enemy, KillReleasesItsBulletsLasersAndBits) {
  CL_ENEMY& e = Place({.action = 99, .x = 200, .y = -40});
  Frame();
  CL_BULLET* bullet = CL_ENEMY::FireBullet(e, 1, 0, e.x, e.y, 1, 0, 0, 0);
  CL_LASER* beam = CL_ENEMY::FireBeam(e, -1, e.x, e.y, 20, 1.0);
  CL_BIT* bit = SpawnBit(e.x, e.y, -1, 0);
  ASSERT_TRUE(bullet && beam && bit);
  bit->owner = &e;
  bit->active = 1;
  EXPECT_EQ(bullet->owner, &e);
  EXPECT_EQ(beam->owner, &e);
  e.Kill();
  EXPECT_EQ(bullet->owner, nullptr);
  EXPECT_EQ(beam->owner, nullptr);
  EXPECT_EQ(bit->owner, nullptr);
  Frame();
  EXPECT_EQ(bit->active, 0);  // a bit without a lifetime dies with its owner
}

TEST_F(Enemy, FiringOperationsTagTheirObjectsAndDrawEvenWhenThePoolIsFull) {
  CL_ENEMY& e = Place({.action = 99, .x = 200, .y = -40, .layer = 1});
  Frame();
  kit::rng::Mt19937 expected = kit::rng::GameGenerator();
  CL_BULLET* bullet = CL_ENEMY::FireBullet(e, 3, 0, 10, 20, 1.5, 0.5, 0.1, 0.2);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(e.random2, expected.Draw(1000));
  EXPECT_EQ(e.lastBullet, bullet);
  EXPECT_EQ(bullet->layer, 1);
  EXPECT_EQ(BulletType(*bullet), 3);

  CL_LASER* bent = CL_ENEMY::FireLaser(e, kLaserReflecting, 12, 50, 60, 10, 5, 1.0);
  ASSERT_NE(bent, nullptr);
  EXPECT_EQ(e.lastLaser, bent);
  EXPECT_EQ(bent->owner, &e);
  EXPECT_EQ(bent->layer, 1);
  EXPECT_EQ(bent->kind, kLaserReflecting);
  // Its muzzle glow lives the laser's count plus 8 frames, in the laser's layer.
  const CL_EFECT_DATA* glow = world_->effects.lastTaken;
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->lifetime, 20);
  EXPECT_EQ(glow->layer, 1);

  Exhaust(world_->bullets);
  Exhaust(world_->lasers);
  EXPECT_EQ(CL_ENEMY::FireBullet(e, 1, 0, 0, 0, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(e.random2, expected.Draw(1000));  // drawn all the same
  EXPECT_EQ(e.lastBullet, nullptr);
  EXPECT_EQ(CL_ENEMY::FireBeam(e, 100, 0, 0, 10, 0), nullptr);
  EXPECT_EQ(e.lastLaser, nullptr);
  EXPECT_EQ(kit::rng::DrawGame(1000), expected.Draw(1000));  // and nothing else was drawn
}

TEST_F(Enemy, ToggleLayerFlipsBothWaysWithItsSound) {
  CL_ENEMY& e = Place({.action = 99});
  ToggleLayer(e);
  EXPECT_EQ(e.layer, 1);
  EXPECT_EQ(g_seTable[SE_BOSSVEXEL].request, 1);
  ToggleLayer(e);
  EXPECT_EQ(e.layer, 0);
}

TEST_F(Enemy, IdsWithoutAScriptStandStillAndNeverFire) {
  for (int id : {14, 49, 59, 99, 107, -1, -100, 1000}) {
    Restart();
    CL_ENEMY& e = Place({.action = id, .x = 150, .y = -20, .random1 = 0});
    Frames(400);
    EXPECT_EQ(e.active, 1) << id;
    EXPECT_DOUBLE_EQ(e.x, 150) << id;
    EXPECT_DOUBLE_EQ(e.y, -20) << id;
    EXPECT_EQ(shots_.size() + ActiveCount(kLasers) + ActiveCount(kBits), 0u) << id;
  }
}

// A full enemy pool: a due stage row spawns nothing, quietly, and later rows still come.
TEST_F(Enemy, AFullEnemyPoolDropsTheRowSilently) {
  std::filesystem::create_directories("data/csv/stage");
  std::ofstream("data/csv/stage/0.csv") << "9000,0,9500,1,0,1\n"
                                           "0,0,-40,0,10,0,0,0,3,0,20,0\n"
                                           "1,0,-40,0,10,0,0,0,2,0,20,0\n";
  ASSERT_TRUE(g_loadStage.Read("data/csv/stage/0.csv", 6, 12));
  g_loadStage.Load();
  g_loadStage.rowCursor = 0;
  Exhaust(world_->enemies);
  world_->stageTimer = 0;
  world_->SpawnStageEnemies();
  int active = 0;
  for (int i = 0; i < kEnemyPoolSize; ++i) active += world_->enemies[i].active;
  EXPECT_EQ(active, 0);
  Frame();  // the pool's stack is rebuilt
  world_->stageTimer = 1;
  world_->SpawnStageEnemies();
  for (int i = 0; i < kEnemyPoolSize; ++i) active += world_->enemies[i].active;
  EXPECT_EQ(active, 2);
}

}  // namespace
}  // namespace enemy_test
