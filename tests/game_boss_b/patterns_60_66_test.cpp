// The gun-point patterns (actions 60-66): the guns' places, each action's first volleys, its long
// cycles and its random draws.
#include <cmath>
#include <numbers>

#include "game/actors/laser.h"
#include "kit/base/random.h"
#include "shell/sprites/sprite_object.h"
#include "tests/game_boss_b/boss_fixture.h"

namespace boss_b_test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

using GunPoints = BossPatternTest;
using Action60 = BossPatternTest;
using Action61 = BossPatternTest;
using Action62 = BossPatternTest;
using Action63 = BossPatternTest;
using Action64 = BossPatternTest;
using Action65 = BossPatternTest;
using Action66 = BossPatternTest;

std::vector<int> FramesOf(const std::vector<Fired>& shots, int type) {
  std::vector<int> out;
  for (const Fired& s : shots) {
    if (!s.laser && s.type == type && (out.empty() || out.back() != s.a)) out.push_back(s.a);
  }
  return out;
}

double Aim(double x, double y) {
  return std::atan2(400 - y, 240 - x);
}

TEST_F(GunPoints, FourGunsAndTheNoseTurnWithTheImage) {
  // Action 65's charge volley fires one laser from each gun (G1-G4); action 64's nose fire marks
  // the nose. Upright, then turned by a quarter.
  for (const double theta : {0.0, kPi / 2}) {
    SCOPED_TRACE(theta);
    Restart();
    StartPhase(65, 1000, 5000, 240, 150).angle = theta;
    RunThroughA(120);
    const auto lasers = LasersAtA(120);
    ASSERT_EQ(lasers.size(), 4u);
    const double phi = theta + kPi / 2;
    const double turns[4] = {2.07928, -2.07928, 0.81241, -0.81241};
    const double radii[4] = {69, 69, 50, 50};
    for (int g = 0; g < 4; ++g) {
      EXPECT_NEAR(lasers[g].x, 240 + radii[g] * std::cos(phi + turns[g]), 1e-9) << g;
      EXPECT_NEAR(lasers[g].y, 150 + radii[g] * std::sin(phi + turns[g]), 1e-9) << g;
    }
    if (theta == 0) {
      EXPECT_NEAR(lasers[0].x, 240 - 60.27, 0.01);
      EXPECT_NEAR(lasers[0].y, 150 - 33.59, 0.01);
      EXPECT_NEAR(lasers[3].x, 240 + 36.30, 0.01);
      EXPECT_NEAR(lasers[3].y, 150 + 34.39, 0.01);
    }
    Restart();
    StartPhase(64, 1000, 5000, 240, 150).angle = theta;
    RunThroughA(0);
    const auto nose = BulletsAtA(0);
    ASSERT_EQ(nose.size(), 4u);
    EXPECT_NEAR(nose[0].x, 240 + 85 * std::cos(phi), 1e-9);
    EXPECT_NEAR(nose[0].y, 150 + 85 * std::sin(phi), 1e-9);
  }
}

