// The mid-boss actions 1000-1008.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "tests/game_boss_a/pattern_fixture.h"

namespace boss_pattern_test {
namespace {

constexpr double kPi = std::numbers::pi;

int CountOnA(const std::vector<Spawned>& spawned, int a) {
  return static_cast<int>(std::ranges::count(spawned, a, &Spawned::a));
}

TEST_F(PatternTest, Act1000RingsStartFiftyOutAndOnlyEveryOtherFlashes) {
  Start(1000);
  for (int a = 0; a <= 21; ++a) {
    SCOPED_TRACE(a);
    std::vector<int> wasActive;
    for (const CL_EFECT_DATA& e : World().effects.effects) wasActive.push_back(e.active);
    const double bx = Boss().x;
    const double by = Boss().y;
    Frame();
    int newEffects = 0;
    for (std::size_t i = 0; i < wasActive.size(); ++i) {
      newEffects += wasActive[i] == 0 && World().effects.effects[i].active != 0;
    }
    const bool ring = a % 6 == 0 || a == 21;
    EXPECT_EQ(CountOnA(bullets_, a), ring ? 20 : 0);
    if (a == 21) break;  // the next cycle, in the other layer
    // Besides the flashes, the mid-boss outside the player's layer leaves one afterimage a frame.
    EXPECT_EQ(newEffects, (a % 12 == 0 ? 20 : 0) + 1);
    if (ring) {
      const Spawned& s = *std::ranges::find(bullets_, a, &Spawned::a);
      EXPECT_NEAR(std::hypot(s.x - bx, s.y - by), 50, 1e-9);
      EXPECT_NEAR(std::atan2(s.y - by, s.x - bx), std::remainder(s.direction, 2 * kPi), 1e-9);
    }
  }
  EXPECT_EQ(bullets_.front().layer, 1);
  EXPECT_EQ(bullets_.back().layer, 0);
}

TEST_F(PatternTest, Act1001FigureOfEightyPerRingOpensToRadius120) {
  Start(1001);
  Frame();
  ASSERT_EQ(bullets_.size(), 160u);
  Frames(58);
  const double s = Boss().channelValue[0];
  Frame();
  // The circle of radius 120 s: ring 0's bullet k sits at k·2π/80, ring 1 turned by 45°.
  EXPECT_GT(s, 0.98);
  const CL_BULLET& b = World().bullets[bullets_[5].index];
  EXPECT_EQ(b.patternValue[1], 0);
  EXPECT_EQ(b.patternValue[2], 5);
  EXPECT_EQ(b.graceFrames, 240);
  EXPECT_EQ(Boss().channelSpeed[1], 0);
  EXPECT_NEAR(std::atan2(b.offsetY, b.offsetX), 5 * 0.07853981633974483, 1e-9);
  EXPECT_NEAR(std::hypot(b.offsetX, b.offsetY), 120 * s, 1e-9);
  const CL_BULLET& turned = World().bullets[bullets_[85].index];
  EXPECT_NEAR(std::atan2(turned.offsetY, turned.offsetX), 5 * 0.07853981633974483 + kPi / 4, 1e-9);
}

TEST_F(PatternTest, Act1003LasersLeaveUpwardsAtRandomAndHomeOnThePlayer) {
  Start(1003);
  RunThroughA(149);
  ASSERT_EQ(lasers_.size(), 6u);  // the VIRTUAL bit at its frame 100
  lasers_.clear();
  kit::rng::Mt19937 draws = kit::rng::GameGenerator();
  Frame();  // A 150: the REAL bit fires, then the ring's draw
  ASSERT_EQ(lasers_.size(), 6u);
  for (const Spawned& s : lasers_) {
    const CL_LASER& laser = World().lasers[s.index];
    const double d = 3 * kPi / 2 + (draws.Draw(2001) - 1000) * 0.0012566370614359172;
    EXPECT_EQ(laser.sectionCount, 10);
    EXPECT_EQ(static_cast<const CL_BIT*>(laser.owner)->layer, 0);
    EXPECT_NEAR(laser.accelDirection, d, 1e-12);  // the link, before the first move
    EXPECT_DOUBLE_EQ(laser.accel, 0.1);
  }
  // Bent at its frame 15 by a tenth of the way to the player, for 10 frames.
  const CL_LASER& laser = World().lasers[lasers_[0].index];
  Frames(14);
  ASSERT_EQ(laser.frameCounter, 15);
  const double off = std::remainder(
      std::atan2(Player().y - laser.y, Player().x - laser.x) - laser.direction, 2 * kPi);
  Frame();
  EXPECT_NEAR(laser.turnRate, off / 10, 1e-12);
  Frames(9);
  ASSERT_EQ(laser.frameCounter, 25);
  const double aim = std::atan2(Player().y - laser.y, Player().x - laser.x);
  Frame();
  EXPECT_EQ(laser.turnRate, 0);
  EXPECT_NEAR(laser.direction, aim, 1e-12);
}

TEST_F(PatternTest, Act1003BendsLasersOfAnyOwner) {
  Start(1003);
  CL_LASER* stray = SpawnSegmentLaser(8, 0, 20, 20, 10, 1, 0);
  ASSERT_NE(stray, nullptr);
  Frames(16);
  ASSERT_EQ(stray->frameCounter, 16);
  EXPECT_NE(stray->turnRate, 0);
}

TEST_F(PatternTest, Act1006BitsLineTwoEdgesFireOneBeamEachAndTheNextSetComesInTheOtherLayer) {
  Start(1006);
  kit::rng::Mt19937 draws = kit::rng::GameGenerator();
  Frame();
  ASSERT_EQ(bits_.size(), 16u);
  std::vector<int> edge;
  for (int i = 0; i < 16; ++i) edge.push_back(draws.Draw(480));
  const double c = draws.Draw(1000) * 0.006283185307179587;
  EXPECT_NEAR(bullets_.at(0).direction, c - 0.15707963267948966, 1e-12);
  Frames(30);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const CL_BIT& bit = World().bits[bits_[static_cast<std::size_t>(i)].index];
    EXPECT_EQ(bit.layer, i < 8 ? 0 : 1);
    // The glide stops a step short of its end.
    const double e = edge[static_cast<std::size_t>(i)];
    EXPECT_NEAR(bit.x, i < 8 ? e : 0, 0.04 * std::fabs((i < 8 ? e : 0) - 240));
    EXPECT_NEAR(bit.y, i < 8 ? 0 : e, 0.04 * std::fabs((i < 8 ? 0 : e) - 120));
  }
  ASSERT_EQ(lasers_.size(), 16u);
  for (const Spawned& s : lasers_) {
    const CL_LASER& laser = World().lasers[s.index];
    EXPECT_DOUBLE_EQ(laser.angle, laser.layer == 0 ? kPi / 2 : 0);
    EXPECT_EQ(laser.killFrame, 60);
  }
  RunThroughA(180);
  EXPECT_EQ(Boss().layer, 0);
  RunThroughA(181);
  EXPECT_EQ(Boss().layer, 1);
  EXPECT_EQ(bits_.size(), 16u);
  RunThroughA(182);
  ASSERT_EQ(bits_.size(), 32u);
  EXPECT_EQ(bits_[16].a, 182);
}

TEST_F(PatternTest, Act1006BitsLeaveAtTheirFrame180UpwardsOrTowardsPiByLayer) {
  Start(1006);
  Frame();
  ASSERT_EQ(bits_.size(), 16u);
  // At their frame 180 the REAL bits leave upwards, the VIRTUAL ones towards π (off the left).
  const CL_BIT& firstBit = World().bits[bits_[0].index];
  for (int k = 0; k < 200 && firstBit.speed != 3; ++k) Frame();
  for (int i = 0; i < 16; ++i) {
    const CL_BIT& bit = World().bits[bits_[static_cast<std::size_t>(i)].index];
    EXPECT_EQ(bit.speed, 3) << "bit " << i << " leaves at speed 3";
    EXPECT_DOUBLE_EQ(bit.direction, i < 8 ? 3 * kPi / 2 : kPi)
        << "bit " << i << ": layer-0 bits leave towards 3π/2, layer-1 bits towards π";
  }
}

TEST_F(PatternTest, Act1007BeamsFollowTheirOrbitingBits) {
  Start(1007);
  Frame();
  ASSERT_EQ(bits_.size(), 8u);
  RunThroughA(9);
  const double aim = std::atan2(Player().y - Boss().y, Player().x - Boss().x);
  Frame();
  // Four layers of a seven-way aimed fan, ±30°.
  ASSERT_EQ(bullets_.size(), 28u);
  for (int i = 0; i < 28; ++i) {
    const Spawned& s = bullets_[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(s.speed, 2.2 + 0.1 * (i / 7));
    EXPECT_NEAR(s.direction, aim + (i % 7) * kPi / 18 - kPi / 6, 1e-12);
  }
  RunThroughA(61);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const CL_BIT& bit = World().bits[bits_[i].index];
    EXPECT_NEAR(bit.orbitRadius, 60, 1e-9);
    EXPECT_DOUBLE_EQ(bit.orbitAngleSpeed, i < 4 ? 0.008975979010256551 : -0.008975979010256551);
    EXPECT_EQ(bit.layer, static_cast<int>(i % 2));
  }
  ASSERT_EQ(lasers_.size(), 8u);
  Frames(30);
  for (const Spawned& s : lasers_) {
    const CL_LASER& laser = World().lasers[s.index];
    const auto* bit = static_cast<const CL_BIT*>(laser.owner);
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->owner, &Boss());
    EXPECT_EQ(laser.layer, bit->layer);
    EXPECT_EQ(laser.killFrame, -9999 - 90);
    EXPECT_EQ(laser.kind, kLaserReflecting) << "1007's beams are of kind 1";
    // Linked before the bit moves: a frame behind it.
    EXPECT_NEAR(laser.angle, bit->orbitAngle, 0.01);
    EXPECT_NEAR(laser.baseX, bit->x, 3);
    EXPECT_NEAR(laser.baseY, bit->y, 3);
  }
}

