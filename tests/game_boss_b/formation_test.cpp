// The six-bit formation of actions 52, 54 and 55: the bits, their hit points and items, the boss's
// hit points taken from them, their bullets turned into items, and each action's volleys.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/actors/laser.h"
#include "game/boss/boss.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_boss_b/boss_fixture.h"

namespace boss_b_test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

using Formation = BossPatternTest;
using Action52 = BossPatternTest;
using Action54 = BossPatternTest;
using Action55 = BossPatternTest;

std::vector<Fired> OfType(const std::vector<Fired>& shots, int type) {
  std::vector<Fired> out;
  for (const Fired& s : shots) {
    if (!s.laser && s.type == type) out.push_back(s);
  }
  return out;
}

CL_BIT* BitWithIndex(const std::vector<CL_BIT*>& bits, int index) {
  for (CL_BIT* bit : bits) {
    if (bit->index == index) return bit;
  }
  return nullptr;
}

TEST_F(Formation, SixBitsByActionWithTheirHitPointsItemsFadeAndCounting) {
  const struct {
    int action;
    int divisor;
    double alphaSpeed;
    int fadeFrames;
    bool centreCounts;
  } kCases[] = {{52, 6, 4.25, 60, true}, {54, 5, 4.25, 60, false}, {55, 5, 2.125, 120, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.action);
    Restart();
    StartPhase(c.action, 1200, 5000, 240, 150);
    Boss().scale = 0.5;
    RunThroughA(0);
    const auto bits = BossBits();
    ASSERT_EQ(bits.size(), 6u);
    EXPECT_EQ(Boss().noCollision, 1);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      const CL_BIT& bit = *BitWithIndex(bits, i);
      EXPECT_EQ(bit.graph, g_bossPartGraphs[i]);
      EXPECT_EQ(bit.hitPoints, 1200.0 / c.divisor);
      EXPECT_EQ(bit.itemBase, 50);
      EXPECT_EQ(bit.blendMode, 1);
      EXPECT_EQ(bit.noCollision, 1);
      EXPECT_EQ(bit.layer, Boss().layer);
      EXPECT_EQ(bit.baseX, 240);
      EXPECT_EQ(bit.baseY, 150);
      if (i == 5) {
        EXPECT_EQ(bit.orbitRadius, 0);
        EXPECT_EQ(bit.hitRadius, 30);
        EXPECT_EQ(bit.scale, 0.5);
        EXPECT_EQ(bit.alpha, 0);
      } else {
        EXPECT_EQ(bit.orbitRadius, 72);
        EXPECT_NEAR(bit.orbitAngle, kPi / 2 + i * 1.2566370614359172, kEps);
        EXPECT_EQ(bit.hitRadius, 20);
        EXPECT_NEAR(bit.scale, 0.55, kEps);
        EXPECT_EQ(bit.alpha, c.alphaSpeed);
      }
    }
    // Whichever bits count, together they hold the phase's hit points.
    const double counted = 1200;
    EXPECT_NEAR(Boss().hitPoints, counted, 1e-9);
    // The outer bits fade in to 255 and become hittable after the fade; the centre never does.
    RunThroughA(c.fadeFrames - 1);
    EXPECT_EQ(BitWithIndex(bits, 0)->noCollision, 1);
    RunThroughA(c.fadeFrames);
    EXPECT_EQ(BitWithIndex(bits, 0)->noCollision, 0);
    EXPECT_NEAR(BitWithIndex(bits, 0)->alpha, 255, 1e-9);
    EXPECT_EQ(BitWithIndex(bits, 5)->noCollision, 1);
    EXPECT_EQ(BitWithIndex(bits, 5)->alpha, 0);
    // The boss's hit points are the counted bits' sum, every frame.
    BitWithIndex(bits, 1)->hitPoints = 7;
    BitWithIndex(bits, 5)->hitPoints = 3;
    Frame();
    EXPECT_NEAR(Boss().hitPoints,
                counted - 1200.0 / c.divisor + 7 - (c.centreCounts ? 1200.0 / c.divisor - 3 : 0),
                1e-9);
  }
}

