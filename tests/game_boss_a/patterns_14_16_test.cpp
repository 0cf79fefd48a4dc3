// The charged bursts between wing fans (14, 16) and the aimed wide beam (15).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "game/boss/boss_kit.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"
#include "tests/game_boss_a/pattern_fixture.h"

namespace boss_pattern_test {
namespace {

constexpr double kPi = std::numbers::pi;

TEST_F(PatternTest, Act14SpokesStartCloseAndFlyParallelTheOuterFaster) {
  Start(14);
  RunThroughA(89);
  kit::rng::Mt19937 draws = kit::rng::GameGenerator();
  // c is the volley's random base angle, predicted from the same first draw the pattern will make.
  const double c = draws.Draw(1000) * 0.006283185307179587;
  const double bx = Boss().x;
  const double by = Boss().y;
  // Clearing the records keeps only this frame's burst.
  bullets_.clear();
  Frame();
  ASSERT_EQ(bullets_.size(), 90u);
  for (int m = 0; m < 18; ++m) {
    for (int j = 0; j < 5; ++j) {
      const Spawned& s = bullets_[static_cast<std::size_t>(5 * m + j)];
      SCOPED_TRACE(5 * m + j);
      // Bullet j of spoke m starts 15·j out from the boss, on a bearing shifted 1.5·j steps from
      // the spoke's own direction.
      const double phi = c + (m + 1.5 * j) * 0.3490658503988659;
      EXPECT_NEAR(s.x, bx + 15 * j * std::cos(phi), 1e-9);
      EXPECT_NEAR(s.y, by + 15 * j * std::sin(phi), 1e-9);
      // The outermost bullet, j = 4, is at most 15 × 4 = 60 from the boss.
      EXPECT_LE(std::hypot(s.x - bx, s.y - by), 60 + 1e-9);
      // The outer bullets are faster: j = 4 gives 4.4 against 4 for j = 0.
      EXPECT_DOUBLE_EQ(s.speed, 4 + 0.1 * j);
      // All five bullets of a spoke share the spoke's direction, so they fly parallel.
      EXPECT_NEAR(s.direction, c + m * 0.3490658503988659, 1e-12);
      EXPECT_EQ(World().bullets[s.index].blendMode, 2);
    }
  }
}

TEST_F(PatternTest, Act14And16HoldTheirWingFansInTheirWindow) {
  struct Case {
    int action;
    int holdFrom, holdTo;
    // This is how many times, out of the warden's 20 frame-1 appearances in A 0-480, a fan is
    // expected.
    int fans;  // of the 20 times the warden's frame 1 comes in A 0-480
  };
  for (const Case& c : {Case{14, 30, 90, 14}, Case{16, 60, 120, 16}}) {
    SCOPED_TRACE(c.action);
    Restart();
    Start(c.action);
    // Over two cycles, the warden's frame 1 comes every 24 frames.
    RunThroughA(480);
    for (const Spawned& s : bullets_) {
      if (s.type == 1) {
        // No fan shot may leave strictly inside the hold window, measured in the pattern's F.
        EXPECT_FALSE(s.f > c.holdFrom && s.f < c.holdTo) << "F " << s.f;
      }
    }
    // Each wing's fan: five directions 2π/5 apart (the two wings' shots alternate).
    const auto fan = std::ranges::find(bullets_, 1, &Spawned::type);
    // Fan shots from the two wings alternate, so the record two places after the first belongs to
    // the same wing.
    EXPECT_NEAR((fan + 2)->direction - fan->direction, 1.2566370614359172, 1e-12);
    // The cycle runs F 0-240, then 1-240.
    EXPECT_EQ(std::ranges::count(bullets_, 1, &Spawned::type), 10 * c.fans);
  }
}

TEST_F(PatternTest, Act16AloneSoundsAgainAt150) {
  for (const int action : {14, 16}) {
    SCOPED_TRACE(action);
    Restart();
    Start(action);
    for (int a = 0; a <= 151; ++a) {
      // The request is cleared before every frame, so each check sees only that frame's sound
      // request.
      g_seTable[SE_E_SHOT3].request = 0;
      Frame();
      const bool expected = a == 90 || (action == 16 && a == 150);
      EXPECT_EQ(g_seTable[SE_E_SHOT3].request != 0, expected) << "A " << a;
    }
  }
}

TEST_F(PatternTest, Act16RingBrakesToRestThenEvenOnesMoveOnAndOddOnesComeBack) {
  // From the middle of the field a bullet on a diagonal stays inside while it moves off again.
  Start(16, 240, 240);
  RunThroughA(90);
  std::vector<Spawned> ring;
  std::ranges::copy_if(bullets_, std::back_inserter(ring),
                       [](const Spawned& s) { return s.type == 9; });
  ASSERT_EQ(ring.size(), 60u);
  const auto offDiagonal = [](const Spawned& s) {
    // std::remainder maps the direction's distance from a diagonal into [-π/4, π/4], and the
    // absolute value measures how far the direction is from the nearest diagonal.
    return std::fabs(std::remainder(s.direction - kPi / 4, kPi / 2));
  };
  std::size_t e = 0;
  // Only even positions are searched, so e is even and e + 1 is its odd neighbour. The even bullet
  // nearest a diagonal stays on the field longest.
  for (std::size_t i = 0; i < ring.size(); i += 2) {
    if (offDiagonal(ring[i]) < offDiagonal(ring[e])) e = i;
  }
  const Spawned& even = ring[e];
  const Spawned& odd = ring[e + 1];
  const CL_BULLET& evenBullet = World().bullets[even.index];
  const CL_BULLET& oddBullet = World().bullets[odd.index];
  EXPECT_DOUBLE_EQ(even.speed, 8);
  // At speed 8 and acceleration -2/15 per frame, a bullet reaches rest after 60 frames.
  EXPECT_DOUBLE_EQ(even.accel, -0.13333333333333333);
  EXPECT_EQ(evenBullet.graceFrames, 60);
  // The odd bullets wait 60 frames longer than the even ones.
  EXPECT_EQ(oddBullet.graceFrames, 120);
  EXPECT_EQ(evenBullet.blendMode, 2);
  Frames(59);
  EXPECT_NEAR(evenBullet.speed, 0, 1e-9);
  EXPECT_NEAR(oddBullet.speed, 0, 1e-9);
  Frames(40);
  ASSERT_EQ(BulletType(evenBullet), 9);
  ASSERT_EQ(BulletType(oddBullet), 9);
  EXPECT_NEAR(evenBullet.speed, 2, 1e-9);
  EXPECT_NEAR(std::remainder(evenBullet.direction - even.direction, 2 * kPi), 0, 1e-9);
  EXPECT_NEAR(oddBullet.speed, 4, 1e-9);
  // Odd bullets come back at speed 4, so their direction is reversed and std::remainder gives ±π.
  EXPECT_NEAR(std::fabs(std::remainder(oddBullet.direction - odd.direction, 2 * kPi)), kPi, 1e-9);
}

TEST_F(PatternTest, Act15WithThePlayerStraightBelowTheBeamPointsDownAtOnce) {
  Start(15);
  RunThroughA(60);
  EXPECT_EQ(Boss().angle, 0);
  ASSERT_EQ(lasers_.size(), 1u);
  const CL_LASER& laser = World().lasers[lasers_[0].index];
  EXPECT_DOUBLE_EQ(laser.angle, kPi / 2);
  EXPECT_DOUBLE_EQ(laser.beamWidth, 100);
  EXPECT_EQ(laser.killFrame, 150);  // lifetime 240 minus the fade
}

TEST_F(PatternTest, Act15TurnsTowardsThePlayerAtMostAHundredthOfPiAFrame) {
  Player().baseX = Player().x = 440;
  // The player is 200 right of and 200 below the boss at (240, 120), which puts the target at π/4.
  Player().baseY = Player().y = 320;  // down and to the right: the muzzle has π/4 to turn
  Start(15);
  Frame();
  // The turn is capped at this speed per frame. The speed is negative, so the boss angle goes
  // below 0.
  EXPECT_DOUBLE_EQ(Boss().angleSpeed, -0.031415926535897934);
  RunThroughA(20);
  // By A 20 the boss has turned on 21 frames.
  EXPECT_NEAR(Boss().angle, -21 * 0.031415926535897934, 1e-9);
  // At π/4 after 25 frames it stays on the player, and the turn stops when the beam is fired.
  RunThroughA(60);
  // A turn of π/4 at π/100 per frame takes 25 frames, after which the boss holds the angle.
  EXPECT_NEAR(Boss().angle, -kPi / 4, 1e-9);
  EXPECT_EQ(Boss().angleSpeed, 0);
  EXPECT_NEAR(World().lasers[lasers_.at(0).index].angle, kPi / 4, 1e-9);
  // The player moves away, but the boss angle stays where it was because the turn stopped when the
  // beam was fired.
  Player().baseX = Player().x = 240;
  RunThroughA(120);
  EXPECT_NEAR(Boss().angle, -kPi / 4, 1e-9);
}

TEST_F(PatternTest, Act15CloudFadesInRowByRowDownTheBeamAndDriftsOffRandomly) {
  Start(15);
  RunThroughA(199);
  // A copy of the generator predicts the cloud's per-bullet draws in firing order.
  kit::rng::Mt19937 draws = kit::rng::GameGenerator();
  const double mx = Boss().x;
  // The muzzle is 62 below the boss, since the boss is upright.
  const double my = Boss().y + 62;
  Frame();
  ASSERT_EQ(bullets_.size(), 60u);
  for (int q = 0; q < 20; ++q) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(3 * q + i);
      const Spawned& s = bullets_[static_cast<std::size_t>(3 * q + i)];
      const CL_BULLET& b = World().bullets[s.index];
      // Each row holds three bullets at mx - 25, mx and mx + 25.
      EXPECT_NEAR(s.x, mx - 25 + 25 * i, 1e-9);
      // Twenty rows spaced 360/19 apart span 360 along the beam.
      EXPECT_NEAR(s.y, my + q * 360 / 19.0, 1e-9);
      EXPECT_EQ(s.type, 5);
      // Waiting rows count up only; the first row has run one frame.
      EXPECT_EQ(b.frameCounter, q == 0 ? 1 : -2 * q + 1);
      // The draws are consumed in the same row-then-column order as the loop, so each bullet's
      // direction matches the next predicted draw.
      EXPECT_DOUBLE_EQ(b.accelDirection, draws.Draw(1000) * 0.006283185307179587);
      EXPECT_DOUBLE_EQ(b.alphaSpeed, 4.25);
    }
  }
  // The last row shows after 38 frames; every bullet reaches speed 1.5 (0.025 for 60 frames).
  const CL_BULLET& first = World().bullets[bullets_.front().index];
  const CL_BULLET& last = World().bullets[bullets_.back().index];
  // After 37 more frames, row 19's counter reaches 0.
  Frames(37);
  EXPECT_EQ(last.frameCounter, 0);
  Frames(200);
  ASSERT_EQ(BulletType(first), 5);
  EXPECT_NEAR(first.speed, 1.5, 1e-9);
}

