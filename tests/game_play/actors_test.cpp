// Bullets, lasers, bits, items and the enemy's death.
#include <cmath>
#include <numbers>

#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

constexpr double kPi = std::numbers::pi;
using ActorsTest = PlayTest;

// The bullet starts at (-100, 240), left of the field. The loop counts frames until it goes
// inactive, and the cap of 200 makes a bullet that never dies fail the count instead of hanging.
TEST_F(ActorsTest, ABulletOffTheFieldLivesThroughItsGraceFrames) {
  Frame();
  CL_BULLET* bullet = SpawnBullet(0, 0, -100, 240, 0, 0, 0, 0);
  int frames = 0;
  while (bullet->active != 0 && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 62);  // killed in the step whose frame counter is 61
}

// On a fresh bullet with both spin flags, Update turns the angle by the fast step alone, from 0 to
// -π/8, and clears faceMovement. With only the slow flag, the next step adds π/40.
TEST_F(ActorsTest, BothSpinFlagsSpinTheFastWayOnly) {
  CL_BULLET bullet;
  bullet.spinFlags = kBulletSpinFast | kBulletSpinSlow;
  bullet.faceMovement = 1;
  bullet.Update();
  EXPECT_DOUBLE_EQ(bullet.angle, -kPi / 8);
  EXPECT_EQ(bullet.faceMovement, 0);
  bullet.spinFlags = kBulletSpinSlow;
  bullet.Update();
  EXPECT_DOUBLE_EQ(bullet.angle, -kPi / 8 + kPi / 40);
}

// Each case starts a few pixels from a wall and heads up into it: 5π/4 up-left at x 2, and 7π/4
// up-right at x 478 and at y 2. Since y grows downwards, a positive sine after the bounce means
// the laser now heads down.
TEST_F(ActorsTest, AReflectingLaserBouncesDownwardsOffTheSideAndTopWalls) {
  Frame();
  struct Case {
    double x, y, direction;
  };
  for (const Case& c :
       {Case{2, 200, 5 * kPi / 4}, Case{478, 200, 7 * kPi / 4}, Case{200, 2, 7 * kPi / 4}}) {
    CL_LASER* laser = SpawnSegmentLaser(10, kLaserReflecting, c.x, c.y, 8, 6, c.direction);
    ASSERT_NE(laser, nullptr);
    Frame();  // moves past the wall
    Frame();  // bounces
    EXPECT_GT(std::sin(laser->direction), 0) << c.x << "," << c.y;
    EXPECT_GE(laser->baseX, 0);
    EXPECT_LE(laser->baseX, 480);
  }
}

// The first argument is -1 here against 200 in the next test, and this laser stays hittable while
// it has an owner. Setting owner to null stands for the owner's death. The 70 frames pass the 60
// warning frames first.
TEST_F(ActorsTest, AStraightLaserWhoseOwnerDiesStopsCollidingAndFadesInThirtyFrames) {
  Frame();
  CL_ENEMY owner;
  CL_LASER* laser = SpawnLaser(-1, 0, 240, 100, 20, kPi / 2, kLaserPlain);
  laser->owner = &owner;
  Frames(70);
  EXPECT_EQ(laser->noCollision, 0);
  laser->owner = nullptr;
  Frame();
  EXPECT_EQ(laser->noCollision, 1);
  int frames = 1;
  while (laser->active != 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 1 + 31);  // the kill frame, then the fading tween fires on its 31st step
}

TEST_F(ActorsTest, AStraightLaserWithALifetimeStopsCollidingAtItsKillFrame) {
  Frame();
  CL_ENEMY owner;
  CL_LASER* laser = SpawnLaser(200, 0, 240, 100, 20, kPi / 2, kLaserPlain);
  laser->owner = &owner;
  int frames = 0;
  while (laser->noCollision == 0 && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 60 + 111);  // 60 warning frames, then frame counter 0..110
}

// The owned bit shows an itemBase of 10 after one frame and drops 18 items once its hit points
// reach 0. The second bit never gets an owner, so it vanishes on its first frame and the count
// stays at 18.
TEST_F(ActorsTest, AShotDownBitDropsEighteenItemsAndOneThatLosesItsOwnerNone) {
  Frame();
  CL_ENEMY owner;
  CL_BIT* bit = SpawnBit(240, 200, -1, 0);
  bit->owner = &owner;
  Frame();
  EXPECT_EQ(bit->itemBase, 10);
  bit->hitPoints = 0;
  Frame();
  EXPECT_EQ(bit->active, 0);
  EXPECT_EQ(ActiveCount(World().items), 18);

  CL_BIT* orphan = SpawnBit(240, 200, -1, 1);
  Frame();  // no owner: killed without a drop
  EXPECT_EQ(orphan->active, 0);
  EXPECT_EQ(ActiveCount(World().items), 18);
}

