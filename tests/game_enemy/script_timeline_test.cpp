// The later stretches of the scripts' timelines, which the table of first shots never reaches: the
// leaving motions, the frames from which ring and dance members can be hit, the layer flips of the
// ring with guns, and what a shot-down enemy asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "game/actors/bit.h"
#include "game/actors/laser.h"
#include "game/effects/effect_pool.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

constexpr double kPi = std::numbers::pi;

class ScriptTimeline : public EnemyWorld {
 protected:
  // Runs frames until the enemy's script has run with action counter c (inclusive). An enemy that
  // changes layer may be stepped twice in one frame, so the counter may pass c by one.
  void RunThroughRun(const CL_ENEMY& e, int c) {
    for (int guard = 0; guard < 5000 && e.actionCounter <= c; ++guard) Frame(&e);
    ASSERT_GT(e.actionCounter, c) << "the script never ran with C " << c;
  }
};

// The motion fields a script sets when it sends its enemy away.
struct Motion {
  double speed, direction, accel, accelDirection;
};

TEST_F(ScriptTimeline, EnemiesLeaveOnTheirOwnFrame) {
  struct Case {
    const char* rule;
    EnemyPlacement placement;
    int run;  // the script run (C; F too for scripts that keep F) that sees the leaving motion
    Motion before;  // after the run before it
    Motion leaving;
  };
  const Case cases[] = {
      {"104 leaves upwards at speed 2 on F 1800",
       {.action = 104, .x = 100, .y = -40},
       1800,
       {0, kPi / 2, 0, 0},
       {2, 3 * kPi / 2, 0, 0}},
      {"106 leaves upwards at speed 3 on C 1200",
       {.action = 106, .x = 240, .y = -40},
       1200,
       {0, 0, 0, 0},
       {3, 3 * kPi / 2, 0, 0}},
      {"55 sinks from F 720, accelerating by 1/12 downwards",
       {.action = 55, .x = 240, .y = -60},
       720,
       {0, kPi / 2, 0, 3 * kPi / 2},
       {0, kPi / 2, 1.0 / 12, kPi / 2}},
      // A tween set on run 0 writes its value in the motion before run n + 1.
      {"5 drifts back out at speed -4 after 240 frames",
       {.action = 5, .x = -20, .y = 60},
       241,
       {0, 0, 0, 0},
       {-4, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Restart();
    CL_ENEMY& e = Place(c.placement);
    ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, c.run - 1));
    EXPECT_NEAR(e.speed, c.before.speed, 1e-9) << "before its frame";
    ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, c.run));
    ASSERT_EQ(e.active, 1);
    EXPECT_NEAR(e.speed, c.leaving.speed, 1e-9);
    EXPECT_NEAR(e.direction, c.leaving.direction, 1e-9);
    EXPECT_NEAR(e.accel, c.leaving.accel, 1e-12);
    if (c.leaving.accel != 0) {
      EXPECT_NEAR(e.accelDirection, c.leaving.accelDirection, 1e-9);
    }
  }
}

TEST_F(ScriptTimeline, Script55StopsFiringWhenItSinksAndItsAccelerationEndsSixtyFramesLater) {
  CL_ENEMY& e = Place({.action = 55, .x = 240, .y = -60});
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 599));
  e.lastLaser = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 600));
  EXPECT_NE(e.lastLaser, nullptr) << "F 600 fires";
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 719));
  e.lastLaser = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 720));
  EXPECT_EQ(e.lastLaser, nullptr) << "F 720 sinks and fires no more";
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 780));
  EXPECT_DOUBLE_EQ(e.accel, 1.0 / 12);
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 781));
  EXPECT_DOUBLE_EQ(e.accel, 0) << "the sinking acceleration stops after 60 frames";
}

TEST_F(ScriptTimeline, Script104ThrowsNoArcOnceItLeaves) {
  CL_ENEMY& e = Place({.action = 104, .x = 100, .y = -40});
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 1760));
  shots_.clear();
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 1760 + 80));
  ASSERT_EQ(e.active, 1);
  EXPECT_TRUE(shots_.empty()) << "an arc at F 1840, after leaving at 1800";
}

TEST_F(ScriptTimeline, Script106StopsDancingAfterItsLastRun) {
  CL_ENEMY& e = Place({.action = 106, .x = 240, .y = -40});
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 1200));
  const int layer = e.layer;
  const double offsetX = e.offsetX, offsetY = e.offsetY;
  shots_.clear();
  // Its cycle would toggle the layer at C 1206 and slide it along the figure.
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 1215));
  ASSERT_EQ(e.active, 1);
  EXPECT_EQ(e.layer, layer);
  EXPECT_DOUBLE_EQ(e.offsetX, offsetX);
  EXPECT_DOUBLE_EQ(e.offsetY, offsetY);
  EXPECT_TRUE(shots_.empty());
}