TEST_F(PatternTest, Act15CloudRowsLieAlongATurnedBeamAndAcrossIt) {
  Player().baseX = Player().x = 440;
  Player().baseY = Player().y = 320;  // the muzzle turns by π/4 before the beam is fired
  Start(15);
  RunThroughA(199);
  const double theta = Boss().angle;
  ASSERT_NEAR(theta, -kPi / 4, 1e-9);
  const double alongX = std::cos(theta + kPi / 2);
  const double alongY = std::sin(theta + kPi / 2);
  const double sx = Boss().x + 62 * alongX;
  const double sy = Boss().y + 62 * alongY;
  Frame();
  ASSERT_EQ(bullets_.size(), 60u);
  for (int q = 0; q < 20; ++q) {
    for (int i = 0; i < 3; ++i) {
      const Spawned& s = bullets_[static_cast<std::size_t>(3 * q + i)];
      // Rows step 360/19 along the beam direction (θ + π/2), and the three bullets of a row are
      // spread along (cos θ, sin θ), across the beam.
      const double qx = sx + q * 360 / 19.0 * alongX;
      const double qy = sy + q * 360 / 19.0 * alongY;
      EXPECT_NEAR(s.x, qx + (i - 1) * 25 * std::cos(theta), 1e-9)
          << "row " << q << " lies 360/19 apart along the beam, its three 25 apart across it";
      EXPECT_NEAR(s.y, qy + (i - 1) * 25 * std::sin(theta), 1e-9)
          << "row " << q << " lies 360/19 apart along the beam, its three 25 apart across it";
    }
  }
}

