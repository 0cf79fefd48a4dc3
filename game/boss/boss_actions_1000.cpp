// Actions 1000-1008, the mid-boss actions: faster rings (1000), the larger figure of action 1
// (1001), the bit rings of action 10 at other rates (1002), homing laser bits with ring and spiral
// (1003), beams from bits along two edges (1006), orbiting beam bits (1007) and the fifty-bit
// screen (1008); actions 1004 and 1005 have a file of their own. F is the boss's frame counter, A
// its action frame; x, y its displayed position at the moment of a shot. Draws of the game's
// generator happen exactly where they are written, one per statement.
#include <cmath>

#include "game/boss/boss_kit.h"
#include "game/boss/boss_shared_patterns.h"
#include "game/boss/boss_wings_and_bits.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"

using namespace boss_kit;
using namespace boss_patterns;

namespace {

constexpr int kBitEnemyType = 2;
constexpr double kPiOver10 = 0.3141592653589793;
constexpr double kTwoPiOver80 = 0.07853981633974483;
constexpr double kPiOver100 = 0.031415926535897934;
constexpr double kTwoPiOver13 = 0.483321946706122;
constexpr double kTwoPiOver28 = 0.2243994752564138;
constexpr double kPiOver2500 = 0.0012566370614359172;
constexpr double kPiOver70 = 0.04487989505128276;
constexpr double kPiOver20 = 0.15707963267948966;
constexpr double kPiOver3 = 1.0471975511965976;
constexpr double kPiOver350 = 0.008975979010256551;
constexpr double kPiOver18 = 0.17453292519943295;
constexpr double kPiOver6 = 0.5235987755982988;
constexpr double kThreePiOver25 = 0.37699111843077515;
constexpr double kPiOver55 = 0.057119866428905326;
constexpr double kPiOver220 = 0.014279966607226332;
constexpr double kSevenPiOver8 = 2.748893571891069;

// A bit with the boss as owner, its layer and the enemy look of type 2.
CL_BIT* BossBit(CL_BOSS& boss, double x, double y, int lifetime, int index) {
  CL_BIT* bit = SpawnBit(x, y, lifetime, index);
  boss.lastBit = bit;
  if (bit == nullptr) return nullptr;
  bit->owner = &boss;
  bit->layer = boss.layer;
  ApplyEnemyType(*bit, kBitEnemyType);
  return bit;
}

// A straight laser fired by a bit: owner and layer are the bit's.
CL_LASER* BitBeam(CL_BIT& bit, int lifetime, double width, double angle, int kind) {
  CL_LASER* laser = SpawnLaser(lifetime, SE_LASER, bit.x, bit.y, width, angle, kind);
  bit.lastLaser = laser;
  if (laser != nullptr) {
    laser->owner = &bit;
    laser->layer = bit.layer;
  }
  return laser;
}

}  // namespace

void CL_BOSS::Act1000(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  if (f == 0) {
    ToggleLayer(boss);
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
  }
  // Only every other ring flashes.
  if (f % 6 == 0) RingFromFiftyOut(boss, 20, kPiOver10, f % 12 == 0);
  if (f >= 20) f = -1;
  Hover(boss);
}

void CL_BOSS::Act1001(CL_BOSS& boss) {
  ShapedFigure(boss, 80, kTwoPiOver80);
}

void CL_BOSS::Act1002(CL_BOSS& boss) {
  OrbitingBitRings(boss, {4, 2.5, 4, 4});
}