TEST_F(ScriptTimeline, Script12BitsLeaveWithItAtSpeedTwo) {
  CL_ENEMY& e = Place({.action = 12, .x = 240, .y = 80});
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 599));
  std::vector<const CL_BIT*> bits;
  for (int i = 0; i < kBitPoolSize; ++i) {
    const CL_BIT& bit = world_->bits[i];
    if (bit.active && bit.owner == &e) bits.push_back(&bit);
  }
  ASSERT_EQ(bits.size(), 5u);
  for (const CL_BIT* bit : bits) EXPECT_EQ(bit->speed, 0);
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 600));
  for (const CL_BIT* bit : bits) {
    EXPECT_DOUBLE_EQ(bit->speed, 2) << "bit " << bit->index;
    EXPECT_DOUBLE_EQ(bit->direction, 3 * kPi / 2) << "bit " << bit->index;
  }
}

// 104's arcs: three rings of 18 at speeds 1.5, 2 and 2.5 thrown opposite the beam, which turns by
// π/500 a frame from F 100, clockwise from the left half of the field and back from the right.
TEST_F(ScriptTimeline, Script104ThrowsArcsOfThreeSpeedsOppositeItsTurningBeam) {
  for (const double x : {100.0, 380.0}) {
    SCOPED_TRACE(x);
    Restart();
    CL_ENEMY& e = Place({.action = 104, .x = x, .y = -40});
    ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 159));
    shots_.clear();
    ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 160));
    const double turn = x < 240 ? kPi / 500 : -kPi / 500;
    EXPECT_DOUBLE_EQ(e.channelSpeed[0], turn);
    const double beam = e.channelValue[0];
    EXPECT_NEAR(beam, kPi / 2 + 60 * turn, 1e-9);  // turning since the motion after F 100
    EXPECT_NEAR(world_->lasers[kLaserPoolSize - 1].angle, beam, 1e-12) << "the beam follows";
    ASSERT_EQ(shots_.size(), 54u);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 18; ++j) {
        const Shot& s = shots_[static_cast<std::size_t>(18 * i + j)];
        EXPECT_DOUBLE_EQ(s.speed, 1.5 + 0.5 * i) << i << " " << j;
        EXPECT_NEAR(s.direction, beam + kPi + j * 1.6 * kPi / 17 - 0.8 * kPi, 1e-12) << i << j;
      }
    }
  }
}

// Speeds the table of first shots does not hold: 101's bursts of three and 106's rings of 80.
TEST_F(ScriptTimeline, FirstVolleysLeaveAtTheirScriptsSpeed) {
  struct Case {
    const char* rule;
    EnemyPlacement placement;
    std::size_t shots;
    double speed;
  };
  const Case cases[] = {
      {"101 fires at 2", {.action = 101, .x = 100, .y = -40, .random1 = 0}, 3, 2},
      {"106 rings at 1.2", {.action = 106, .x = 240, .y = -40}, 80, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Restart();
    CL_ENEMY& e = Place(c.placement);
    Frame(&e);
    ASSERT_EQ(shots_.size(), c.shots);
    for (const Shot& s : shots_) EXPECT_DOUBLE_EQ(s.speed, c.speed);
  }
}

// 103's bursts: four pairs a quarter turn apart, each a shot at 3 along the burst's angle and one
// at 1.3 turned further by the spread channel.
TEST_F(ScriptTimeline, Script103FiresPairsAQuarterTurnApart) {
  CL_ENEMY& e = Place({.action = 103, .x = 100, .y = -40});
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 41));
  shots_.clear();
  ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, 42));
  ASSERT_EQ(shots_.size(), 8u);
  const double base = e.channelValue[0], spread = e.channelValue[1];
  EXPECT_NE(spread, 0);
  for (int i = 0; i < 4; ++i) {
    const Shot& fast = shots_[static_cast<std::size_t>(2 * i)];
    const Shot& slow = shots_[static_cast<std::size_t>(2 * i + 1)];
    EXPECT_DOUBLE_EQ(fast.speed, 3) << i;
    EXPECT_NEAR(fast.direction, base + i * kPi / 2, 1e-12) << i;
    EXPECT_DOUBLE_EQ(slow.speed, 1.3) << i;
    EXPECT_NEAR(slow.direction, base + i * kPi / 2 + spread, 1e-12) << i;
  }
}

