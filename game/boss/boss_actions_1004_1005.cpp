// Actions 1004 and 1005: the reflecting laser swoops of action 50 with faster lasers, and the
// laser bits with curling rings of action 51 with faster turns and wider, longer rings. The
// patterns are written out here with their constants as parameters, so that the mid-boss versions
// do not depend on how actions 50 and 51 are laid out. F is the boss's frame counter; x, y its
// displayed position at the moment of a spawn.
#include <cstdint>

#include "game/boss/boss_kit.h"
#include "game/boss/boss_wings_and_bits.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"

using namespace boss_kit;
using namespace boss_patterns;

namespace {

constexpr double kPiOver22 = 0.14279966607226333;
constexpr double kPiOver6 = 0.5235987755982988;
constexpr double kPiOver30 = 0.10471975511965977;
constexpr int kSwoopSegments = 14;
constexpr double kSwoopWidth = 10;

// A reflecting laser of the swoop pattern; the layer is the boss's unless one is given.
void SwoopLaser(CL_BOSS& boss, double speed, double direction, int layer = -1) {
  CL_LASER* laser = AttachLaser(boss, kLaserReflecting, kSwoopSegments, boss.x, boss.y, kSwoopWidth,
                                speed, direction);
  if (laser != nullptr && layer >= 0) laser->layer = static_cast<std::uint8_t>(layer);
}

// Two lasers to each side of the boss's motion: the second goes to REAL, the fourth to VIRTUAL.
void SideVolley(CL_BOSS& boss, double speed) {
  const double d = boss.direction;
  SwoopLaser(boss, speed, d + kPi / 2 - kPiOver6);
  SwoopLaser(boss, speed, d + kPi / 2 + kPiOver6, 0);
  SwoopLaser(boss, speed, d - kPi / 2 - kPiOver6);
  SwoopLaser(boss, speed, d - kPi / 2 + kPiOver6, 1);
}

// Upward fans in both layers, then swoops across the field with side volleys; 360 frames.
void LaserSwoops(CL_BOSS& boss, double speed) {
  int& f = boss.frameCounter;
  if (f == 30 || f == 60) {
    for (int i = 0; i < 12; ++i) {
      SwoopLaser(boss, speed, 3 * kPi / 2 - kPi / 4 + i * kPiOver22, f == 30 ? 0 : 1);
    }
  }
  if (f == 120) Glide(boss, 30, 440, 50);
  if (f == 180) DeceleratingGlide(boss, 30, 40, 200);
  if ((f > 180 && f < 210) || (f > 240 && f < 270)) {
    if (f % 3 == 0) SideVolley(boss, speed);
  }
  if (f == 215) DeceleratingGlide(boss, 20, 40, 50);
  if (f == 240) DeceleratingGlide(boss, 30, 440, 200);
  if (f == 300) Glide(boss, 60, 240, 150);
  if (f == 360) f = 0;
  FollowPlayersLayer(boss);
}

struct CurlingRings {
  double beamTurn;   // the bits' beams turn by this much a frame once their warning is over
  int ringSize;      // lasers per ring, spread evenly
  double ringSpeed;  // of each ring's lasers
  int segments;
};

// Two flanking bits with straight beams that turn for as long as they live, and from F 120 every
// 60 frames two rings of bent lasers curling 80 frames in opposite directions, one per layer.
void BeamBitsAndCurlingRings(CL_BOSS& boss, const CurlingRings& rings) {
  const int f = boss.frameCounter;
  if (f == 0) {
    for (const int side : {-1, 1}) {
      CL_BIT* bit = SpawnBit(boss.x + 100 * side, boss.y + 30, -1, 0);
      boss.lastBit = bit;
      if (bit == nullptr) continue;
      bit->owner = &boss;
      bit->layer = boss.layer;
      ApplyEnemyType(*bit, 2);
      bit->layer = side < 0 ? 1 : 0;
      bit->scale = 0;
      bit->scaleSpeed = 0.03333333333333333;  // 1/30
      AddTween(bit->tweens, &bit->scaleSpeed, 0, kTweenDouble, 30);
    }
  }
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    if (f != 1) continue;
    CL_LASER* laser = SpawnLaser(-1, SE_LASER, bit.x, bit.y, 32, 0, 0);
    bit.lastLaser = laser;
    if (laser == nullptr) continue;
    laser->owner = &bit;
    laser->layer = bit.layer;
    AddTween(laser->tweens, &laser->angleSpeed, bit.layer == 1 ? rings.beamTurn : -rings.beamTurn,
             kTweenDouble, 60);
  }
  if (f > 90 && f % 60 == 0) {
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    for (const int layer : {1, 0}) {
      for (int i = 0; i < rings.ringSize; ++i) {
        CL_LASER* laser =
            AttachLaser(boss, kLaserPlain, rings.segments, boss.x, boss.y, 16, rings.ringSpeed,
                        boss.channelValue[0] + i * (2 * kPi / rings.ringSize));
        if (laser == nullptr) continue;
        laser->layer = static_cast<std::uint8_t>(layer);
        laser->turnRate = layer == 1 ? kPiOver30 : -kPiOver30;
        AddTween(laser->tweens, &laser->turnRate, 0, kTweenDouble, 80);
      }
    }
  }
  FollowPlayersLayer(boss);
}

}  // namespace

void CL_BOSS::Act1004(CL_BOSS& boss) {
  LaserSwoops(boss, 10);
}

void CL_BOSS::Act1005(CL_BOSS& boss) {
  BeamBitsAndCurlingRings(boss, {0.02617993877991494, 16, 5, 18});  // π/120, π/8 apart
}
