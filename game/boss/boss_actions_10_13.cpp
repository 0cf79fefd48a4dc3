// Actions 10-13: orbiting bit rings (10), two flanking bits with curving lasers (11), the wing
// points timed by the boss's own animation (12) and the sweeping laser that drops bullets where it
// crosses the top edge (13). F is the boss's frame counter, A its action frame; x, y its displayed
// position at the moment of a shot. Draws of the game's generator happen exactly where they are
// written, one per statement.
#include <cmath>
#include <cstdlib>

#include "game/boss/boss_kit.h"
#include "game/boss/boss_wings_and_bits.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

using namespace boss_kit;

namespace boss_patterns {
namespace {

constexpr int kBitEnemyType = 2;
constexpr int kBitGrowFrames = 60;
constexpr int kBitAgeToFire = 60;

// Radius R, angle offset W and animation frame N of each wing point.
constexpr double kWingRadius[kWingPointCount] = {107, 97, 84, 68, 62, 56, 54, 56, 60, 72, 92};
constexpr double kWingOffset[kWingPointCount] = {0,      0.0822, 0.1927, 0.2844, 0.5211, 0.7222,
                                                 1.0655, 1.5172, 1.7756, 1.9105, 1.9475};
constexpr int kWingFrame[kWingPointCount] = {21, 30, 30, 50, 63, 70, 77, 1, 10, 17, 21};
constexpr int kFirstFiringWingPoint = 2;

constexpr double kTwoPiOver3 = 2 * kPi / 3;

// A bit of actions 10, 11 and their variants: the enemy look of type 2, growing in over 60 frames.
void DressBit(CL_BOSS& boss, CL_BIT& bit) {
  bit.owner = &boss;
  bit.layer = boss.layer;
  ApplyEnemyType(bit, kBitEnemyType);
}

// Where the laser's centre line crosses the top edge of the field, or (0, 0) when it does not.
// Effect 18 marks a crossing.
WingPoint TopEdgeCrossing(const CL_LASER& laser) {
  const LASER_SECTION& a = laser.sections[0];
  const LASER_SECTION& b = laser.sections[1];
  const double px = (static_cast<double>(a.leftX) + a.rightX) / 2;
  const double py = (static_cast<double>(a.leftY) + a.rightY) / 2;
  const double qx = (static_cast<double>(b.leftX) + b.rightX) / 2;
  const double qy = (static_cast<double>(b.leftY) + b.rightY) / 2;
  if (SegmentsCross(px, py, qx, qy, 0, 0, 480, 0) == 0) return {0, 0};
  const double dx = qx - px;
  const double dy = qy - py;
  const double d1 = std::fabs(dx * (0 - py) - dy * (0 - px));
  const double d2 = std::fabs(dx * (0 - py) - dy * (480 - px));
  // A line lying along the edge meets it everywhere: its left end is taken.
  const double t = d1 + d2 > 0 ? d1 / (d1 + d2) : 0;
  const WingPoint hit{480 * t, 0};
  EffectAt(18, hit.x, hit.y);
  return hit;
}

}  // namespace

WINGS ComputeWings(const CL_BOSS& boss) {
  WINGS wings;
  const double theta = boss.angle;
  for (int k = 0; k < kWingPointCount; ++k) {
    const double r = kWingRadius[k];
    const double left = theta + kWingOffset[k] + kPi / 2;
    const double right = theta - kWingOffset[k] + kPi / 2;
    wings.left[k] = {r * std::cos(left), r * std::sin(left)};
    wings.right[k] = {r * std::cos(right), r * std::sin(right)};
  }
  const ANIM_PLAYER& anim = boss.anim;
  if (anim.tickCounter != 1 || anim.setIndex < 0 || anim.setIndex >= kAnimSetCount ||
      anim.current < 0 || anim.current >= kAnimEntryCount) {
    return wings;
  }
  const ANIM_ENTRY& entry = g_animSets[anim.setIndex].entries[anim.current];
  const int frame = anim.frameIndex - (entry.frameCount - entry.backStep);
  for (int k = kFirstFiringWingPoint; k < kWingPointCount; ++k) {
    wings.due[k] = frame == kWingFrame[k];
  }
  return wings;
}

WingPoint Muzzle(const CL_BOSS& boss) {
  const double a = boss.angle + kPi / 2;
  return {62 * std::cos(a), 62 * std::sin(a)};
}

CL_BULLET* BitShot(CL_BIT& bit, int type, int sound, double x, double y, double speed,
                   double direction, double accel, double accelDirection) {
  return ShotBy(bit, bit.lastBullet, type, sound, x, y, speed, direction, accel, accelDirection);
}

void GrowIn(CL_BIT& bit, int frames) {
  bit.scale = 0;
  bit.scaleSpeed = 1.0 / frames;
  AddTween(bit.tweens, &bit.scaleSpeed, 0, kTweenDouble, frames);
}

void FlankingBits(CL_BOSS& boss, int growFrames) {
  for (const int side : {-1, 1}) {
    CL_BIT* bit = SpawnBit(boss.x + 100 * side, boss.y + 30, -1, 0);
    boss.lastBit = bit;
    if (bit == nullptr) continue;
    DressBit(boss, *bit);
    bit->layer = side < 0 ? 1 : 0;
    GrowIn(*bit, growFrames);
  }
}

void FollowPlayersLayer(CL_BOSS& boss) {
  if (boss.layer != Player().layer) ToggleLayer(boss);
}

void OrbitingBitRings(CL_BOSS& boss, const BitRingRates& rates) {
  if (boss.frameCounter == 0) {
    // The VIRTUAL ring first (indices 0-3), then the REAL one (indices 0, 2, 4, 6).
    for (int ring = 0; ring < 2; ++ring) {
      for (int k = 0; k < 4; ++k) {
        CL_BIT* bit = SpawnBit(boss.x, boss.y, -1, ring == 0 ? k : 2 * k);
        boss.lastBit = bit;
        if (bit == nullptr) continue;
        DressBit(boss, *bit);
        bit->hitPoints = 250;
        bit->noCollision = 0;
        bit->layer = ring == 0 ? 1 : 0;
        bit->orbitRadius = 50;
        bit->orbitAngle = k * kPi / 2;
        bit->orbitAngleSpeed = ring == 0 ? 0.02617993877991494 : 0;  // π/120
        bit->orbitAngleAccel = ring == 0 ? 0.0003141592653589793     // π/10000
                                         : 0.00041887902047863906;   // π/7500
        GrowIn(*bit, kBitGrowFrames);
      }
    }
  }
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    bit.baseX = boss.x;
    bit.baseY = boss.y;
    if (bit.frameCounter < kBitAgeToFire) continue;
    const bool real = bit.layer == 0;
    const int every = real ? rates.everyReal : rates.everyVirtual;
    // The bits share one frame counter, so the first silent one stops the whole scan.
    if (bit.frameCounter % every != 0) return;
    EffectFrom(10, bit);
    BitShot(bit, 2, SE_E_SHOT, bit.x, bit.y, real ? rates.speedReal : rates.speedVirtual,
            bit.orbitAngle);
  }
  FollowPlayersLayer(boss);
}

}  // namespace boss_patterns

