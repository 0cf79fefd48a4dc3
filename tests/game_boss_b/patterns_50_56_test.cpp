// The laser patterns (actions 50 and 51) and the casting patterns around a core bit (53 and 56):
// their first volleys, cycles, layers, bits and random draws.
#include <cmath>
#include <numbers>

#include "game/actors/laser.h"
#include "kit/base/random.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_boss_b/boss_fixture.h"

namespace boss_b_test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

using Action50 = BossPatternTest;
using Action51 = BossPatternTest;
using Action53 = BossPatternTest;
using Action56 = BossPatternTest;

TEST_F(Action50, UpwardFansInFixedLayersThenSideVolleysAndA360FrameCycle) {
  // The player (and so the boss) is in VIRTUAL: the first fan is still REAL.
  Player().layer = 1;
  StartPhase(50);
  RunThroughA(400);
  const auto fan1 = LasersAtA(30);
  const auto fan2 = LasersAtA(60);
  ASSERT_EQ(fan1.size(), 12u);
  ASSERT_EQ(fan2.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const double d = 3 * kPi / 2 - kPi / 4 + i * 0.14279966607226333;
    EXPECT_NEAR(fan1[i].direction, d, kEps);
    EXPECT_NEAR(fan2[i].direction, d, kEps);
    EXPECT_EQ(fan1[i].type, 14);
    EXPECT_EQ(fan1[i].speed, 6);
    EXPECT_EQ(fan1[i].layer, 0);
    EXPECT_EQ(fan2[i].layer, 1);
    EXPECT_EQ(fan1[i].owner, &Boss());
  }
  EXPECT_EQ(world_->lasers[fan1[0].index].kind, kLaserReflecting);

  // Side volleys every 3 frames in the two swoops; none on the swoop's first frame.
  const std::vector<int> expected = {
      30,  60,  183, 186, 189, 192, 195, 198, 201, 204, 207,
      243, 246, 249, 252, 255, 258, 261, 264, 267, 390};  // the second cycle's first fan: F runs
                                                          // 1-360 now
  EXPECT_EQ(VolleyFrames(), expected);
  const auto side = LasersAtA(183);
  ASSERT_EQ(side.size(), 4u);
  // Second laser REAL, fourth VIRTUAL, first and third in the boss's (VIRTUAL) layer.
  EXPECT_EQ(side[0].layer, 1);
  EXPECT_EQ(side[1].layer, 0);
  EXPECT_EQ(side[2].layer, 1);
  EXPECT_EQ(side[3].layer, 1);
  // Both sides of the motion: directions D ± π/2 ∓ π/6 around one motion direction D.
  const double d = side[0].direction - (kPi / 2 - kPi / 6);
  EXPECT_NEAR(side[1].direction, d + kPi / 2 + kPi / 6, kEps);
  EXPECT_NEAR(side[2].direction, d - kPi / 2 - kPi / 6, kEps);
  EXPECT_NEAR(side[3].direction, d - kPi / 2 + kPi / 6, kEps);
  EXPECT_EQ(DrawsMade(), 0);
}

TEST_F(Action50, FollowsThePlayersLayerAfterTheFramesSpawns) {
  StartPhase(50);
  RunThroughA(29);
  Player().layer = 1;
  RunThroughA(30);
  // The fan went out before the flip: still REAL; the boss is VIRTUAL now.
  for (const Fired& l : LasersAtA(30)) EXPECT_EQ(l.layer, 0);
  EXPECT_EQ(Boss().layer, 1);
}

TEST_F(Action50, SwoopsThroughItsCorners) {
  StartPhase(50);
  const struct {
    int a;
    double x, y;
  } kStops[] = {{150, 440, 50}, {210, 40, 200}, {235, 40, 50}, {270, 440, 200}, {360, 240, 150}};
  for (const auto& stop : kStops) {
    RunThroughA(stop.a);
    SCOPED_TRACE(stop.a);
    // The glide profiles land within a frame's step of their targets.
    EXPECT_NEAR(Boss().baseX, stop.x, 15);
    EXPECT_NEAR(Boss().baseY, stop.y, 15);
  }
}