void CL_BOSS::Act1003(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  if (f == 0) FlankingBits(boss, 60);
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    if (bit.frameCounter < 60 || bit.frameCounter % 100 != (bit.layer == 0 ? 50 : 0)) continue;
    // Six lasers leave upwards, spread up to ±72° at random, and speed up.
    for (int i = 0; i < 6; ++i) {
      CL_LASER* laser = AttachLaserWithGlow(bit, 10, bit.x, bit.y, 18, 0, 0);
      if (laser == nullptr) continue;
      laser->speed = 4;
      const int r = R(2001);
      laser->direction = 3 * kPi / 2 + (r - 1000) * kPiOver2500;
      laser->accel = 0.1;
      AddLink(laser->links, &laser->accelDirection, &laser->direction, 0);
    }
  }
  // Every laser in the field, whoever fired it, bends towards the player during its frames 15-24
  // and then heads straight at where the player was.
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0) continue;
    boss.lastLaser = &laser;
    if (laser.frameCounter == 15) {
      const double d = WrapAngle(AimAtPlayer(laser.x, laser.y) - laser.direction);
      laser.turnRate = d / 10;
      AddTween(laser.tweens, &laser.turnRate, 0, kTweenDouble, 10);
    }
    if (laser.frameCounter == 25) laser.direction = AimAtPlayer(laser.x, laser.y);
  }
  if (f % 50 == 0) {
    EffectFrom(10, boss);
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    for (int i = 0; i < 28; ++i) {
      Shot(boss, 3, SE_E_SHOT, boss.x, boss.y, 1.5, boss.channelValue[0] + i * kTwoPiOver28);
    }
  }
  if (f % 50 == 0) {
    // 200 directions in groups of twenty, nine fired and eleven left as a gap.
    EffectFrom(10, boss);
    for (int i = 0; i < 200; ++i) {
      if (i % 20 > 8) continue;
      Shot(boss, 2, SE_E_SHOT, boss.x, boss.y, 1.5, i * kPiOver100 + f * kTwoPiOver13);
    }
  }
  if (f % 100 == 0) ToggleLayer(boss);
}

void CL_BOSS::Act1006(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  if (f == 0) {
    // Eight REAL bits to the top edge, then eight VIRTUAL ones to the left edge; at their frame
    // 180 they fly off the field.
    for (int layer = 0; layer < 2; ++layer) {
      for (int j = 0; j < 8; ++j) {
        CL_BIT* bit = BossBit(boss, boss.x, boss.y, 210, j);
        if (bit == nullptr) continue;
        bit->layer = static_cast<std::uint8_t>(layer);
        const int r = R(480);
        if (layer == 0) {
          DeceleratingGlide(*bit, 30, r, 0);
        } else {
          DeceleratingGlide(*bit, 30, 0, r);
        }
        AddTween(bit->tweens, &bit->speed, 3, kTweenDouble, 180);
        AddTween(bit->tweens, &bit->direction, layer == 0 ? 3 * kPi / 2 : kPi, kTweenDouble, 180);
      }
    }
  }
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    if (bit.frameCounter == 30) BitBeam(bit, 150, 20, bit.layer == 0 ? kPi / 2 : 0, 0);
  }
  if (f > 180) {
    f = -1;
    ToggleLayer(boss);
  }
  if (boss.actionFrame % 40 == 0) {
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    const double c = boss.channelValue[0];
    for (int m = 0; m < 8; ++m) {
      for (int n = 0; n < 8; ++n) {
        Shot(boss, 3, SE_E_SHOT, boss.x, boss.y, 1.5, c + m * kPi / 4 + n * kPiOver70 - kPiOver20);
      }
    }
  }
}

void CL_BOSS::Act1007(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const int a = boss.actionFrame;
  if (a == 0) {
    // Two groups of four moving out to radius 60 and then turning in opposite directions.
    for (const double turn : {1.0, -1.0}) {
      for (int j = 0; j < 4; ++j) {
        CL_BIT* bit = BossBit(boss, boss.x, boss.y, -1, j);
        if (bit == nullptr) continue;
        bit->layer = static_cast<std::uint8_t>(j % 2);
        bit->orbitRadiusSpeed = 1;
        AddTween(bit->tweens, &bit->orbitRadiusSpeed, 0, kTweenDouble, 60);
        bit->orbitAngle = j * kPi / 2 + turn * kPiOver3;
        AddTween(bit->tweens, &bit->orbitAngleSpeed, turn * kPiOver350, kTweenDouble, 60);
        GrowIn(*bit, 60);
      }
    }
  }
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    bit.baseX = boss.x;
    bit.baseY = boss.y;
    if (a != 60) continue;
    // A beam along the bit's radius that lives as long as the bit.
    CL_LASER* laser = BitBeam(bit, -1, 30, 0, 1);
    if (laser == nullptr) continue;
    AddLink(laser->links, &laser->baseX, &bit.x, 0);
    AddLink(laser->links, &laser->baseY, &bit.y, 0);
    AddLink(laser->links, &laser->angle, &bit.orbitAngle, 0);
    AddLink(laser->links, &laser->angleSpeed, &bit.orbitAngleSpeed, 0);
  }
  if (f == 10) {
    // Four layers of a seven-way aimed fan (±30°).
    const double aim = AimAtPlayer(boss.x, boss.y);
    for (int m = 0; m < 4; ++m) {
      for (int n = 0; n < 7; ++n) {
        Shot(boss, 3, SE_E_SHOT, boss.x, boss.y, 2.2 + 0.1 * m, aim + n * kPiOver18 - kPiOver6);
      }
    }
  }
  if (f > 40) {
    f = -1;
    ToggleLayer(boss);
  }
  Hover(boss);
}