TEST_F(Action60, CyclesAlternateStreamsAndAimedFansAfterARandomGlide) {
  StartPhase(60);
  RunThroughA(181 + 91);
  kit::rng::Mt19937 reference(kSeed);
  // Each cycle draws R(201) and then R(70) on its F = 0 frame and nothing else.
  const int rx = reference.Draw(201);
  const int ry = reference.Draw(70);
  const int rx2 = reference.Draw(201);
  const int ry2 = reference.Draw(70);
  EXPECT_EQ(DrawsMade(), 4);
  (void)rx2;
  (void)ry2;

  // The first cycle runs variant 1 (the variant starts at 0 and toggles first): four bullets on
  // one line from every gun every 4 frames from F = 60.
  const auto streams = BulletsAtA(60);
  ASSERT_EQ(streams.size(), 16u);
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    const int pair = n / 8;
    const int s = (n / 4) % 2;
    const int j = n % 4;
    const double sweep = pair == 0 ? 60 * 0.12566370614359174 : -60 * 0.12566370614359174;
    EXPECT_EQ(streams[n].type, 1);
    EXPECT_NEAR(streams[n].speed, 7 + 0.15 * j, kEps);
    EXPECT_NEAR(streams[n].direction, s * kPi / 2 - 3 * kPi / 4 + sweep - 3.0787608005179976, kEps);
    EXPECT_EQ(streams[n].accel, -0.5);
    EXPECT_EQ(streams[n].accelDirection, streams[n].direction);
  }
  EXPECT_EQ(FramesOf(fired_, 1).front(), 60);
  EXPECT_EQ(FramesOf(fired_, 1).back(), 180);  // F = 180 is a multiple of 4: it fires first
  EXPECT_EQ(FramesOf(fired_, 1).size(), 31u);

  // The second cycle (A = 181) runs variant 0: the lower pair's 4-way fans in the first half of
  // every 60 frames, the upper pair's 5-way fans in the second, faster with F mod 30.
  const auto lower = BulletsAtA(181 + 60);
  ASSERT_EQ(lower.size(), 8u);
  const auto upper = BulletsAtA(181 + 90);
  ASSERT_EQ(upper.size(), 10u);
  EXPECT_EQ(BulletsAtA(181 + 61).size(), 0u);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(lower[j].type, 6);
    EXPECT_EQ(lower[j].speed, 2);
    EXPECT_NEAR(lower[j].direction,
                Aim(lower[j].x, lower[j].y) + j * 0.8377580409572781 - 1.2566370614359172, kEps);
  }
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(upper[j].direction,
                Aim(upper[j].x, upper[j].y) + j * 0.6283185307179586 - 1.2566370614359172, kEps);
  }
  const auto faster = BulletsAtA(181 + 87);
  ASSERT_EQ(faster.size(), 8u);
  EXPECT_NEAR(faster[0].speed, 27 / 5.0 + 2, kEps);
  (void)rx;
  (void)ry;
}

TEST_F(Action60, TheRandomGlideTarget) {
  StartPhase(60);
  RunThroughA(30);
  kit::rng::Mt19937 reference(kSeed);
  const int rx = reference.Draw(201);
  const int ry = reference.Draw(70);
  EXPECT_NEAR(Boss().baseX, rx - 100 + 240, 1e-9);
  EXPECT_NEAR(Boss().baseY, ry + 70, 1e-9);
}

TEST_F(Action62, SwingingThreeWayFansAndCurlingStreams) {
  StartPhase(62);
  RunThroughA(181 + 95);
  const auto streams = BulletsAtA(60);
  ASSERT_EQ(streams.size(), 16u);
  for (int n = 0; n < 16; ++n) EXPECT_NEAR(streams[n].speed, 6.5 + 0.2 * (n % 4), kEps);
  // Every 5 frames in variant 0: 3 shots per gun, (j - 1)·81° ± (F mod 30)·2°.
  const auto lower = BulletsAtA(181 + 65);
  ASSERT_EQ(lower.size(), 6u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(lower[j].direction,
                Aim(lower[j].x, lower[j].y) + (j - 1) * 1.413716694115407 - 5 * 0.03490658503988659,
                kEps);
  }
  const auto upper = BulletsAtA(181 + 95);
  ASSERT_EQ(upper.size(), 6u);
  EXPECT_NEAR(upper[0].direction,
              Aim(upper[0].x, upper[0].y) - 1.413716694115407 + 5 * 0.03490658503988659, kEps);
  EXPECT_EQ(BulletsAtA(181 + 63).size(), 0u);
}

TEST_F(Action62, StreamsCurlFor20FramesAlongTheirLink) {
  StartPhase(62);
  RunThroughA(60);
  const auto streams = BulletsAtA(60);
  const CL_BULLET& upper = world_->bullets[streams[0].index];
  const CL_BULLET& lower = world_->bullets[streams[8].index];
  EXPECT_EQ(upper.turnRate, 0.039269908169872414);
  EXPECT_EQ(lower.turnRate, -0.039269908169872414);
  RunThroughA(81);
  EXPECT_EQ(upper.turnRate, 0);
  EXPECT_EQ(upper.accelDirection, upper.direction);
  // About 45° of curl, bent a little where the braking pulled along the old direction.
  EXPECT_NEAR(WrapAngle(upper.direction - streams[0].direction), 20 * 0.039269908169872414, 0.1);
  EXPECT_NEAR(WrapAngle(lower.direction - streams[8].direction), -20 * 0.039269908169872414, 0.1);
}

