// Actions 14-16 of the winged boss: a charged burst of spokes (14) or a braking ring (16) between
// fans from the wing points, and the aimed wide beam that leaves a drifting cloud along itself
// (15). F is the boss's frame counter; x, y its displayed position at the moment of a shot. Draws
// of the game's generator happen exactly where they are written, one per statement.
#include <algorithm>
#include <cmath>

#include "game/boss/boss_kit.h"
#include "game/boss/boss_wings_and_bits.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"

using namespace boss_kit;
using namespace boss_patterns;

namespace {

constexpr double kPiOver9 = 0.3490658503988659;
constexpr double kPiOver30 = 0.10471975511965977;
constexpr double kTwoPiOver5 = 1.2566370614359172;
constexpr double kFourPiOver5 = 2.5132741228718345;
constexpr double kPiOver100 = 0.031415926535897934;
constexpr double kBrake = -0.13333333333333333;  // -2/15: a speed of 8 stops in 60 frames

// What sets actions 14 and 16 apart besides their burst: the frames between which the wing fans
// are held back (exclusive), and a second sound at F 150.
struct ChargeTiming {
  int holdFrom, holdTo;
  bool soundAt150;
};

// The charge at F 30, the pattern's own burst at F 90 (given channel 0's new base angle), the
// reset at F 240, and the wing fans and flashes of every frame.
template <typename Volley>
void ChargedWingPattern(CL_BOSS& boss, const ChargeTiming& timing, Volley volley) {
  int& f = boss.frameCounter;
  const WINGS wings = ComputeWings(boss);
  const double x = boss.x;
  const double y = boss.y;
  if (f == 30) {
    Sound(SE_CHARGE);
    EffectAt(19, x, y, 0, 200);
  }
  if (f == 90) {
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    volley(boss.channelValue[0]);
  }
  if (f == 150 && timing.soundAt150) Sound(SE_E_SHOT3);
  if (f == 240) f = 0;
  const bool fansHeld = f > timing.holdFrom && f < timing.holdTo;
  for (int k = 0; k < kWingPointCount; ++k) {
    if (!wings.due[k] || fansHeld) continue;
    const WingPoint& p1 = wings.left[k];
    const WingPoint& p2 = wings.right[k];
    for (int i = 0; i < 5; ++i) {
      Shot(boss, 1, SE_E_SHOT, x + p1.x, y + p1.y, 2.5,
           std::atan2(p1.y, p1.x) + i * kTwoPiOver5 - kFourPiOver5);
      Shot(boss, 1, SE_E_SHOT, x + p2.x, y + p2.y, 2.5,
           std::atan2(p2.y, p2.x) + i * kTwoPiOver5 - kFourPiOver5);
    }
  }
  for (int k = 0; k < kWingPointCount; ++k) {
    if (!wings.due[k]) continue;
    EffectAt(10, x + wings.left[k].x, y + wings.left[k].y);
    EffectAt(10, x + wings.right[k].x, y + wings.right[k].y);
  }
}

}  // namespace

void CL_BOSS::Act14(CL_BOSS& boss) {
  const double x = boss.x;
  const double y = boss.y;
  ChargedWingPattern(boss, {30, 90, false}, [&boss, x, y](double c) {
    // 18 spokes of five, each starting on a twisted line and flying parallel, the outer faster.
    for (int m = 0; m < 18; ++m) {
      for (int j = 0; j < 5; ++j) {
        const double r = 15 * j;
        const double phi = c + (m + 1.5 * j) * kPiOver9;
        CL_BULLET* bullet = Shot(boss, 9, SE_E_SHOT3, x + r * std::cos(phi), y + r * std::sin(phi),
                                 4 + 0.1 * j, c + m * kPiOver9);
        if (bullet != nullptr) bullet->blendMode = 2;
      }
    }
  });
}

void CL_BOSS::Act16(CL_BOSS& boss) {
  const double x = boss.x;
  const double y = boss.y;
  ChargedWingPattern(boss, {60, 120, true}, [&boss, x, y](double c) {
    // Every bullet stops after 60 frames; the even ones move off again along their direction, the
    // odd ones keep braking and come back.
    for (int i = 0; i < 60; ++i) {
      const double d = c + i * kPiOver30;
      CL_BULLET* bullet = Shot(boss, 9, SE_E_SHOT3, x, y, 8, d, kBrake, d);
      if (bullet == nullptr) continue;
      if (i % 2 == 0) {
        AddTween(bullet->tweens, &bullet->accel, 0.1, kTweenDouble, 60);
        AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, 80);
      } else {
        bullet->graceFrames = 120;
        AddTween(bullet->tweens, &bullet->accel, kBrake, kTweenDouble, 60);
        AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, 90);
      }
      bullet->blendMode = 2;
    }
  });
}

void CL_BOSS::Act15(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const WingPoint m = Muzzle(boss);
  const double theta = boss.angle;
  const double x = boss.x;
  const double y = boss.y;
  if (f <= 60) {
    // The muzzle turns towards the player by at most π/100 a frame.
    const double off = WrapAngle(AimAtPlayer(x, y) - kPi / 2 - theta);
    boss.angleSpeed = std::clamp(off, -kPiOver100, kPiOver100);
  }
  if (f == 60) {
    boss.angleSpeed = 0;
    CL_LASER* laser = SpawnLaser(240, SE_LASER_BIG, x + m.x, y + m.y, 100, theta + kPi / 2, 0);
    boss.lastLaser = laser;
    if (laser != nullptr) {
      laser->owner = &boss;
      laser->layer = boss.layer;
    }
  }
  if (f == 200) {
    // Twenty rows of three across the beam, fading in one row every 2 frames from the muzzle out,
    // then drifting off in random directions.
    const double sx = x + m.x;
    const double sy = y + m.y;
    const double ex = sx + 360 * std::cos(theta + kPi / 2);
    const double ey = sy + 360 * std::sin(theta + kPi / 2);
    for (int q = 0; q < 20; ++q) {
      const double qx = sx + (q / 19.0) * (ex - sx);
      const double qy = sy + (q / 19.0) * (ey - sy);
      const double ux = qx - 25 * std::cos(theta);
      const double uy = qy - 25 * std::sin(theta);
      const double vx = qx + 25 * std::cos(theta);
      const double vy = qy + 25 * std::sin(theta);
      for (int i = 0; i < 3; ++i) {
        CL_BULLET* bullet =
            Shot(boss, 5, -1, ux + 0.5 * i * (vx - ux), uy + 0.5 * i * (vy - uy), 0, 0);
        if (bullet == nullptr) continue;
        bullet->frameCounter = -2 * q;
        bullet->blendMode = 2;
        const int r = R(1000);
        bullet->accelDirection = r * kTwoPiOver1000;
        bullet->alpha = 0;
        bullet->alphaSpeed = 4.25;
        AddTween(bullet->tweens, &bullet->accel, 0.025, kTweenDouble, 60);
        AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, 120);
      }
    }
  }
  if (f == 350) f = 0;
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0 || laser.owner != &boss) continue;
    boss.lastLaser = &laser;
    laser.baseX = x + m.x;
    laser.baseY = y + m.y;
    laser.angle = theta + kPi / 2;
  }
}