TEST_F(Formation, AShotDownBitDropsItsItemsAndTurnsItsBulletsIntoItems) {
  StartPhase(52);
  RunThroughA(70);  // pairs at A 60 and 66
  CL_BIT& bit = *BitWithIndex(BossBits(), 2);
  int owned = 0;
  for (const CL_BULLET& b : world_->bullets.objects) owned += b.active != 0 && b.owner == &bit;
  ASSERT_EQ(owned, 4);
  const int itemsBefore = Active(world_->items);
  bit.hitPoints = -1;
  Frame();  // the bit dies in its own step, after the pattern
  EXPECT_EQ(Active(world_->items) - itemsBefore, 68);  // 50 · 1.25 + 5
  Frame();  // the next pattern frame turns its bullets into items
  EXPECT_EQ(Active(world_->items) - itemsBefore, 68 + owned);
  for (const CL_BULLET& b : world_->bullets.objects) EXPECT_FALSE(b.active && b.owner == nullptr);
}

TEST_F(Action52, OrbitingPairsThenTheCentralBitWhenHalfTheTimeIsGone) {
  StartPhase(52, 1200, 400);
  RunThroughA(340);
  // Each outer bit sends a pair every 6 of its frames from A = 60.
  const auto pairs = OfType(BulletsAtA(60), 3);
  ASSERT_EQ(pairs.size(), 10u);
  EXPECT_EQ(pairs[0].blend, 2);
  EXPECT_EQ(pairs[0].speed, 0);
  EXPECT_EQ(pairs[0].orbitRadius, 0);
  EXPECT_NEAR(pairs[1].orbitAngle - pairs[0].orbitAngle, kPi, 1e-9);
  EXPECT_EQ(pairs[0].owner->layer, pairs[0].layer);
  EXPECT_NE(pairs[0].owner, &Boss());
  EXPECT_EQ(OfType(BulletsAtA(59), 3).size(), 0u);
  EXPECT_EQ(OfType(BulletsAtA(61), 3).size(), 0u);
  EXPECT_EQ(OfType(BulletsAtA(66), 3).size(), 10u);

  // The central bit waits while all six live and at least time max div 2 is left (A <= 200),
  // then fires one 8-way ring a frame in two windows of its 120-frame cycle: with six bits,
  // speed 1.4 and windows up to m = 11 and from m = 61 to 71.
  std::vector<int> ringFrames;
  for (const Fired& s : fired_) {
    if (!s.laser && s.type == 1 && (ringFrames.empty() || ringFrames.back() != s.a)) {
      ringFrames.push_back(s.a);
    }
  }
  std::vector<int> expected;
  for (int a = 201; a <= 211; ++a) expected.push_back(a);
  for (int a = 261; a <= 271; ++a) expected.push_back(a);
  for (int a = 320; a <= 331; ++a) expected.push_back(a);
  EXPECT_EQ(ringFrames, expected);
  const auto ring = OfType(BulletsAtA(201), 1);
  const auto back = OfType(BulletsAtA(261), 1);
  ASSERT_EQ(ring.size(), 8u);
  ASSERT_EQ(back.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(ring[k].speed, 1.4, kEps);
    EXPECT_NEAR(ring[k].direction - ring[0].direction, k * kPi / 4, kEps);
    EXPECT_NEAR(back[k].direction - back[0].direction, k * kPi / 4, kEps);
    EXPECT_EQ(ring[k].turnRate, 0.10471975511965977);
    EXPECT_EQ(back[k].turnRate, -0.10471975511965977);
  }
  // The two windows turn opposite ways from mirrored base angles.
  EXPECT_NEAR(ring[0].direction + 2.748893571891069, 201 * 0.017453292519943295, 1e-9);
  EXPECT_NEAR(back[0].direction + 2.748893571891069, -261 * 0.017453292519943295, 1e-9);
  EXPECT_EQ(ring[0].owner, BitWithIndex(BossBits(), 5));
}