TEST_F(Action61, PassesAcrossTheFieldOutOfReachThenBursts) {
  StartPhase(61);
  RunThroughA(536 + 1);
  ASSERT_EQ(BulletsAtA(123).size(), 7u);
  for (const Fired& s : BulletsAtA(123)) {
    EXPECT_EQ(s.blend, 2);
    EXPECT_EQ(s.grace, 0);
  }
  // Nose fans every 3 frames in 120 < F < 300: 7 bullets, grace 0, additive.
  const auto fans = FramesOf(fired_, 6);
  ASSERT_FALSE(fans.empty());
  EXPECT_EQ(fans.front(), 123);
  EXPECT_EQ(fans.back(), 297);
  EXPECT_EQ(fans.size(), 59u);
  for (const Fired& s : BulletsAtA(123)) EXPECT_EQ(s.speed, 4);
  // F = 350: one ring of 30 aimed from the boss's centre, ±π/30 around the player's direction.
  const auto ring = BulletsAtA(350);
  ASSERT_EQ(ring.size(), 30u);
  EXPECT_EQ(ring[0].type, 9);
  EXPECT_EQ(ring[0].speed, 2.5);
  // From F 450 a 5-bullet burst every 6 frames with one R(1000) each, until F 535.
  const auto bursts = FramesOf(fired_, 5);
  EXPECT_EQ(bursts.front(), 450);
  EXPECT_EQ(bursts.back(), 534);
  EXPECT_EQ(bursts.size(), 15u);
  EXPECT_EQ(DrawsMade(), 15);
  // The cycle is 536 frames: the next one leaves through the top again.
  EXPECT_NEAR(Boss().baseX, 240, 1e-9);
}

// The difference of two directions brought into [-π, π].
double AngleBetween(double a, double b) {
  return std::remainder(a - b, 2 * kPi);
}

TEST_F(Action61, TheRingLiesAroundTheAimAndTheBurstsCurlAtTheirOwnAcceleration) {
  StartPhase(61);
  RunThroughA(349);
  const double ringAim = Aim(Boss().x, Boss().y);
  RunThroughA(350);
  const auto ring = BulletsAtA(350);
  ASSERT_EQ(ring.size(), 30u);
  for (int j = 0; j < 30; ++j) {
    EXPECT_NEAR(AngleBetween(ring[j].direction, ringAim + j * kPi / 15 - 29 * kPi / 30), 0, kEps)
        << "ring bullet " << j << " flies at the aim + jπ/15 - 29π/30";
  }
  RunThroughA(449);
  const double burstAim = Aim(Boss().x, Boss().y);
  RunThroughA(450);
  kit::rng::Mt19937 reference(kSeed);
  const double c = reference.Draw(1000) * 0.006283185307179587;
  std::vector<Fired> burst;
  for (const Fired& s : BulletsAtA(450)) {
    if (s.type == 5) burst.push_back(s);
  }
  ASSERT_EQ(burst.size(), 5u);
  for (int j = 0; j < 5; ++j) {
    const Fired& s = burst[j];
    EXPECT_EQ(s.speed, 1) << "burst bullet " << j;
    EXPECT_EQ(s.accel, 0.05) << "burst bullet " << j << " accelerates at 0.05";
    EXPECT_NEAR(AngleBetween(s.direction, burstAim + c + j * 2 * kPi / 15 - 2 * kPi / 5), 0, kEps)
        << "burst bullet " << j << " leaves at the aim + c + j·2π/15 - 2π/5";
    EXPECT_NEAR(AngleBetween(s.accelDirection, burstAim + c + j * kPi / 5 - 2 * kPi / 5), 0, kEps)
        << "burst bullet " << j << " accelerates towards the aim + c + jπ/5 - 2π/5";
  }
}

TEST_F(Action61, PassesOutOfReachFromEdgeToEdge) {
  StartPhase(61);
  const struct {
    int a;
    int noCollision;
    double x, y;  // where the pass ends
  } kCases[] = {{60, 0, 240, -125},  {119, 0, 240, -125}, {120, 1, -125, 200}, {180, 1, 605, 50},
                {210, 1, 605, 200},  {270, 1, -125, 50},  {300, 1, 240, 605},  {360, 1, 240, -125},
                {389, 1, 240, -125}, {390, 0, 240, -125}, {450, 0, 240, 100}};
  for (const auto& c : kCases) {
    RunThroughA(c.a);
    SCOPED_TRACE(c.a);
    EXPECT_EQ(Boss().noCollision, c.noCollision);
    // Each pass jumps to its edge and ends within a step of the far one.
    EXPECT_NEAR(Boss().baseX, c.x, 15);
    EXPECT_NEAR(Boss().baseY, c.y, 15);
  }
  EXPECT_EQ(Boss().faceMovement, 0);
}