TEST_F(Action51, TwoBitsWithSweepingBeamsAndCurlingRingPairs) {
  StartPhase(51, 1200, 5000, 200, 100);
  RunThroughA(0);
  const auto bits = BossBits();
  ASSERT_EQ(bits.size(), 2u);
  // Left bit VIRTUAL, right bit REAL; enemy type 2's look; spawned HP and item base.
  const CL_BIT& left = bits[0]->baseX < bits[1]->baseX ? *bits[0] : *bits[1];
  const CL_BIT& right = &left == bits[0] ? *bits[1] : *bits[0];
  EXPECT_EQ(left.baseX, 100);
  EXPECT_EQ(right.baseX, 300);
  EXPECT_EQ(left.baseY, 130);
  EXPECT_EQ(left.layer, 1);
  EXPECT_EQ(right.layer, 0);
  EXPECT_EQ(left.hitPoints, 10);
  EXPECT_EQ(left.hitRadius, 8);
  EXPECT_EQ(left.itemBase, 10);
  RunThroughA(30);
  EXPECT_NEAR(left.scale, 1.0, 1e-9);  // grown in over 30 frames
  EXPECT_EQ(left.scaleSpeed, 0);

  // The beams come at F = 1 only, one per bit, owned by it.
  const auto beams = LasersAtA(1);
  ASSERT_EQ(beams.size(), 2u);
  for (const Fired& b : beams) {
    const CL_LASER& laser = world_->lasers[b.index];
    EXPECT_TRUE(laser.IsStraight());
    EXPECT_EQ(laser.beamWidth, 32);
    EXPECT_EQ(laser.owner->layer, laser.layer);
    EXPECT_EQ(laser.angle, 0);
  }
  EXPECT_EQ(VolleyFrames(), (std::vector<int>{1}));

  // The turn starts when the beam's own tween fires: its tweens only run once its 60 warning
  // frames are over, so 60 frames after that (A = 121).
  const CL_LASER& beam = world_->lasers[beams[0].index];
  while (beam.frameCounter < 60) Frame();
  EXPECT_EQ(Boss().actionFrame, 121);
  EXPECT_EQ(beam.angleSpeed, 0);
  Frame();
  // Both beams turn, each its own way: the VIRTUAL bit's clockwise, the REAL bit's the other way.
  for (const Fired& b : beams) {
    const CL_LASER& laser = world_->lasers[b.index];
    EXPECT_EQ(laser.angleSpeed, laser.layer == 1 ? 0.017453292519943295 : -0.017453292519943295)
        << "51's beam in layer " << laser.layer << " turns at " << (laser.layer == 1 ? "+" : "-")
        << "π/180";
  }
  EXPECT_NE(world_->lasers[beams[0].index].layer, world_->lasers[beams[1].index].layer);

  // F = 120: one R(1000) and two rings of 12 bent lasers, VIRTUAL curling clockwise first.
  kit::rng::Mt19937 reference(kSeed);
  const double base = reference.Draw(1000) * 0.006283185307179587;
  const auto rings = LasersAtA(120);
  ASSERT_EQ(rings.size(), 24u);
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    const CL_LASER& l = world_->lasers[rings[i].index];
    EXPECT_NEAR(rings[i].direction, base + (i % 12) * kPi / 6, kEps);
    EXPECT_EQ(rings[i].layer, i < 12 ? 1 : 0);
    EXPECT_EQ(rings[i].type, 14);
    EXPECT_EQ(rings[i].speed, 4.5);
    EXPECT_EQ(l.turnRate, i < 12 ? 0.10471975511965977 : -0.10471975511965977);
  }
  EXPECT_EQ(DrawsMade(), 1);
  RunThroughA(200);
  EXPECT_EQ(VolleyFrames(), (std::vector<int>{1, 120, 180}));
  EXPECT_EQ(DrawsMade(), 2);
}

TEST_F(Action51, AShotDownBitTakesItsBeamWithIt) {
  StartPhase(51);
  RunThroughA(1);
  CL_BIT& bit = *BossBits()[0];
  CL_LASER* beam = bit.lastLaser;
  ASSERT_NE(beam, nullptr);
  bit.hitPoints = -1;
  Frame();
  EXPECT_EQ(beam->owner, nullptr);
  // It goes once its warning is over: no collision at once, fading out for 30 frames.
  while (beam->frameCounter < 1) Frame();
  EXPECT_EQ(beam->noCollision, 1);
  Frames(31);
  EXPECT_EQ(beam->active, 0);
}

