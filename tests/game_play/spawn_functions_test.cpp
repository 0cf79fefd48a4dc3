// The spawn functions: what a new bullet, laser or bit starts with, and the type tables' looks.
#include <cmath>
#include <numbers>
#include <vector>

#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/tables/csv_table.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

using SpawnFunctionsTest = PlayTest;

// The ship, ready to be hit, on the given object.
void ShipOn(CL_PLAYER& player, const CL_OBJECT_DATA& object) {
  player.active = 1;
  player.x = object.x;
  player.y = object.y;
  player.layer = object.layer;
  player.frameCounter = 5;
  player.noCollision = 0;
}

TEST_F(SpawnFunctionsTest, ANewBulletCannotHitTheShipDuringItsFirstThreeFrames) {
  Frame();
  CL_BULLET* bullet = SpawnBullet(0, 0, 240, 240, 0, 0, 0, 0);
  ASSERT_NE(bullet, nullptr);
  int firstHit = 0;
  for (int frame = 1; frame <= 10 && firstHit == 0; ++frame) {
    Frame();
    ShipOn(Player(), *bullet);
    if (World().IsPlayerHit()) firstHit = frame;
  }
  EXPECT_EQ(firstHit, 4) << "a bullet lying on the ship hits first in its fourth frame";
}

TEST_F(SpawnFunctionsTest, ABentLaserStartsWithEverySectionOnItsHeadsCrossSection) {
  Frame();
  // From (100, 200), 20 wide: the cross-section stands across the heading, left of it first.
  struct Case {
    double direction;
    LASER_SECTION head;
  };
  const Case cases[] = {{0, {100, 210, 100, 190}},                    // heading right
                        {std::numbers::pi / 2, {90, 200, 110, 200}},  // heading down
                        {std::numbers::pi / 4,
                         {100 - 7.0710678f, 200 + 7.0710678f, 100 + 7.0710678f, 200 - 7.0710678f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction);
    CL_LASER* laser = SpawnSegmentLaser(5, kLaserPlain, 100, 200, 20, 3, c.direction);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->sectionCount, 5);
    EXPECT_DOUBLE_EQ(laser->beamWidth, 10) << "a bent laser keeps half its width";
    EXPECT_DOUBLE_EQ(laser->angle, c.direction + std::numbers::pi / 2);
    for (int i = 0; i < 5; ++i) {
      const LASER_SECTION& s = laser->sections[i];
      EXPECT_NEAR(s.leftX, c.head.leftX, 1e-4) << "section " << i;
      EXPECT_NEAR(s.leftY, c.head.leftY, 1e-4) << "section " << i;
      EXPECT_NEAR(s.rightX, c.head.rightX, 1e-4) << "section " << i;
      EXPECT_NEAR(s.rightY, c.head.rightY, 1e-4) << "section " << i;
    }
    EXPECT_EQ(laser->noCollision, 0) << "a bent laser may hit from its first frame";
    EXPECT_EQ(laser->faceMovement, 1);
  }
}

TEST_F(SpawnFunctionsTest, AnEnemyTypeTurnsTheSpriteWithItsMotionOnlyWhenItsFlagIsOne) {
  int turning = -1, fixed = -1;
  for (int t = 0; g_loadEnemy.Row(t) != nullptr; ++t) {
    const int flag = g_loadEnemy.Row(t)->turnsWithMotion;
    if (flag == 1 && turning < 0) turning = t;
    if (flag != 1 && fixed < 0) fixed = t;
  }
  ASSERT_GE(turning, 0);
  ASSERT_GE(fixed, 0);
  for (const int before : {0, 1}) {
    CL_ENEMY enemy;
    enemy.faceMovement = static_cast<std::uint8_t>(before);
    ApplyEnemyType(enemy, turning);
    EXPECT_EQ(enemy.faceMovement, 1) << "type " << turning << " turns with its motion";
    enemy.faceMovement = static_cast<std::uint8_t>(before);
    ApplyEnemyType(enemy, fixed);
    EXPECT_EQ(enemy.faceMovement, before) << "type " << fixed << " leaves the byte as it was";
    EXPECT_DOUBLE_EQ(enemy.hitRadius, g_loadEnemy.Row(fixed)->hitRadius);
  }
}

// Bullets and straight lasers ask for their sound only when it is above 0: sound 0 is the shot's.
TEST_F(SpawnFunctionsTest, BulletsAndStraightLasersRequestTheirSoundOnlyAboveZero) {
  Frame();
  for (const int sound : {0, 1, 7}) {
    for (const bool laser : {false, true}) {
      for (SE_SLOT& slot : g_seTable) slot.request = 0;
      if (laser) {
        ASSERT_NE(SpawnLaser(-1, sound, 240, 100, 20, 0, kLaserPlain), nullptr);
      } else {
        ASSERT_NE(SpawnBullet(0, sound, 240, 100, 0, 0, 0, 0), nullptr);
      }
      int requested = 0;
      for (const SE_SLOT& slot : g_seTable) requested += slot.request;
      EXPECT_EQ(requested, sound > 0 ? 1 : 0)
          << (laser ? "laser" : "bullet") << ", sound " << sound;
      EXPECT_EQ(g_seTable[sound].request, sound > 0 ? 1 : 0);
    }
  }
}

// A new bit starts with 10 hit points and cannot be hit until its caller opens it.
TEST_F(SpawnFunctionsTest, ANewBitHasTenHitPointsAndCannotBeHit) {
  Frame();
  CL_BIT* bit = SpawnBit(240, 200, -1, 3);
  ASSERT_NE(bit, nullptr);
  EXPECT_DOUBLE_EQ(bit->hitPoints, 10);
  EXPECT_EQ(bit->index, 3);
  bit->x = 240;
  bit->y = 200;
  bit->frameCounter = 5;
  CL_SHOT& shot = World().shots[0];
  shot.CL_SEQUENCE_OBJECT::Clear();
  shot.active = 1;
  shot.x = 240;
  shot.y = 200;
  shot.hitRadius = 4;
  shot.frameCounter = 5;
  Player().x = -500;
  World().CheckCollisions();
  EXPECT_DOUBLE_EQ(bit->hitPoints, 10) << "a shot passes through a new bit";
  bit->noCollision = 0;
  World().CheckCollisions();
  EXPECT_LT(bit->hitPoints, 10) << "an opened bit is hit";
}

// An enemy's bent laser becomes its last laser, takes its layer, and lights the muzzle glow: one
// effect in that layer that lives the laser's count plus 8 frames.
TEST_F(SpawnFunctionsTest, AnEnemysBentLaserLightsAMuzzleGlowForItsCountPlusEightFrames) {
  Frame();
  CL_ENEMY enemy;
  enemy.layer = 1;
  std::vector<const CL_EFECT_DATA*> before;
  for (const CL_EFECT_DATA& e : World().effects.effects)
    before.push_back(e.active != 0 ? &e : nullptr);
  CL_LASER* laser = AttachLaserWithGlow(enemy, 10, 100, 200, 16, 3, 0);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(enemy.lastLaser, laser);
  EXPECT_EQ(laser->owner, &enemy);
  EXPECT_EQ(laser->layer, 1);
  std::vector<const CL_EFECT_DATA*> lit;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const CL_EFECT_DATA& e = World().effects.effects[i];
    if (e.active != 0 && before[i] == nullptr) lit.push_back(&e);
  }
  ASSERT_EQ(lit.size(), 1u);
  EXPECT_EQ(lit[0]->lifetime, 10 + 8);
  EXPECT_EQ(lit[0]->layer, 1);
}

}  // namespace
}  // namespace game_test
