// Rules of single scripts that the table of first shots cannot show: the nested loops of 54 and
// 56, the row spacing of 105, lasers that curve over the distance to the player, the burst of a
// shot-down ring member, the bits of 12, the layer split of 106 and the turret's beam.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "game/actors/bit.h"
#include "game/actors/laser.h"
#include "kit/base/random.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

constexpr double kPi = std::numbers::pi;

class ScriptRule : public EnemyWorld {
 protected:
  // The shots of the script's first volley, in firing order.
  std::vector<Shot> FirstVolley() const {
    std::vector<Shot> volley;
    for (const Shot& s : shots_) {
      if (!volley.empty() && s.run != volley.front().run) break;
      volley.push_back(s);
    }
    return volley;
  }
  double AimFrom(double x, double y) const {
    return std::atan2(world_->player.y - y, world_->player.x - x);
  }
};

// i outer, j inner; the turn is reset before every shot while i = 0 and grows after every shot.
double NestedTurn(int i, int j, double step) {
  return i == 0 ? 0 : step * (4 * (i - 1) + j + 1);
}

TEST_F(ScriptRule, Script54LoopsRunIOuterJInnerAndResetTheTurnWhileIIsZero) {
  CL_ENEMY& e = Place({.action = 54, .x = -100, .y = 100});
  RunUntilScriptFrame(e, 60);
  const std::vector<Shot> volley = FirstVolley();
  ASSERT_EQ(volley.size(), 24u);
  const double base = e.channelValue[1];  // the volley's random angle
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 4; ++j) {
      const Shot& s = volley[static_cast<std::size_t>(4 * i + j)];
      EXPECT_NEAR(s.direction, j * kPi / 2 + NestedTurn(i, j, kPi / 120) + base, 1e-12) << i << j;
      EXPECT_NEAR(s.speed, 2 + 0.15 * i, 1e-12) << i << j;
      EXPECT_EQ(s.type, 1);
    }
  }
}

TEST_F(ScriptRule, Script56LoopsAsWrittenAfterOneUnusedDraw) {
  CL_ENEMY& e = Place({.action = 56, .x = -100, .y = 150, .random1 = 19});
  RunUntilScriptFrame(e, 40);
  kit::rng::Mt19937 expected = kit::rng::GameGenerator();
  Frame(&e);  // F 41: R1 = 60
  for (int n = 0; n < 17; ++n) expected.Draw(1000);
  EXPECT_EQ(kit::rng::DrawGame(1000), expected.Draw(1000));  // one unused draw, then 16 fires
  const std::vector<Shot> volley = FirstVolley();
  ASSERT_EQ(volley.size(), 16u);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const Shot& s = volley[static_cast<std::size_t>(4 * i + j)];
      const double aim = AimFrom(s.x, s.y);
      EXPECT_NEAR(s.direction, aim + NestedTurn(i, j, kPi / 80) + j * kPi / 6 - kPi / 4, 1e-12)
          << i << j;
      EXPECT_NEAR(s.speed, 1.5 + 0.15 * i, 1e-12);
    }
  }
}

// Members slide to 500 / count × index (a real division) with a decelerating move, which covers
// (n - 1) / n of the distance in its n frames.
TEST_F(ScriptRule, Script105SpacesTheRowByARealDivision) {
  struct Case {
    int layer, member;
    double start;
  };
  for (const Case c : {Case{0, 1, 520}, Case{0, 2, 520}, Case{1, 1, -40}}) {
    Restart();
    CL_ENEMY& e = Place(
        {.action = 105, .x = 300, .y = 150, .layer = c.layer, .groupCount = 3, .member = c.member});
    RunUntilScriptFrame(e, 70);
    const double target = 500.0 / 3 * c.member;
    EXPECT_NEAR(e.baseX, c.start + (target - c.start) * 59 / 60, 1e-9) << c.layer << c.member;
    EXPECT_EQ(e.noCollision, 0);
  }
}