TEST_F(Action53, CoreBitCirclesOnThePentagonWavyLasersAndTurningRings) {
  StartPhase(53);
  RunThroughA(0);
  const auto bits = BossBits();
  ASSERT_EQ(bits.size(), 1u);
  const CL_BIT& core = *bits[0];
  EXPECT_EQ(core.graph, g_bossPartGraphs[5]);
  EXPECT_EQ(core.noCollision, 1);
  EXPECT_EQ(core.alpha, 8.5);  // fading in from 0
  // The boss becomes hittable after 30 frames.
  Boss().noCollision = 1;
  RunThroughA(29);
  EXPECT_EQ(Boss().noCollision, 1);
  RunThroughA(30);
  EXPECT_EQ(Boss().noCollision, 0);
  EXPECT_EQ(core.alpha, 255);

  // Rings at F = 0 (clockwise) and F = 90 (counter-clockwise).
  for (const int a : {0, 90}) {
    if (a == 90) RunThroughA(a);
    const auto ring = BulletsAtA(a);
    ASSERT_EQ(ring.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(ring[i].type, 5);
      EXPECT_EQ(ring[i].speed, 0);
      EXPECT_EQ(ring[i].orbitRadiusSpeed, 2.0);
      EXPECT_NEAR(ring[i].orbitAngle, i * kPi / 3, 1e-12);
      EXPECT_EQ(ring[i].orbitAngleSpeed, a == 0 ? 0.008975979010256551 : -0.008975979010256551);
    }
  }

  // F = 180: the vertex announced at F = 90 (vertex 2) fires four lasers a quarter wave apart.
  RunThroughA(180);
  const auto wavy = LasersAtA(180);
  ASSERT_EQ(wavy.size(), 4u);
  const double va = kPi / 2 + 2 * 1.2566370614359172;
  const double vx = 240 + 146 * std::cos(va);
  const double vy = 120 + 146 * std::sin(va);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const CL_LASER& l = world_->lasers[wavy[k].index];
    EXPECT_EQ(wavy[k].type, 30);
    EXPECT_NEAR(wavy[k].x, vx, 1e-9);
    EXPECT_NEAR(wavy[k].y, vy, 1e-9);
    EXPECT_NEAR(l.channelValue[0], std::atan2(400 - vy, 240 - vx), kEps);
    EXPECT_EQ(l.speed, 6);
    // The frame counter was set to 0, 10, 20, 30 and has since been stepped once.
    EXPECT_EQ(l.frameCounter, 10 * k + 1);
    EXPECT_NEAR(l.direction,
                l.channelValue[0] + 0.39269908169872414 * std::sin(10 * k * 0.15707963267948966),
                kEps);
  }
  EXPECT_EQ(VolleyFrames(), (std::vector<int>{0, 90, 180}));
  EXPECT_EQ(DrawsMade(), 0);
}

