// Collisions: the player's side of the circle rule, the gates and the band of the laser test, and
// the order in which a shot meets bits, the boss and enemies.
#include <string>

#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

// An active, stepped object of a pool at (x, y), ready to collide.
template <typename T>
T& Ready(T& object, double x, double y, double radius) {
  object.CL_SEQUENCE_OBJECT::Clear();
  object.active = 1;
  object.x = x;
  object.y = y;
  object.hitRadius = radius;
  object.frameCounter = 5;
  return object;
}

// A laser whose band runs down from y 100 to 300 between x 90 and 110: the inner half is x 95-105.
CL_LASER& DownwardBand(CL_LASER& laser) {
  laser.CL_SEQUENCE_OBJECT::Clear();
  laser.active = 1;
  laser.frameCounter = 1;
  laser.sectionCount = 2;
  laser.sections[0] = {90, 100, 110, 100};
  laser.sections[1] = {90, 300, 110, 300};
  return laser;
}

struct PlayerSideCase {
  const char* name;
  int playerActive;
  int playerFrame;
  int playerNoCollision;
  bool hit;
};

class PlayerSideTest : public PlayTest, public ::testing::WithParamInterface<PlayerSideCase> {};

// The player is the second object of every pair IsPlayerHit tests: its own gates count as much as
// the bullet's or the enemy's.
TEST_P(PlayerSideTest, TheShipsOwnGatesDecideForBulletsAndEnemies) {
  const PlayerSideCase& c = GetParam();
  CL_PLAYER& player = Player();
  player.x = 200;
  player.y = 300;
  player.active = static_cast<std::uint8_t>(c.playerActive);
  player.frameCounter = c.playerFrame;
  player.noCollision = static_cast<std::uint8_t>(c.playerNoCollision);
  Ready(World().bullets[0], 201, 300, 4);
  EXPECT_EQ(World().IsPlayerHit(), c.hit) << "a bullet on the ship";
  World().bullets[0].active = 0;
  Ready(World().enemies[0], 201, 300, 4);
  EXPECT_EQ(World().IsPlayerHit(), c.hit) << "an enemy on the ship";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerSideTest,
                         ::testing::Values(PlayerSideCase{"Ready", 1, 1, 0, true},
                                           PlayerSideCase{"FrameZero", 1, 0, 0, false},
                                           PlayerSideCase{"NoCollision", 1, 5, 1, false},
                                           PlayerSideCase{"Inactive", 0, 5, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each object's radius is multiplied by its own scale: the ship's side and the other's alike.
TEST(CircleRule, EachRadiusIsScaledByItsOwnObjectsScale) {
  struct Case {
    double radiusA, scaleA, radiusB, scaleB, dy;
    bool overlap;
  };
  const Case cases[] = {{1, 1, 2, 2, 5, false},     {1, 1, 2, 2, 4.9, true},
                        {2, 2, 1, 1, 5, false},     {2, 2, 1, 1, 4.9, true},
                        {4, 0.5, 6, 0.5, 5, false}, {4, 0.5, 6, 0.5, 4.9, true}};
  for (const Case& c : cases) {
    CL_BULLET a, b;
    a.hitRadius = c.radiusA;
    a.scale = c.scaleA;
    b.hitRadius = c.radiusB;
    b.scale = c.scaleB;
    a.y = 100;
    b.y = 100 + c.dy;
    EXPECT_EQ(CirclesOverlap(a, b), c.overlap)
        << c.radiusA << " x " << c.scaleA << " and " << c.radiusB << " x " << c.scaleB
        << " at distance " << c.dy;
  }
}

struct LaserGateCase {
  const char* name;
  int laserActive;
  int laserLayer;
  int laserNoCollision;
  int objectNoCollision;
  bool hit;
};

class LaserGateTest : public PlayTest, public ::testing::WithParamInterface<LaserGateCase> {};

// Every gate of the laser test alone shuts it: the object lies in the middle of the band.
TEST_P(LaserGateTest, AnyOneGateKeepsTheLaserFromHitting) {
  const LaserGateCase& c = GetParam();
  CL_LASER laser;
  DownwardBand(laser);
  laser.active = static_cast<std::uint8_t>(c.laserActive);
  laser.layer = static_cast<std::uint8_t>(c.laserLayer);
  laser.noCollision = static_cast<std::uint8_t>(c.laserNoCollision);
  CL_BULLET target;
  target.frameCounter = 0;
  target.layer = 0;
  target.noCollision = static_cast<std::uint8_t>(c.objectNoCollision);
  target.x = 100;
  target.y = 200;
  EXPECT_EQ(LaserHitsObject(target, laser), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaserGateTest,
                         ::testing::Values(LaserGateCase{"Open", 1, 0, 0, 0, true},
                                           LaserGateCase{"LaserInactive", 0, 0, 0, 0, false},
                                           LaserGateCase{"OtherLayer", 1, 1, 0, 0, false},
                                           LaserGateCase{"LaserNoCollision", 1, 0, 1, 0, false},
                                           LaserGateCase{"ObjectNoCollision", 1, 0, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using LaserBandTest = PlayTest;
using CollisionOrderTest = PlayTest;

// The band's inner half is found from the section's width along both axes; the object's own
// radius plays no part, and sections past the laser's count are not its own.
TEST_F(LaserBandTest, ADownwardBeamHitsInsideItsInnerHalfAndOnlyWithinItsOwnSections) {
  CL_LASER laser;
  DownwardBand(laser);
  laser.sections[2] = {90, 500, 110, 500};  // left over from a longer laser
  CL_BULLET target;
  target.frameCounter = 0;
  struct Case {
    double x, y, radius;
    int sections;
    bool hit;
  };
  const Case cases[] = {
      {100, 200, 0, 2, true},  {96, 200, 0, 2, true},   {104, 120, 0, 2, true},
      {93, 200, 0, 2, false},  {107, 200, 0, 2, false}, {93, 200, 50, 2, false},
      {100, 400, 0, 2, false}, {100, 400, 0, 3, true},  {100, 90, 0, 2, false},
  };
  for (const Case& c : cases) {
    target.x = c.x;
    target.y = c.y;
    target.hitRadius = c.radius;
    laser.sectionCount = c.sections;
    EXPECT_EQ(LaserHitsObject(target, laser), c.hit)
        << "object at (" << c.x << ", " << c.y << ") radius " << c.radius << ", laser of "
        << c.sections << " sections";
  }
}

// Lasers are tested against the ship only while it is active (no other gate of the laser test
// reads that byte), and they hit a ship whose frame counter is 0.
TEST_F(LaserBandTest, LasersHitTheShipFromItsFrameZeroButOnlyWhileItIsActive) {
  CL_PLAYER& player = Player();
  player.x = 100;
  player.y = 200;
  player.noCollision = 0;
  DownwardBand(World().lasers[kLaserPoolSize - 1]);
  struct Case {
    int active, frame;
    bool hit;
  };
  for (const Case& c : {Case{1, 0, true}, Case{1, 5, true}, Case{0, 5, false}}) {
    player.active = static_cast<std::uint8_t>(c.active);
    player.frameCounter = c.frame;
    EXPECT_EQ(World().IsPlayerHit(), c.hit)
        << "ship active " << c.active << ", frame counter " << c.frame;
  }
}

// A shot over a bit, the boss and an enemy at once: bits are tested first, then the boss, then the
// enemies, and the shot is spent on the first it hits.
TEST_F(CollisionOrderTest, AShotIsSpentOnTheFirstTargetInTheOrderBitsBossEnemies) {
  struct Case {
    bool bit, boss, enemy;
    const char* hurt;
  };
  for (const Case& c : {Case{true, true, true, "bit"}, Case{false, true, true, "boss"},
                        Case{false, false, true, "enemy"}}) {
    SetUp();
    Player().x = -500;
    CL_SHOT& shot = Ready(World().shots[3], 240, 200, 4);
    shot.damage = 1;
    CL_BIT& bit = Ready(World().bits[0], 240, 200, 10);
    CL_BOSS& boss = Ready(World().boss, 240, 200, 10);
    CL_ENEMY& enemy = Ready(World().enemies[0], 240, 200, 10);
    CL_ENEMY& second = Ready(World().enemies[1], 240, 200, 10);
    bit.active = c.bit ? 1 : 0;
    boss.active = c.boss ? 1 : 0;
    enemy.active = c.enemy ? 1 : 0;
    bit.hitPoints = boss.hitPoints = enemy.hitPoints = second.hitPoints = 10;
    World().CheckCollisions();
    const std::string hurt = bit.hitPoints < 10 ? "bit" : boss.hitPoints < 10 ? "boss" : "enemy";
    EXPECT_EQ(hurt, c.hurt);
    EXPECT_DOUBLE_EQ(bit.hitPoints + boss.hitPoints + enemy.hitPoints + second.hitPoints, 39)
        << "one shot, one hit of its damage (first " << c.hurt << ")";
    EXPECT_EQ(shot.hitFlag, 1);
    TearDown();
  }
}

}  // namespace
}  // namespace game_test