TEST_F(ScriptRule, Script12LasersTurnOverTheDistanceToThePlayerAndFlyStraightWhenThereIsNone) {
  for (const bool onTop : {false, true}) {
    Restart();
    CL_ENEMY& e = Place({.action = 12, .x = 240, .y = -20});
    RunUntilScriptFrame(e, 59);
    if (onTop) {
      world_->player.x = e.x;
      world_->player.y = e.y;
    }
    const double h = std::hypot(world_->player.x - e.x, world_->player.y - e.y) / 3.75;
    const double aim = AimFrom(e.x, e.y);
    Frame(&e);  // F 60: six lasers, fired in turn from the highest free index down
    for (int i = 0; i < 6; ++i) {
      const CL_LASER& laser = world_->lasers[kLaserPoolSize - 1 - i];
      ASSERT_EQ(laser.active, 1);
      const double c = i * 3 * kPi / 25 - 3 * kPi / 10;
      EXPECT_NEAR(laser.speed, (std::fabs(c) * 1.5 + 5) * 0.75, 1e-12);
      if (onTop) {
        EXPECT_EQ(laser.turnRate, 0) << i;
      } else {
        EXPECT_NEAR(laser.turnRate, -2 * c / h, 1e-12) << i;
        EXPECT_NEAR(laser.direction, aim + c - 2 * c / h, 1e-9) << i;  // it has turned once
      }
    }
  }
}

TEST_F(ScriptRule, Script12WithAFullBitPoolStillFiresItsLasersAndLeavesAtSixHundred) {
  CL_ENEMY& e = Place({.action = 12, .x = 240, .y = -20});
  while (world_->bits.Take() != nullptr) {
  }
  Frame(&e);
  EXPECT_EQ(ActiveCount(kBits), 0);
  EXPECT_EQ(e.lastBit, nullptr);
  RunUntilScriptFrame(e, 60);
  EXPECT_EQ(ActiveCount(kLasers), 6);
  RunUntilScriptFrame(e, 599);
  EXPECT_DOUBLE_EQ(e.speed, 0);
  Frame(&e);
  EXPECT_DOUBLE_EQ(e.speed, 2);
  EXPECT_DOUBLE_EQ(e.direction, 3 * kPi / 2);
}

TEST_F(ScriptRule, Script12BitsTakeTurnsEveryTwelveFrames) {
  CL_ENEMY& e = Place({.action = 12, .x = 240, .y = -20});
  RunUntilScriptFrame(e, 100);
  ASSERT_EQ(ActiveCount(kBits), 5);
  std::vector<int> frames;
  for (const Shot& s : shots_) frames.push_back(s.frame);
  // Bit k fires when its own counter (equal to F when the enemy's script runs) is 60 n + 12 k,
  // from 30 on: bits 3 and 4, then 0 to 4 again.
  EXPECT_EQ(frames, (std::vector<int>{36, 48, 60, 72, 84, 96}));
}

TEST_F(ScriptRule, Script100BurstsWhenShotDownButNotWhenItLeaves) {
  for (const bool shotDown : {true, false}) {
    Restart();
    CL_ENEMY& e = Place({.action = 100, .x = 240, .y = -40, .groupCount = 6, .member = 2});
    RunUntilScriptFrame(e, 100);
    const double orbit = e.orbitAngle;
    shots_.clear();
    if (shotDown) {
      e.hitPoints = 0;
    } else {
      e.Kill();
    }
    Frame();
    ASSERT_EQ(shots_.size(), shotDown ? 5u : 0u);
    for (int i = 0; i < static_cast<int>(shots_.size()); ++i) {
      EXPECT_NEAR(shots_[i].speed, 0.75 + 0.2 * i, 1e-12);
      EXPECT_NEAR(shots_[i].direction, i * 2 * kPi / 5 + orbit, 1e-12);
    }
  }
}