using namespace boss_patterns;

void CL_BOSS::Act10(CL_BOSS& boss) {
  OrbitingBitRings(boss, {8, 1.5, 4, 1.5});
}

void CL_BOSS::Act11(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  // Their hit points stay the spawn's.
  if (f == 0) FlankingBits(boss, kBitGrowFrames);
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    if (bit.frameCounter < kBitAgeToFire) continue;
    if (bit.frameCounter % 120 != (bit.layer == 0 ? 60 : 0)) continue;
    for (int i = 0; i < 6; ++i) {
      const double a = i * 0.37699111843077515 - 0.9424777960769379;  // i·3π/25 - 3π/10
      CL_LASER* laser = AttachLaserWithGlow(bit, 16, bit.x, bit.y, 18, 0, 0);
      if (laser == nullptr) continue;
      laser->speed = (1.5 * std::fabs(a) + 5) * 0.75;
      // The middle of the fan runs straight at 3.75 px a frame and reaches the player after T
      // frames; the others bend back onto that line by then. A bit right on the player does not
      // turn its lasers.
      const double dx = Player().x - bit.x;
      const double dy = Player().y - bit.y;
      const double t = std::sqrt(dx * dx + dy * dy) / 3.75;
      laser->direction = AimAtPlayer(bit.x, bit.y) + a;
      laser->turnRate = t > 0 ? -2 * a / t : 0;
      AddTween(laser->tweens, &laser->turnRate, 0, kTweenDouble, static_cast<int>(t));
    }
  }
  if (f % 120 == 60) {
    // 200 directions in ten groups of twenty, eleven fired and nine left as a gap.
    EffectFrom(10, boss);
    for (int i = 0; i < 200; ++i) {
      if (i % 20 > 10) continue;
      Shot(boss, 2, SE_E_SHOT, boss.x, boss.y, 1.5,
           i * 0.031415926535897934 + f * 0.483321946706122);  // i·π/100 + F·2π/13
    }
  }
  FollowPlayersLayer(boss);
}