TEST_F(PatternTest, Act1008HidesWhileBitsRemainAndBurstsABitShotDown) {
  Start(1008);
  Frame();
  ASSERT_EQ(bits_.size(), 50u);
  EXPECT_EQ(Boss().layer, 1);  // out of the player's layer
  EXPECT_EQ(Boss().noCollision, 1);
  Frames(70);
  CL_BIT& bit = World().bits[bits_[3].index];
  // On the figure, a step short of the glide's end.
  EXPECT_NEAR(bit.x, 240 + 200 * std::cos(3 * 0.3141592653589793), 5);
  EXPECT_NEAR(bit.y, 120 + 100 * std::cos(3 * 0.37699111843077515), 5);
  EXPECT_EQ(bit.hitPoints, 10);
  EXPECT_EQ(bit.noCollision, 0);
  bullets_.clear();
  bit.hitPoints = 0;
  Frame();
  // Seven bullets from the bit's place before its own step ends it.
  EXPECT_EQ(bit.active, 0);
  int burst = 0;
  for (const Spawned& s : bullets_) {
    if (s.type != 0) continue;
    ++burst;
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.layer, 1);
  }
  EXPECT_EQ(burst, 7);
  EXPECT_EQ(Boss().layer, 1);
}

TEST_F(PatternTest, Act1008ComesBackAtA1200WithTwoSpiralsEvenWithEveryBitAlive) {
  Start(1008);
  RunThroughA(1199);
  EXPECT_EQ(Boss().layer, 1);
  EXPECT_EQ(Active(World().bits), 50);
  bullets_.clear();
  Frame();
  EXPECT_EQ(Boss().layer, 0);
  EXPECT_EQ(Boss().noCollision, 0);
  int spiral = 0;
  const double c = kPi / 4 + 0.057119866428905326;
  for (const Spawned& s : bullets_) {
    if (s.owner != &Boss()) continue;
    const CL_BULLET& b = World().bullets[s.index];
    const int n = spiral % 8;
    const double base = n * kPi / 4 - 2.748893571891069;
    EXPECT_EQ(b.layer, spiral < 8 ? 1 : 0);
    // One orbit step has run.
    EXPECT_NEAR(b.orbitAngle - b.orbitAngleSpeed, spiral < 8 ? base + 1.1 * c : base - c, 1e-12);
    EXPECT_DOUBLE_EQ(b.orbitRadiusSpeed, 3);
    ++spiral;
  }
  EXPECT_EQ(spiral, 16);
}