TEST_F(Action63, ThreeGlidesOfRingProjectilesThenFourWideningRings) {
  StartPhase(63);
  Boss().patternVariant = 1;  // the first frame sets it to 0
  RunThroughA(510);
  // Variant 0: R(281), R(100) at F 0, 90, 180; variant 1: R(1000) in the frame of F 270.
  EXPECT_EQ(DrawsMade(), 7);
  // Rings of 20 every 2 frames in the three firing windows, G2 (channel 1) and G1 in turn.
  const auto rings = FramesOf(fired_, 3);
  ASSERT_EQ(rings.size(), 90u);
  EXPECT_EQ(rings.front(), 30);
  EXPECT_EQ(rings.back(), 268);
  const auto first = BulletsAtA(30);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_NEAR(first[0].direction, kPi / 2 - 30 * 0.12319971190548208, 1e-9);
  EXPECT_EQ(first[19].orbitRadius, 25);
  EXPECT_NEAR(first[19].orbitAngle, 19 * kPi / 10, 1e-12);
  EXPECT_EQ(first[19].blend, 2);
  EXPECT_NEAR(BulletsAtA(32)[0].direction, 3 * kPi / 2 + 32 * 0.08159980918415047, 1e-9);
  // Variant 1 charges at its F 40 and lays four 28-bullet rings at F 100 (A 370).
  const auto wide = BulletsAtA(370);
  ASSERT_EQ(wide.size(), 112u);
  EXPECT_EQ(wide[0].type, 9);
  // The next cycle starts with variant 0 and its glide.
  RunThroughA(511);
  EXPECT_EQ(DrawsMade(), 9);
}

TEST_F(Action63, TheWideRingsWidenOneGunAfterAnother) {
  StartPhase(63);
  RunThroughA(370);
  const auto wide = BulletsAtA(370);
  ASSERT_EQ(wide.size(), 112u);
  const CL_BULLET& g1 = world_->bullets[wide[0].index];
  const CL_BULLET& g4 = world_->bullets[wide[84].index];
  // Delay 0 fires with the bullet's first tween step, in the frame it was laid.
  EXPECT_EQ(g4.orbitRadiusSpeed, 3);
  EXPECT_EQ(g1.orbitRadiusSpeed, 0);
  RunThroughA(429);
  EXPECT_EQ(g1.orbitRadiusSpeed, 0);
  RunThroughA(430);
  EXPECT_EQ(g1.orbitRadiusSpeed, 3);
}

TEST_F(Action64, ChargesThenCurlingRingsAndTheNosesFourBullets) {
  StartPhase(64);
  RunThroughA(361 + 15);
  kit::rng::Mt19937 reference(kSeed);
  // The nose: four bullets every 15 frames, a random speed each, three directions 120° apart.
  const auto nose = BulletsAtA(0);
  ASSERT_EQ(nose.size(), 4u);
  for (int j = 0; j < 4; ++j) {
    const int r = reference.Draw(50);
    EXPECT_EQ(nose[j].type, 1);
    EXPECT_NEAR(nose[j].speed, r / 100.0 + 1, kEps);
    EXPECT_NEAR(nose[j].direction, (j - 1) * 2 * kPi / 3, kEps);
  }
  EXPECT_NEAR(nose[0].direction, nose[3].direction - 2 * kPi, kEps);
  // Rings of 14 at F 90 (G1), 180, 270, 360; none at F 0.
  const auto ringFrames = FramesOf(fired_, 9);
  EXPECT_EQ(ringFrames, (std::vector<int>{90, 180, 270, 360}));
  const auto ring = [&] {
    std::vector<Fired> out;
    for (const Fired& s : BulletsAtA(90)) {
      if (s.type == 9) out.push_back(s);
    }
    return out;
  }();
  ASSERT_EQ(ring.size(), 14u);
  for (int j = 0; j < 14; ++j) {
    EXPECT_NEAR(ring[j].direction, 90 + j * 0.4487989505128276 - 2.9171931783333793, kEps);
    EXPECT_EQ(ring[j].speed, 3);
  }
  EXPECT_EQ(ring[0].turnRate, -0.01308996938995747);
  EXPECT_EQ(ring[0].blend, 2);
  for (const int a : {180, 270, 360}) {
    std::vector<Fired> later;
    for (const Fired& s : BulletsAtA(a)) {
      if (s.type == 9) later.push_back(s);
    }
    ASSERT_EQ(later.size(), 14u) << a;
    EXPECT_EQ(later[0].turnRate, a == 270 ? -0.01308996938995747 : 0.01308996938995747);
  }
  // 361 + 15 frames: nose volleys at A 0, 15, ..., 375.
  EXPECT_EQ(DrawsMade(), 4 * 26);
}