void CL_BOSS::Act1008(CL_BOSS& boss) {
  const int a = boss.actionFrame;
  if (a == 0) {
    boss.channelValue[0] = kPi / 4;
    // Fifty bits spread over a figure; the first that cannot be had ends the spawning.
    for (int j = 0; j < 50; ++j) {
      CL_BIT* bit = SpawnBit(boss.x, boss.y, -1, j);
      boss.lastBit = bit;
      if (bit == nullptr) break;
      bit->owner = &boss;
      bit->layer = boss.layer;
      bit->frameCounter = j + 1;  // staggered, so that they shoot one after another
      ApplyEnemyType(*bit, kBitEnemyType);
      bit->hitPoints = 10;
      bit->noCollision = 0;
      bit->layer = static_cast<std::uint8_t>(j % 2);
      DeceleratingGlide(*bit, 60, 240 + 200 * std::cos(j * kPiOver10),
                        120 + 100 * std::cos(j * kThreePiOver25));
    }
  }
  bool bitFound = false;
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    bitFound = true;
    boss.lastBit = &bit;
    if (bit.frameCounter % 70 == 0) {
      EffectFrom(10, bit);
      const int r = R(1000);
      BitShot(bit, 1, SE_E_SHOT, bit.x, bit.y, 1.5, r * kTwoPiOver1000);
    }
    if (bit.hitPoints <= 0) {
      // Shot down: seven bullets speeding up for 10 frames in random directions. The bit itself
      // ends in its own step.
      for (int m = 0; m < 7; ++m) {
        const int r = R(1000);
        CL_BULLET* bullet =
            BitShot(bit, 0, SE_E_SHOT, bit.x, bit.y, 0, 0, 0.15 + 0.0125 * m, r * kTwoPiOver1000);
        if (bullet != nullptr) AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, 10);
      }
    }
  }
  if (a < 1200 && bitFound) {
    // Hidden in the other layer, out of reach, while bits remain.
    if (boss.layer == Player().layer) {
      ToggleLayer(boss);
      boss.noCollision = 1;
    }
    return;
  }
  boss.noCollision = 0;
  FollowPlayersLayer(boss);
  if (a % 8 != 0) return;
  // Two spirals of eight turning against each other, one per layer.
  boss.channelValue[0] += kPiOver55;
  EffectFrom(10, boss);
  for (const int layer : {1, 0}) {
    for (int n = 0; n < 8; ++n) {
      const double base = n * kPi / 4 - kSevenPiOver8;
      const double angle =
          layer == 1 ? base + 1.1 * boss.channelValue[0] : base - boss.channelValue[0];
      CL_BULLET* bullet = Shot(boss, 3, SE_E_SHOT, boss.x + 30 * std::cos(angle - kPi / 4),
                               boss.y + 30 * std::sin(angle - kPi / 4), 0, 0);
      if (bullet == nullptr) continue;
      bullet->orbitRadius = 0;
      bullet->orbitRadiusSpeed = 3;
      bullet->orbitAngle = angle;
      bullet->orbitAngleSpeed = layer == 1 ? kPiOver220 : -kPiOver220;
      bullet->layer = static_cast<std::uint8_t>(layer);
    }
  }
}
