// The object world: pool hand-out, the collision rule, the layer passes and the laser batch.
#include <climits>

#include "game/world/spawn.h"
#include "kit/gfx.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

using WorldTest = PlayTest;

// Spawns take slots from a free stack built at each frame's rebuild, highest index first. A slot
// freed between rebuilds stays out of the stack until the next rebuild.
TEST_F(WorldTest, SpawnsTakeTheHighestFreeIndexAndAFullPoolWaitsForTheNextRebuild) {
  Frame();  // the first rebuild: every bullet free
  CL_BULLET* first = SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0);
  CL_BULLET* second = SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0);
  EXPECT_EQ(first, &World().bullets[kBulletPoolSize - 1]);
  EXPECT_EQ(second, &World().bullets[kBulletPoolSize - 2]);
  for (int i = 2; i < kBulletPoolSize; ++i)
    ASSERT_NE(SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0), nullptr);
  first->Kill();
  // Killed after the rebuild: not handed out again before the next one.
  EXPECT_EQ(SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0), nullptr);
  // Cancelling the remaining bullets lets the next rebuild find every slot free, so the top slot
  // is handed out first again.
  CancelBullets();
  Frame();
  EXPECT_EQ(World().bullets.freeCount, kBulletPoolSize);
  EXPECT_EQ(SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0), &World().bullets[kBulletPoolSize - 1]);
}

// One collision case: the bullet's x offset from the player, its layer, its frame counter, its
// noCollision flag, and whether a hit is expected.
struct TouchCase {
  const char* name;
  double distance;
  int layer;
  int frameCounter;
  int noCollision;
  bool hit;
};

class CollisionRuleTest : public PlayTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(CollisionRuleTest, BulletAgainstThePlayer) {
  const TouchCase& c = GetParam();
  CL_PLAYER& player = Player();
  // The player stands at (200, 300) on frame 5. The bullet in slot 0 is set up by hand rather than
  // spawned.
  player.x = 200;
  player.y = 300;
  player.frameCounter = 5;
  CL_BULLET& bullet = World().bullets[0];
  bullet.CL_SEQUENCE_OBJECT::Clear();
  bullet.active = 1;
  bullet.hitRadius = 4;  // 4 + the player's 2: touching at distance 6
  bullet.x = 200 + c.distance;
  bullet.y = 300;
  bullet.layer = static_cast<std::uint8_t>(c.layer);
  bullet.frameCounter = c.frameCounter;
  bullet.noCollision = static_cast<std::uint8_t>(c.noCollision);
  EXPECT_EQ(World().IsPlayerHit(), c.hit);
}