TEST_F(Action56, StepsFollowTheLifeCounterAndTheSpiralTheFrameCounter) {
  StartPhase(56);
  // The boss has lived 19 frames: its first pattern frame sees L = 20, the first circle (step 0);
  // its fan follows at L = 80.
  Boss().lifeCounter = 19;
  RunThroughA(0);
  EXPECT_EQ(Boss().channelValue[1], 0);
  // The spiral: two bullets of type 1 opposite each other every 10 frames.
  const auto spiral = BulletsAtA(0);
  ASSERT_EQ(spiral.size(), 2u);
  EXPECT_EQ(spiral[0].type, 1);
  EXPECT_EQ(spiral[0].direction, 0);
  EXPECT_EQ(spiral[1].direction, kPi);
  RunThroughA(10);
  EXPECT_NEAR(BulletsAtA(10)[0].direction, 10 * 0.057119866428905326, 1e-12);

  // L = 80: the jittered fan from 146 px above the boss, 30 draws whatever.
  RunThroughA(60);
  kit::rng::Mt19937 reference(kSeed);
  std::vector<Fired> fan;
  for (const Fired& s : BulletsAtA(60)) {
    if (s.type == 9) fan.push_back(s);
  }
  ASSERT_EQ(fan.size(), 30u);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 5; ++j) {
      const Fired& s = fan[i * 5 + j];
      const int t = reference.Draw(2001) - 1000;
      EXPECT_EQ(s.speed, 2 + 0.25 * i);
      EXPECT_NEAR(s.direction, kPi / 2 + j * kPi / 8 - kPi / 4 + t * 0.00020943951023931953, kEps);
      EXPECT_EQ(s.x, 240);
      EXPECT_EQ(s.y, 120 - 146);
    }
  }
  EXPECT_EQ(DrawsMade(), 30);

  // L = 180 announces step 1; at L = 240 ten homing lasers fan from right to left through down.
  RunThroughA(220);
  const auto homing = LasersAtA(220);
  ASSERT_EQ(homing.size(), 10u);
  for (int j = 0; j < 10; ++j) {
    const CL_LASER& l = world_->lasers[homing[j].index];
    EXPECT_EQ(l.patternValue[0], 0);
    EXPECT_EQ(l.accel, 0.05);
    EXPECT_EQ(homing[j].direction, j * 0.3490658503988659);
    EXPECT_EQ(homing[j].y, 120 - 146);
  }
  // In their frames 16 to 29 they turn to face the player by frame 30; after that they fly on.
  const CL_LASER& l = world_->lasers[homing[2].index];
  while (l.frameCounter < 30) Frame();
  const LASER_SECTION& head = l.sections[0];
  const double hx = (static_cast<double>(head.leftX) + head.rightX) / 2;
  const double hy = (static_cast<double>(head.leftY) + head.rightY) / 2;
  EXPECT_NEAR(l.direction, std::atan2(400 - hy, 240 - hx), 0.05);
  Frame();
  EXPECT_EQ(l.turnRate, 0);

  // L = 400: step 2, sixteen curling lasers, one R(120) each.
  RunThroughA(380);
  const auto curl = LasersAtA(380);
  ASSERT_EQ(curl.size(), 16u);
  for (int n = 0; n < 16; ++n) {
    const int r = reference.Draw(120);
    EXPECT_NEAR(curl[n].speed, r / 10.0, 1e-12) << n;
    EXPECT_EQ(world_->lasers[curl[n].index].patternValue[0], 1);
  }
  EXPECT_EQ(DrawsMade(), 46);
}

TEST_F(Action56, TheCurlingLasersLeaveLeftAndRightAndEachSideCurlsDownwards) {
  StartPhase(56);
  Boss().lifeCounter = 339;  // the first pattern frame sees L = 340: the circle of step 2
  RunThroughA(60);           // L = 400: the attack
  const auto curl = LasersAtA(60);
  ASSERT_EQ(curl.size(), 16u);
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(curl[n].direction, n < 8 ? kPi : 0) << "laser " << n << ": side " << n / 8;
  }
  const CL_LASER& first = world_->lasers[curl[0].index];
  while (first.frameCounter < 20) Frame();
  for (int n = 0; n < 16; ++n) {
    const CL_LASER& l = world_->lasers[curl[n].index];
    EXPECT_EQ(l.turnRate, n < 8 ? -0.15707963267948966 : 0.15707963267948966)
        << "laser " << n << ": side 0 (thrown left) curls at -π/20, side 1 at +π/20";
  }
  Frames(10);
  for (int n = 0; n < 16; ++n) {
    const CL_LASER& l = world_->lasers[curl[n].index];
    EXPECT_EQ(l.turnRate, 0) << "laser " << n << " stops curling after 25 frames";
    EXPECT_EQ(l.speed, 6) << "laser " << n;
  }
}

TEST_F(Action56, APhaseStartingBetweenACircleAndItsAttackWaitsForTheNextCircle) {
  StartPhase(56);
  Boss().lifeCounter = 49;  // first pattern frame at L = 50, after the circle of L = 20
  RunThroughA(189);
  for (const Fired& s : fired_) {
    EXPECT_TRUE(!s.laser && s.type == 1) << "at A " << s.a;  // only the spiral
  }
  EXPECT_EQ(DrawsMade(), 0);
  // The circle of L = 180 announced step 1: its lasers come at L = 240.
  RunThroughA(190);
  EXPECT_EQ(LasersAtA(190).size(), 10u);
}

}  // namespace
}  // namespace boss_b_test