TEST_F(PatternTest, Act15CycleRestartsAfter350) {
  Start(15);
  RunThroughA(350);
  // One frame after A 350, the frame counter is back at 1, so the cycle has restarted.
  EXPECT_EQ(Boss().frameCounter, 1);
  RunThroughA(351 + 59);
  // The restarted cycle fires a second beam by its A 59.
  EXPECT_EQ(lasers_.size(), 2u);
}

// An effect placed at a point (a muzzle flash, a casting circle) is made in REAL wherever the
// player is.
TEST_F(PatternTest, AnEffectAtAPointIsMadeInReal) {
  Start(14);
  // The player is moved to VIRTUAL, so an effect that followed the player's layer would show up as
  // layer 1.
  World().player.layer = 1;
  struct Case {
    int type;
    double x, y;
  };
  for (const Case& c : {Case{10, 100, 200}, Case{12, 321, 45}}) {
    SCOPED_TRACE(c.type);
    // A snapshot of the active flags lets the loop below check only the effects this call made.
    std::vector<int> wasActive;
    for (const CL_EFECT_DATA& e : World().effects.effects) wasActive.push_back(e.active);
    boss_kit::EffectAt(c.type, c.x, c.y);
    int made = 0;
    for (std::size_t i = 0; i < wasActive.size(); ++i) {
      const CL_EFECT_DATA& e = World().effects.effects[i];
      if (wasActive[i] != 0 || e.active == 0) continue;
      ++made;
      EXPECT_EQ(e.layer, 0) << "in REAL, not the player's layer";
    }
    EXPECT_GE(made, 1);
  }
}

}  // namespace
}  // namespace boss_pattern_test