TEST_F(Action52, TheLastBitIsRevealedAndIsThenTheBossesWholeHitPoints) {
  StartPhase(52, 600);
  RunThroughA(30);
  for (CL_BIT* bit : BossBits()) {
    if (bit->index != 5) bit->hitPoints = -1;
  }
  const int itemsBefore = Active(world_->items);
  RunThroughA(60);
  EXPECT_EQ(Active(world_->items) - itemsBefore, 5 * 68);
  const auto bits = BossBits();
  ASSERT_EQ(bits.size(), 1u);
  CL_BIT& centre = *bits[0];
  EXPECT_EQ(centre.alphaSpeed, 4.25);
  EXPECT_EQ(centre.noCollision, 1);
  EXPECT_EQ(Boss().hitPoints, 100);
  RunThroughA(119);
  EXPECT_EQ(centre.noCollision, 1);
  RunThroughA(120);
  EXPECT_EQ(centre.noCollision, 0);
  EXPECT_NEAR(centre.alpha, 255, 1e-9);
  // With one bit the rings are faster and the windows longer.
  EXPECT_NEAR(Boss().channelValue[1], 1.9, kEps);
  EXPECT_EQ(Boss().channelValue[2], 16);
  // Shot below 0: the boss's hit points follow at the next pattern frame and the phase ends.
  centre.hitPoints = -5;
  Frame();
  EXPECT_EQ(Boss().actionNumber, 53);
}

TEST_F(Action54, AStarOfFiveBeamsAimedAtA60ThatTurnsWithTheBossesSpin) {
  for (const double omega : {0.0, 0.007853981633974483}) {
    SCOPED_TRACE(omega);
    Restart();
    StartPhase(54, 1200, 400, 240, 100);
    Boss().angleSpeed = omega;
    RunThroughA(60);
    const auto beams = LasersAtA(60);
    ASSERT_EQ(beams.size(), 5u);
    const double aim = std::atan2(400 - Boss().y, 240 - Boss().x);
    EXPECT_NEAR(Boss().channelValue[0], aim - omega / 4.5, 1e-9);
    const double phi0 = aim;
    const double offsets[5] = {0, 2 * 0.6283185307179586, -2 * 0.6283185307179586,
                               4 * 0.6283185307179586, -4 * 0.6283185307179586};
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const CL_LASER& l = world_->lasers[beams[i].index];
      EXPECT_TRUE(l.IsStraight());
      EXPECT_EQ(l.beamWidth, 24);
      EXPECT_EQ(l.patternValue[2], i);
      EXPECT_NEAR(l.angle, phi0 + offsets[i], 1e-9);
      EXPECT_NEAR(l.baseX, Boss().x + 40 * std::cos(phi0 + offsets[i]), 1e-6);
    }
    // From A = 60 at -ω/4.5 a frame, from A = 210 at -ω/4, and -ω/4.5 faster for a lost bit.
    EXPECT_NEAR(Boss().channelSpeed[0], -omega / 4.5, 1e-12);
    RunThroughA(210);
    EXPECT_NEAR(Boss().channelSpeed[0], -0.25 * omega, 1e-12);
    BitWithIndex(BossBits(), 3)->hitPoints = -1;
    Frames(3);  // it dies in its step; the count that misses it is read a frame later
    EXPECT_NEAR(Boss().channelSpeed[0], -0.25 * omega - omega / 4.5, 1e-12);
    if (omega == 0) {
      EXPECT_NEAR(world_->lasers[beams[0].index].angle, aim, 1e-12);
    }
  }
}