void CL_BOSS::Act12(CL_BOSS& boss) {
  const WINGS wings = ComputeWings(boss);
  const double x = boss.x;
  const double y = boss.y;
  for (int k = 0; k < kWingPointCount; ++k) {
    if (!wings.due[k]) continue;
    const WingPoint& p1 = wings.left[k];
    const WingPoint& p2 = wings.right[k];
    for (int j = 0; j < 3; ++j) {
      const double phi = (j - 1) * kTwoPiOver3;
      Shot(boss, 1, SE_E_SHOT, x + p1.x, y + p1.y, 2.5, std::atan2(p1.y, p1.x) + phi + kPi / 4);
      Shot(boss, 1, SE_E_SHOT, x + p2.x, y + p2.y, 2.5, std::atan2(p2.y, p2.x) + phi + kPi / 4);
    }
  }
  for (int k = 0; k < kWingPointCount; ++k) {
    if (!wings.due[k]) continue;
    const WingPoint& p1 = wings.left[k];
    const WingPoint& p2 = wings.right[k];
    EffectAt(10, x + p1.x, y + p1.y);
    EffectAt(10, x + p2.x, y + p2.y);
    Shot(boss, 5, SE_E_SHOT2, x + p1.x, y + p1.y, 2.5, std::atan2(p1.y, p1.x));
    Shot(boss, 5, SE_E_SHOT2, x + p2.x, y + p2.y, 2.5, std::atan2(p2.y, p2.x));
  }
  boss.offsetX = 100 * std::sin(boss.actionFrame * kPiOver400);
}

void CL_BOSS::Act13(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const WingPoint m = Muzzle(boss);
  const double theta = boss.angle;
  if (f == 0) {
    TweenValue(30, &boss.angleSpeed, -2.0943951023931957, 1, 1, &boss.angleAccel, boss.tweens);
  }
  if (f == 30) {
    CL_LASER* laser = SpawnLaser(9999, SE_LASER, boss.x + m.x, boss.y + m.y, 16, theta, 0);
    boss.lastLaser = laser;
    if (laser != nullptr) {
      laser->owner = &boss;
      laser->layer = boss.layer;
    }
  }
  if (f == 120) {
    boss.angleSpeed = -0.02617993877991494;  // -π/120
    AddTween(boss.tweens, &boss.angleSpeed, 0, kTweenDouble, 80);
  }
  if (f == 211) {
    boss.angleSpeed = 0.02617993877991494;
    AddTween(boss.tweens, &boss.angleSpeed, 0, kTweenDouble, 80);
  }
  if (f == 301) f = 119;  // later passes sweep F 120 to 301

  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0 || laser.owner != &boss) continue;
    boss.lastLaser = &laser;
    laser.baseX = boss.x + m.x;
    laser.baseY = boss.y + m.y;
    laser.angle = theta + kPi / 2;
    // Until the beam has run one frame its corners are not its own.
    if (laser.frameCounter <= 0) continue;
    const WingPoint hit = TopEdgeCrossing(laser);
    if (laser.frameCounter % 15 == 0 && laser.frameCounter >= 30) {
      const int u = R(21);
      const int w = R(100);
      CL_BULLET* bullet =
          Shot(boss, 6, SE_E_SHOT, hit.x + u - 10, hit.y - 10, w / 50.0 + 2.5, kPi / 2);
      if (bullet != nullptr) {
        bullet->scale = 0;
        bullet->scaleSpeed = 1.0 / 6;
        AddTween(bullet->tweens, &bullet->scaleSpeed, 0, kTweenDouble, 6);
      }
    }
  }
}