TEST_F(ScriptRule, Script106SplitsTheGroupAndRingsAtZeroSixtyAndEveryCycle) {
  CL_ENEMY* members[5];
  for (int m = 0; m < 5; ++m) {
    members[m] = &Place({.action = 106, .x = 240, .y = -40, .groupCount = 5, .member = m});
  }
  Frame(members[4]);
  for (int m = 0; m < 5; ++m) EXPECT_EQ(members[m]->layer, m < 2 ? 1 : 0) << m;
  shots_.clear();
  for (int n = 0; n < 250; ++n) Frame(members[4]);
  std::vector<std::pair<int, int>> rings;  // (run of member 4, shots)
  for (const Shot& s : shots_) {
    if (rings.empty() || rings.back().first != s.run) rings.push_back({s.run, 0});
    ++rings.back().second;
  }
  // Members 0 and 1 come back into the player's layer at F 60 while the other layer is stepped,
  // so the world steps them a second time that frame: from then on they run one frame ahead.
  EXPECT_EQ(rings, (std::vector<std::pair<int, int>>{{60, 5 * 80}, {240, 2 * 80}, {241, 3 * 80}}));
}

TEST_F(ScriptRule, Script58SweepsStartAThirdOfAPeriodApart) {
  CL_ENEMY& e = Place({.action = 58, .x = 100, .y = -40});
  RunUntilScriptFrame(e, 10);
  std::vector<int> counters;
  for (int i = kLaserPoolSize - 1; i >= kLaserPoolSize - 3; --i) {
    const CL_LASER& laser = world_->lasers[i];
    ASSERT_EQ(laser.active, 1);
    EXPECT_EQ(laser.kind, kLaserSweeping);
    EXPECT_DOUBLE_EQ(laser.channelValue[0], kPi / 2);
    counters.push_back(laser.frameCounter);
  }
  EXPECT_EQ(counters, (std::vector<int>{11, 21, 31}));  // stepped once since they were fired
}

TEST_F(ScriptRule, Script3LaysFourBeamsDownItsFlanks) {
  CL_ENEMY& e = Place({.action = 3, .x = 240, .y = -60});
  RunUntilScriptFrame(e, 59);
  const double x = e.x, y = e.y;
  Frame(&e);  // F 60 (the enemy has stopped)
  struct Beam {
    double dx, dy, angle;
  };
  const Beam beams[4] = {{-100, 20, 11 * kPi / 18},
                         {-80, 40, 11 * kPi / 18},
                         {100, 20, 7 * kPi / 18},
                         {80, 40, 7 * kPi / 18}};
  for (int i = 0; i < 4; ++i) {
    const CL_LASER& beam = world_->lasers[kLaserPoolSize - 1 - i];
    ASSERT_EQ(beam.active, 1);
    EXPECT_EQ(beam.owner, &e);
    EXPECT_EQ(beam.killFrame, 300 - 90);
    EXPECT_DOUBLE_EQ(beam.beamWidth, 20);
    EXPECT_NEAR(beam.baseX, x + beams[i].dx, 1e-9) << i;
    EXPECT_NEAR(beam.baseY, y + beams[i].dy, 1e-9) << i;
    EXPECT_DOUBLE_EQ(beam.angle, beams[i].angle) << i;
  }
}

TEST_F(ScriptRule, TurretBeamLastsItsWarningAndThreeHundredNinetyFramesAndFollowsTheTurret) {
  CL_ENEMY& e = Place({.action = 9, .x = 520, .y = 100});
  RunUntilScriptFrame(e, 40);
  const CL_LASER& beam = world_->lasers[kLaserPoolSize - 1];
  ASSERT_EQ(beam.active, 1);
  EXPECT_EQ(beam.killFrame, 390);
  EXPECT_EQ(beam.owner, &e);
  EXPECT_DOUBLE_EQ(beam.beamWidth, 30);
  Frames(80, &e);
  const double theta = e.angle;  // as the script saw it: the angle turns in the next move
  EXPECT_NEAR(beam.baseX, e.x + 26.6 * std::cos(theta + kPi / 2), 1e-9);
  EXPECT_NEAR(beam.angle, theta + kPi / 2, 1e-9);
  EXPECT_LE(std::fabs(e.angleSpeed), kPi / 900 + 1e-15);
}

}  // namespace
}  // namespace enemy_test