TEST_F(Action65, FadedOutOfReachWithAimedBeamsAndGrowingRings) {
  StartPhase(65);
  RunThroughA(240);
  EXPECT_NEAR(Boss().alpha, 135, 1e-9);
  EXPECT_EQ(Boss().noCollision, 1);
  // Beams at F 120, 180, 240: four R(1000) each, in gun order.
  kit::rng::Mt19937 reference(kSeed);
  const auto beams = LasersAtA(120);
  ASSERT_EQ(beams.size(), 4u);
  for (int g = 0; g < 4; ++g) {
    const int r = reference.Draw(1000);
    const double o = g < 2 ? -0.2243994752564138 : 0.2243994752564138;
    const double a = Aim(beams[g].x, beams[g].y) + o;
    EXPECT_NEAR(beams[g].direction, a + (r * 0.006283185307179587 - kPi) / 60, kEps);
    EXPECT_EQ(world_->lasers[beams[g].index].beamWidth, 40);
  }
  EXPECT_EQ(DrawsMade(), 12);
  // F 179: each gun fires an aimed ring of 11 at speed 3.4, every ring holding the aimed bullet.
  const auto rings = BulletsAtA(179);
  ASSERT_EQ(rings.size(), 44u);
  EXPECT_NEAR(rings[0].speed, 3.4, kEps);
  // G1 runs i = 0 to 10, G3 i = 1 to 11: the same directions, the aimed one fifth or sixth.
  EXPECT_NEAR(rings[5].direction, Aim(rings[5].x, rings[5].y), kEps);
  EXPECT_NEAR(rings[0].direction, Aim(rings[0].x, rings[0].y) - (2 * kPi / 11) * 5, kEps);
  EXPECT_NEAR(rings[26].direction, Aim(rings[26].x, rings[26].y), kEps);
  EXPECT_NEAR(rings[32].direction, Aim(rings[32].x, rings[32].y) + (2 * kPi / 11) * 6, kEps);
  EXPECT_EQ(BulletsAtA(119).size(), 0u);
  EXPECT_EQ(BulletsAtA(239).size(), 4u * 13u);
}

TEST_F(Action66, FlowersComeFasterAsThePhaseGoesOn) {
  StartPhase(66);
  RunThroughA(441);
  EXPECT_EQ(VolleyFrames(), (std::vector<int>{90, 180, 268, 355, 441}));
  const auto flower = BulletsAtA(90);
  ASSERT_EQ(flower.size(), 140u);
  for (int n = 0; n < 140; ++n) {
    const int r = n / 14;
    const int d = (n / 7) % 2;
    const int j = n % 7;
    const Fired& b = flower[n];
    EXPECT_EQ(b.type, 3);
    EXPECT_EQ(b.blend, 2);
    EXPECT_EQ(b.orbitAngleSpeed, d == 0 ? 0.006283185307179587 : -0.006283185307179587);
    EXPECT_EQ(b.orbitRadiusSpeed, 1.1);
    const double start = 90.0 + r * 0.6283185307179586 - 2.827433388230814 +
                         j * 0.03490658503988659 - 0.10471975511965978;
    EXPECT_EQ(b.orbitAngle, start) << n;
  }
  EXPECT_EQ(DrawsMade(), 0);
}

}  // namespace
}  // namespace boss_b_test