TEST_F(Action54, BurstWindowsWidenAsTheTimeRunsOut) {
  // Time 400: the window is bit frames 0 to 20 + A/10 of every 80; bits' frames equal A.
  StartPhase(54, 1200, 400);
  RunThroughA(140);
  const struct {
    int a;
    bool fires;
  } kCases[] = {{60, false}, {78, false},  {84, true},  {102, true},
                {108, true}, {114, false}, {138, false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(OfType(BulletsAtA(c.a), 3).size(), c.fires ? 10u : 0u) << c.a;
  }
  // The elapsed share counts a time limit of 0 as none elapsed rather than dividing by it.
  CL_BOSS& boss = Boss();
  boss.timeMax = 0;
  boss.timeLeft = 0;
  CL_BOSS::Act54(boss);
  EXPECT_EQ(boss.channelValue[1], 0);
}

TEST_F(Action55, PairsThroughTheFormationAndASymmetricAimedRing) {
  StartPhase(55, 1200, 5000, 240, 150);
  RunThroughA(65);
  // Every 5 bit frames from A = 1 each outer bit leaves two bullets on its spot.
  EXPECT_EQ(OfType(BulletsAtA(0), 1).size(), 0u);
  EXPECT_EQ(OfType(BulletsAtA(4), 1).size(), 0u);
  const auto pair = OfType(BulletsAtA(5), 1);
  ASSERT_EQ(pair.size(), 10u);
  EXPECT_EQ(pair[0].speed, 0);
  const CL_BULLET& early = world_->bullets[pair[0].index];
  const CL_BULLET& late = world_->bullets[pair[1].index];
  const auto* owner = static_cast<const CL_BIT*>(pair[0].owner);
  ASSERT_NE(owner, nullptr);
  // From its frame 60 it heads for the far side of the formation.
  EXPECT_NEAR(early.accelDirection, kPi / 2 + owner->index * 1.2566370614359172 + kPi, 1e-9);
  // The first falls from its frame 60, the second from 160; each is gone 80 frames after it
  // stops accelerating.
  RunThroughA(5 + 159);
  EXPECT_NEAR(late.speed, 0, 1e-12);
  RunThroughA(5 + 170);
  EXPECT_EQ(early.active, 0);
  EXPECT_EQ(late.active, 1);
  EXPECT_GT(late.speed, 0);

  // The central bit's clock: a ring when its frame mod (9n + 40) is 30 from A = 120: n = 6 gives
  // 94, so A = 124, 218, ... c = 12 - n = 6 bullets spread symmetrically about the aimed line:
  // (c - 1)/2 is 2.5, so no bullet flies straight at the player.
  RunThroughA(218);
  const auto ring = OfType(BulletsAtA(124), 6);
  ASSERT_EQ(ring.size(), 6u);
  const double aim = std::atan2(400 - 150.0, 0.0);
  for (int j = 0; j < 6; ++j) {
    EXPECT_NEAR(ring[j].direction, aim + (kPi / 3) * (j - 2.5), 1e-9) << j;
    EXPECT_EQ(ring[j].speed, 1.5);
    EXPECT_EQ(ring[j].x, 240);
    EXPECT_EQ(ring[j].owner, &Boss());
  }
  EXPECT_EQ(OfType(BulletsAtA(30), 6).size(), 0u);  // before A = 120
  EXPECT_EQ(OfType(BulletsAtA(218), 6).size(), 6u);

  // With only the central bit left: 11 bullets every 49 frames, one of them aimed. (The outer
  // bits go down with exactly 0 hit points, which does not end the phase.)
  for (CL_BIT* bit : BossBits()) {
    if (bit->index != 5) bit->hitPoints = 0;
  }
  fired_.clear();
  Frames(120);
  std::vector<int> rings;
  for (const Fired& s : fired_) {
    if (s.type == 6 && (rings.empty() || rings.back() != s.a)) rings.push_back(s.a);
  }
  ASSERT_GE(rings.size(), 2u);
  EXPECT_EQ(rings[1] - rings[0], 49);
  const auto eleven = OfType(BulletsAtA(rings[0]), 6);
  ASSERT_EQ(eleven.size(), 11u);
  EXPECT_NEAR(eleven[5].direction, aim, 1e-9);
}

}  // namespace
}  // namespace boss_b_test