TEST_F(ActorsTest, AKilledBitReleasesItsOwnBulletsAndLasersOnly) {
  Frame();
  CL_ENEMY enemy;
  CL_BIT* bit = SpawnBit(240, 200, -1, 0);
  bit->owner = &enemy;
  CL_BULLET* bitsBullet = SpawnBullet(0, 0, 240, 200, 1, 0, 0, 0);
  CL_LASER* bitsLaser = SpawnLaser(-1, 0, 240, 200, 20, kPi / 2, kLaserPlain);
  CL_BULLET* enemysBullet = SpawnBullet(0, 0, 100, 200, 1, 0, 0, 0);
  ASSERT_TRUE(bitsBullet && bitsLaser && enemysBullet);
  bitsBullet->owner = bit;
  bitsLaser->owner = bit;
  enemysBullet->owner = &enemy;
  // Kill clears the owner of the bullet and the laser that name the bit. The bullet owned by the
  // enemy keeps its owner.
  bit->Kill();
  EXPECT_EQ(bitsBullet->owner, nullptr);
  EXPECT_EQ(bitsLaser->owner, nullptr);
  EXPECT_EQ(enemysBullet->owner, &enemy);
}

TEST_F(ActorsTest, AnItemFliesToThePanelAndCountsOnce) {
  Frame();
  CL_ITEM* item = World().SpawnItem(100, 400, 1);
  ASSERT_NE(item, nullptr);
  int frames = 0;
  double lastY = 0;
  // lastY keeps the item's y from before the frame in which it went inactive, so the final check
  // sees where it was collected: within 20 of 285.
  while (item->active != 0 && frames < 600) {
    lastY = item->y;
    Frame();
    ++frames;
  }
  EXPECT_EQ(item->active, 0);
  EXPECT_EQ(Player().item, 1);
  EXPECT_NEAR(lastY, 285, 20);
  EXPECT_EQ(item->layer, Player().layer);
}

// The first enemy is shot down with 30 starting hit points in layer 1. It gives 15 items and
// raises both virtual counters. The second still has 5 hit points, so Kill counts it only in
// realEnded and drops nothing.
TEST_F(ActorsTest, AShotDownEnemyDropsItemsAndCountsARemovedOneOnlyAsEnded) {
  Frame();
  CL_ENEMY* enemy = World().enemies.Take();
  enemy->active = 1;
  enemy->x = 240;
  enemy->y = 200;
  enemy->width = enemy->height = 32;
  enemy->initialHitPoints = 30;
  enemy->hitPoints = 0;
  enemy->layer = 1;
  enemy->Kill();
  EXPECT_EQ(ActiveCount(World().items), 15);
  EXPECT_EQ(Player().virtualDestroyed, 1);
  EXPECT_EQ(Player().virtualEnded, 1);

  CL_ENEMY* leaving = World().enemies.Take();
  leaving->active = 1;
  leaving->hitPoints = 5;
  leaving->Kill();
  EXPECT_EQ(Player().realEnded, 1);
  EXPECT_EQ(Player().realDestroyed, 0);
  EXPECT_EQ(ActiveCount(World().items), 15);
}

// The empty loop fills the bullet pool. FireBullet then returns null, but random2 must equal the
// first Draw(1000) of a generator seeded 77, and the states must match. So a full pool still costs
// exactly one draw.
TEST_F(ActorsTest, FiringABulletDrawsTheGeneratorEvenWhenThePoolIsFull) {
  Frame();
  while (SpawnBullet(0, 0, 240, 240, 0, 0, 0, 0) != nullptr) {
  }
  CL_ENEMY enemy;
  kit::rng::SeedGame(77);
  kit::rng::Mt19937 expected(77);
  EXPECT_EQ(CL_ENEMY::FireBullet(enemy, 0, 0, 240, 240, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(enemy.random2, expected.Draw(1000));
  EXPECT_EQ(kit::rng::GameGenerator().StateHash(), expected.StateHash());
}

}  // namespace
}  // namespace game_test