// 55's volleys: from each of its six muzzles two bouncing lasers a quarter turn apart, tilted
// outwards (110° on the left, 70° on the right).
TEST_F(ScriptTimeline, Script55FiresPairsOfBouncingLasersFromSixMuzzles) {
  CL_ENEMY& e = Place({.action = 55, .x = 240, .y = -60});
  OBJECT_WORLD& w = *world_;
  w.enemies.StepTwoPasses([&w] { return w.player.layer; }, [](auto&) {});  // F 0, lasers unmoved
  const double muzzleX[6] = {-100, -80, -60, 60, 80, 100};
  const double muzzleY[6] = {20, 40, 60, 60, 40, 20};
  for (int k = 0; k < 6; ++k) {
    const double tilt = k < 3 ? 11 * kPi / 18 : 7 * kPi / 18;
    for (int j = 0; j < 2; ++j) {
      const CL_LASER& laser = w.lasers[kLaserPoolSize - 1 - (2 * k + j)];
      ASSERT_EQ(laser.active, 1) << k << j;
      EXPECT_EQ(laser.kind, kLaserReflecting);
      EXPECT_DOUBLE_EQ(laser.speed, 5);
      EXPECT_NEAR(laser.direction, j * kPi / 2 - kPi / 4 + tilt, 1e-12) << k << j;
      EXPECT_NEAR(laser.baseX, e.x + muzzleX[k], 1e-9) << k;
      EXPECT_NEAR(laser.baseY, e.y + muzzleY[k], 1e-9) << k;
    }
  }
}

// The no-collision byte after given runs of the script.
TEST_F(ScriptTimeline, RingAndDanceMembersBecomeHittableOnTheirFrames) {
  struct Check {
    int run;
    int noCollision;
  };
  struct Case {
    const char* rule;
    EnemyPlacement placement;
    std::vector<Check> checks;
  };
  const Case cases[] = {
      {"100 from F 90",
       {.action = 100, .x = 240, .y = -40, .groupCount = 6, .member = 2},
       {{0, 1}, {89, 1}, {90, 0}}},
      {"102 from F 90",
       {.action = 102, .x = 240, .y = -40, .groupCount = 6, .member = 2},
       {{0, 1}, {30, 1}, {89, 1}, {90, 0}}},
      // C 60 starts the cycle at F 0; F 60 of a cycle makes it untouchable, F 180 hittable again.
      {"106 from F 180 of each cycle, not at F 60",
       {.action = 106, .x = 240, .y = -40},
       {{0, 1}, {239, 1}, {240, 0}, {300, 0}, {301, 1}, {420, 1}, {421, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Restart();
    CL_ENEMY& e = Place(c.placement);
    for (const Check& check : c.checks) {
      ASSERT_NO_FATAL_FAILURE(RunThroughRun(e, check.run));
      EXPECT_EQ(e.noCollision, check.noCollision) << "after the run with C " << check.run;
    }
  }
}

TEST_F(ScriptTimeline, Script102FlipsItsLayerWhenFModOneHundredTwentyIs119) {
  CL_ENEMY& e = Place({.action = 102, .x = 240, .y = -40, .groupCount = 6, .member = 1});
  // The layer after each run with C = F.
  std::vector<int> layers;
  while (e.active && e.actionCounter < 365) {
    const int before = e.actionCounter;
    Frame(&e);
    for (int c = before; c < e.actionCounter; ++c) layers.push_back(e.layer);
  }
  ASSERT_GE(layers.size(), 360u);
  std::string flips;
  for (std::size_t f = 1; f < layers.size(); ++f) {
    if (layers[f] != layers[f - 1]) flips += std::to_string(f) + " ";
  }
  EXPECT_EQ(layers[0], 0);
  EXPECT_EQ(flips, "119 239 359 ");
}

// Shot down: sound 6 and effect 2, which shows nothing of its own but, as every spawn does, starts
// the effects' standard generator afresh. Leaving the field asks for neither.
TEST_F(ScriptTimeline, ShotDownRequestsTheKillSoundAndTheEmptyEffect) {
  for (const bool shotDown : {true, false}) {
    SCOPED_TRACE(shotDown ? "shot down" : "removed");
    Restart();
    CL_ENEMY& e = Place({.action = 99, .x = 200, .y = -40});
    Frame();
    for (SE_SLOT& slot : g_seTable) slot.request = 0;
    const int effectsBefore = ActiveCount(kEffects);
    kit::rng::SeedStd(12345);
    e.hitPoints = shotDown ? 0 : 1;  // one hit point left: removed, not shot down
    e.Kill();
    kit::rng::StdRand fresh;
    fresh.Seed(shotDown ? 0 : 12345);
    EXPECT_EQ(kit::rng::StdGenerator().State(), fresh.State()) << "the spawn of an effect";
    EXPECT_EQ(ActiveCount(kEffects), effectsBefore) << "effect 2 shows nothing";
    int requested = 0;
    for (const SE_SLOT& slot : g_seTable) requested += slot.request != 0;
    EXPECT_EQ(g_seTable[6].request, shotDown ? 1 : 0);
    EXPECT_EQ(requested, shotDown ? 1 : 0);
  }
}

}  // namespace
}  // namespace enemy_test