// Only a distance strictly below the summed radii hits, so 6.0 misses and 5.999 hits. The other
// cases sit well inside but each breaks one rule: other layer, frame 0, or noCollision.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionRuleTest,
                         ::testing::Values(TouchCase{"EqualDistanceIsNoHit", 6.0, 0, 1, 0, false},
                                           TouchCase{"JustInside", 5.999, 0, 1, 0, true},
                                           TouchCase{"OtherLayer", 1.0, 1, 1, 0, false},
                                           TouchCase{"FrameZero", 1.0, 0, 0, 0, false},
                                           TouchCase{"NoCollision", 1.0, 0, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each reach is hitRadius times scale, giving 4 + 1 = 5. The circles overlap only when the gap is
// below 5.
TEST_F(WorldTest, ScaledRadiiDecideTheOverlap) {
  CL_BULLET a, b;
  a.hitRadius = 2;
  a.scale = 2;  // reach 4
  b.hitRadius = 1;
  b.scale = 1;  // reach 1
  a.x = 0;
  b.x = 5;
  EXPECT_FALSE(CirclesOverlap(a, b));
  b.x = 4.9;
  EXPECT_TRUE(CirclesOverlap(a, b));
}

// In pass one the tween moves the mover into the player's layer, so pass two steps it again. Its
// counter reaches 2, while the stayer, left in layer 1, has 1.
TEST_F(WorldTest, AnObjectEnteringThePlayersLayerInPassOneIsSteppedAgainInPassTwo) {
  Frame();
  CL_BULLET* mover = SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0);
  CL_BULLET* stayer = SpawnBullet(0, 0, 100, 100, 0, 0, 0, 0);
  mover->layer = 1;
  stayer->layer = 1;
  // A tween that moves the bullet into the player's layer on its first step.
  AddTween(mover->tweens, &mover->layer, 0, kTweenByte, 0);
  Frame();
  EXPECT_EQ(mover->frameCounter, 2);
  EXPECT_EQ(stayer->frameCounter, 1);
}

// Every laser slot holds a trail of kLaserMaxSections - 1 segments. The single triangles call
// carries kLaserBatchVertices / 6 segments of six vertices each, and the rest are counted as
// dropped.
TEST_F(WorldTest, TheLaserBatchDropsSegmentsPastItsBuffer) {
  Frame();
  for (int i = 0; i < kLaserPoolSize; ++i) {
    CL_LASER* laser = SpawnSegmentLaser(kLaserMaxSections, kLaserPlain, 240, 240, 10, 0, 0);
    ASSERT_NE(laser, nullptr);
    laser->frameCounter = 500;  // a full trail
    laser->graceFrames = 100000;
  }
  kit::gfx::ClearDrawLog();
  kit::gfx::EnableDrawLog(true);
  World().DrawLasers();
  int triangleCalls = 0;
  for (const auto& record : kit::gfx::DrawLog()) {
    triangleCalls += record.op == kit::gfx::DrawOp::Triangles ? 1 : 0;
  }
  kit::gfx::EnableDrawLog(false);
  EXPECT_EQ(triangleCalls, 1);
  EXPECT_EQ(World().droppedLaserSegments,
            kLaserPoolSize * (kLaserMaxSections - 1) - kLaserBatchVertices / 6);
}

// Half pi points the first beam down. After it is killed and its slot reused, every one of the new
// beam's 60 warning frames must put all six vertices of its one segment on its origin (400, 50),
// and none on the old band.
TEST_F(WorldTest, AStraightLaserInAReusedSlotDrawsItsWarningOnItsOriginNotTheOldBeam) {
  constexpr double kHalfPi = 1.5707963267948966;
  Frame();
  // A full beam down from (100, 100), 20 wide: its band runs from x 90-110, y 100-800.
  CL_LASER* old = SpawnLaser(-1, 0, 100, 100, 20, kHalfPi, kLaserPlain);
  ASSERT_NE(old, nullptr);
  old->owner = &Player();
  while (old->frameCounter < 80) Frame();
  ASSERT_NEAR(old->sections[1].leftY, 800, 0.01);
  old->Kill();
  while (old->active != 0) Frame();
  Frame();  // the slot is free again at this rebuild

  CL_LASER* fresh = SpawnLaser(-1, 0, 400, 50, 20, 0, kLaserPlain);
  ASSERT_EQ(fresh, old) << "the new laser must take the old one's slot";
  fresh->owner = &Player();
  // The 0.1 margin also catches vertices lying on the old band's outline after float rounding.
  const auto onOldBand = [](const kit::gfx::Vertex& v) {
    return v.x >= 89.9f && v.x <= 110.1f && v.y >= 99.9f && v.y <= 800.1f;
  };
  for (int warning = 0; warning < 60; ++warning) {
    Frame();
    ASSERT_LE(fresh->frameCounter, 0);
    const auto batch = World().LaserBatch();
    ASSERT_EQ(batch.size(), 6u) << "one segment for the one laser";
    for (const kit::gfx::Vertex& v : batch) {
      EXPECT_FALSE(onOldBand(v)) << "warning frame " << fresh->frameCounter
                                 << ": a vertex lies on the killed beam's outline at (" << v.x
                                 << ", " << v.y << ")";
      EXPECT_FLOAT_EQ(v.x, 400) << "a warning beam sits on its origin";
      EXPECT_FLOAT_EQ(v.y, 50) << "a warning beam sits on its origin";
    }
  }
}

TEST_F(WorldTest, ALaserHitsInsideTheInnerHalfOfItsBandOnly) {
  CL_LASER laser;
  laser.active = 1;
  laser.frameCounter = 1;
  laser.sectionCount = 2;
  // A band from y 100 to 120 (width 20) running from x 0 to x 100: the inner half is y 105-115.
  laser.sections[0] = {0, 100, 0, 120};
  laser.sections[1] = {100, 100, 100, 120};
  CL_BULLET target;
  target.frameCounter = 0;  // a laser, unlike a circle, hits on frame 0
  target.x = 50;
  // Both 110 and 106 lie within 105-115 and hit. 103 and 118 are inside the band but outside its
  // inner half, so they miss.
  for (const auto& [y, hit] : {std::pair{110.0, true}, std::pair{106.0, true},
                               std::pair{103.0, false}, std::pair{118.0, false}}) {
    target.y = y;
    EXPECT_EQ(LaserHitsObject(target, laser), hit) << "y " << y;
  }
  target.y = 110;
  // A laser on frame 0 misses, and so does a target with a negative frame counter.
  laser.frameCounter = 0;
  EXPECT_FALSE(LaserHitsObject(target, laser));
  laser.frameCounter = 1;
  target.frameCounter = -1;
  EXPECT_FALSE(LaserHitsObject(target, laser));
}

}  // namespace
}  // namespace game_test