TEST_F(PatternTest, Act1004And1005FireTheirLasersWithTheirOwnConstants) {
  Start(1004);
  RunThroughA(30);
  ASSERT_EQ(lasers_.size(), 12u);
  for (const Spawned& s : lasers_) {
    EXPECT_DOUBLE_EQ(s.speed, 10);
    EXPECT_EQ(s.layer, 0);
  }
  RunThroughA(60);
  ASSERT_EQ(lasers_.size(), 24u);
  EXPECT_EQ(lasers_.back().layer, 1);
  RunThroughA(207);
  EXPECT_EQ(lasers_.size(), 24u + 9 * 4);

  Restart();
  Start(1005);
  RunThroughA(1);
  ASSERT_EQ(lasers_.size(), 2u);  // the bits' beams, at F 1
  // The turn is a tween of 60 frames, and a laser's tweens wait out its 60 warning frames.
  RunThroughA(120);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(World().lasers[lasers_[i].index].angleSpeed, 0);
  RunThroughA(121);
  // Both beams turn, each its own way: the VIRTUAL bit's clockwise, the REAL bit's the other way.
  std::vector<int> layers;
  for (std::size_t i = 0; i < 2; ++i) {
    const CL_LASER& beam = World().lasers[lasers_[i].index];
    layers.push_back(beam.layer);
    EXPECT_DOUBLE_EQ(beam.angleSpeed, beam.layer == 1 ? 0.02617993877991494 : -0.02617993877991494)
        << "1005's beam in layer " << beam.layer << " turns at " << (beam.layer == 1 ? "+" : "-")
        << "π/120";
  }
  std::ranges::sort(layers);
  EXPECT_EQ(layers, (std::vector<int>{0, 1})) << "one beam in each layer";
  ASSERT_EQ(lasers_.size(), 2u + 32);  // the first ring pair, at F 120
  for (std::size_t i = 2; i < lasers_.size(); ++i) {
    const CL_LASER& laser = World().lasers[lasers_[i].index];
    EXPECT_DOUBLE_EQ(lasers_[i].speed, 5);
    EXPECT_EQ(laser.sectionCount, 18);
    EXPECT_EQ(laser.layer, i < 18 ? 1 : 0);
  }
  EXPECT_NEAR(lasers_[3].direction - lasers_[2].direction, 0.39269908169872414, 1e-12);
}

}  // namespace
}  // namespace boss_pattern_test
