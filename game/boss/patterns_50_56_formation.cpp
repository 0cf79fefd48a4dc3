// Actions 52, 54 and 55: a formation of six bits around the boss. Five outer bits stand on a
// pentagon turning with the boss's spin and fade in; a sixth sits invisible on the centre. The
// boss itself cannot be hit: every frame its hit points become the sum of its counted bits', so
// the phase is won by shooting the bits down. A destroyed bit turns every bullet it fired into an
// item.
#include <cmath>

#include "game/boss/boss.h"
#include "game/boss/boss_kit.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"

using namespace boss_kit;

namespace {

constexpr double kTwoPiOver5 = 1.2566370614359172;
constexpr double kPiOver5 = 0.6283185307179586;
constexpr double kPiOver180 = 0.017453292519943295;
constexpr double kPiOver30 = 0.10471975511965977;
constexpr double kSevenPiOver8 = 2.748893571891069;
constexpr double kOneOver15 = 0.06666666666666667;
constexpr int kCentre = 5;  // the index of the central bit
constexpr double kOuterRadius = 144;
constexpr int kBitItemBase = 50;

struct FormationLook {
  int hitPointDivisor;  // each bit gets the phase's hit points divided by this
  double alphaSpeed;    // the outer bits' fade-in
  int fadeFrames;       // after which they stop fading and can be hit
};

void BuildFormation(CL_BOSS& boss, const FormationLook& look) {
  boss.noCollision = 1;
  const double theta = boss.angle;
  const double omega = boss.angleSpeed;
  for (int i = 0; i <= kCentre; ++i) {
    CL_BIT* bit = SpawnBit(boss.x, boss.y, -1, i);
    boss.lastBit = bit;
    if (bit == nullptr) continue;
    bit->owner = &boss;
    bit->layer = boss.layer;
    bit->SetGraph(g_bossPartGraphs[i]);
    bit->noCollision = 1;
    bit->orbitAngle = i == kCentre ? 0 : theta + kPi / 2 + i * kTwoPiOver5;
    bit->orbitAngleSpeed = omega;
    bit->angle = theta;
    bit->angleSpeed = omega;
    bit->alpha = 0;
    if (i == kCentre) {
      bit->orbitRadius = 0;
      bit->hitRadius = 30;
      bit->scale = boss.scale;
    } else {
      bit->orbitRadius = kOuterRadius * boss.scale;
      bit->hitRadius = 20;
      bit->scale = 1.1 * boss.scale;
      bit->alphaSpeed = look.alphaSpeed;
      AddTween(bit->tweens, &bit->alphaSpeed, 0, kTweenDouble, look.fadeFrames);
      AddTween(bit->tweens, &bit->noCollision, 0, kTweenByte, look.fadeFrames);
    }
    bit->blendMode = 1;
    bit->hitPoints = boss.hitPointsMax / look.hitPointDivisor;
    bit->itemBase = kBitItemBase;
    Sound(SE_MAHOU);
  }
}

// Two additive bullets spiralling out from the bit on opposite sides, following it, gone after
// 145 frames.
void OrbitingPair(CL_BIT& bit, int sound) {
  EffectAt(10, bit.x, bit.y);
  for (int j = 0; j < 2; ++j) {
    CL_BULLET* bullet = SpawnBullet(3, sound, bit.x, bit.y, 0, 0, 0, 0);
    bit.lastBullet = bullet;
    if (bullet == nullptr) continue;
    bullet->owner = &bit;
    bullet->layer = bit.layer;
    bullet->orbitRadius = 0;
    AddTween(bullet->tweens, &bullet->orbitRadiusSpeed, 1.5, kTweenDouble, 4);
    bullet->orbitAngle = bit.orbitAngle + j * kPi;
    bullet->orbitAngleSpeed = bit.orbitAngleSpeed;
    AddLink(bullet->links, &bullet->baseX, &bit.x, 0);
    AddLink(bullet->links, &bullet->baseY, &bit.y, 0);
    bullet->blendMode = 2;
    AddTween(bullet->tweens, &bullet->active, 0, kTweenByte, 145);
  }
}

// A bullet of a bit from where the bit stands.
CL_BULLET* BitShot(CL_BIT& bit, int type, int sound, double speed, double direction) {
  return ShotBy(bit, bit.lastBullet, type, sound, bit.x, bit.y, speed, direction, 0, 0);
}

// Bullets whose bit was destroyed (which cleared their owner) become items.
void OrphansToItems() {
  OBJECT_WORLD& world = World();
  for (CL_BULLET& bullet : world.bullets.objects) {
    if (bullet.active == 0 || bullet.owner != nullptr) continue;
    world.SpawnItem(bullet.x, bullet.y, bullet.layer);
    bullet.Kill();
  }
}

// Action 52's eight-way ring from the central bit, each bullet looping once in 60 frames.
void CentralRing(CL_BOSS& boss, CL_BIT& bit, double baseAngle, double turnRate) {
  EffectAt(10, bit.x, bit.y);
  for (int k = 0; k < 8; ++k) {
    CL_BULLET* bullet =
        BitShot(bit, 1, SE_E_SHOT, boss.channelValue[1], k * kPi / 4 - kSevenPiOver8 + baseAngle);
    if (bullet == nullptr) continue;
    bullet->turnRate = turnRate;
    AddTween(bullet->tweens, &bullet->turnRate, 0, kTweenDouble, 60);
  }
}

// Action 52's central bit: revealed when it is the last bit, silent while the formation is whole
// and more than half the time is left, else firing in two windows of every 120 frames.
void RunCentralBit(CL_BOSS& boss, CL_BIT& bit) {
  const int n = World().activeBitCount;
  if (n == 1 && bit.alphaSpeed <= 1.0 && bit.noCollision == 1) {
    Sound(SE_MAHOU);
    bit.alphaSpeed = 4.25;
    AddTween(bit.tweens, &bit.alphaSpeed, 0, kTweenDouble, 60);
    AddTween(bit.tweens, &bit.noCollision, 0, kTweenByte, 60);
  }
  if (n > 5 && boss.timeLeft >= boss.timeMax / 2) {
    bit.frameCounter = 0;
    return;
  }
  const int m = bit.frameCounter % 120;
  if (m <= 15) {
    boss.channelValue[1] = 2.0 - 0.1 * n;  // the ring speed
    boss.channelValue[2] = (5 - n) * 4;    // the window length
  }
  if (m <= boss.channelValue[2] + 15) {
    CentralRing(boss, bit, boss.channelValue[0], kPiOver30);
  } else if (m > 60 && m <= boss.channelValue[2] + 75) {
    CentralRing(boss, bit, -boss.channelValue[0], -kPiOver30);
  }
}

// Action 54's star: five straight lasers 72° apart from 40 px out, the first along channel 0.
void PlaceStar(CL_BOSS& boss) {
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0 || laser.owner != &boss) continue;
    boss.lastLaser = &laser;
    const int i = laser.patternValue[2];
    const double phi = i % 2 == 0 ? boss.channelValue[0] - i * kPiOver5
                                  : boss.channelValue[0] + (i + 1) * kPiOver5;
    laser.baseX = boss.x + 40 * std::cos(phi);
    laser.baseY = boss.y + 40 * std::sin(phi);
    laser.angle = phi;
  }
}

// Action 55's pair of an outer bit: two bullets left on its spot that later fall inwards through
// the formation, the first from their frame 60, the second from 160.
void InwardPair(CL_BIT& bit, double vertexAngle) {
  for (const int k : {90, 190}) {
    EffectAt(10, bit.x, bit.y);
    CL_BULLET* bullet = BitShot(bit, 1, SE_E_SHOT, 0, 0);
    if (bullet == nullptr) continue;
    AddTween(bullet->tweens, &bullet->accelDirection, vertexAngle + kPi, kTweenDouble, 60);
    AddTween(bullet->tweens, &bullet->accel, kOneOver15, kTweenDouble, k - 30);
    AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, k);
    AddTween(bullet->tweens, &bullet->active, 0, kTweenByte, k + 80);
  }
}

// Action 55's ring aimed at the player from the boss: 12 - n bullets, a symmetric fan about the
// aimed line.
void AimedRing(CL_BOSS& boss, int n) {
  const int c = 12 - n;
  const double aimed = AimAtPlayer(boss.x, boss.y);
  for (int j = 0; j < c; ++j) {
    Shot(boss, 6, SE_E_SHOT2, boss.x, boss.y, 1.5, aimed + (2 * kPi / c) * (j - (c - 1) / 2.0));
  }
}

}  // namespace

void CL_BOSS::Act52(CL_BOSS& boss) {
  const int a = boss.actionFrame;
  if (boss.frameCounter == 0) {
    boss.channelValue[0] = 0;
    boss.channelSpeed[0] = kPiOver180;
    boss.channelValue[1] = 0;
    boss.channelValue[2] = 0;
    BuildFormation(boss, {6, 4.25, 60});
  }
  boss.hitPoints = 0;
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    boss.hitPoints += bit.hitPoints;
    if (a < 60) continue;
    if (bit.index != kCentre) {
      if (bit.frameCounter % 6 == 0) OrbitingPair(bit, SE_E_SHOT);
    } else {
      RunCentralBit(boss, bit);
    }
  }
  OrphansToItems();
}

void CL_BOSS::Act54(CL_BOSS& boss) {
  const int a = boss.actionFrame;
  const double omega = boss.angleSpeed;
  if (a == 60) {
    boss.channelValue[0] = AimAtPlayer(boss.x, boss.y);
    boss.channelSpeed[0] = 0;
    boss.channelValue[1] = 0;
    boss.channelValue[2] = 7.0;  // differs from any bit count: the star starts turning at once
    for (int i = 0; i < 5; ++i) {
      CL_LASER* laser = SpawnLaser(9999, SE_LASER, boss.x, boss.y, 24, 0, 0);
      boss.lastLaser = laser;
      if (laser == nullptr) continue;
      laser->owner = &boss;
      laser->layer = boss.layer;
      laser->patternValue[2] = i;
    }
  }
  if (a == 210) boss.channelSpeed[0] = -0.25 * omega;
  if (boss.frameCounter == 0) BuildFormation(boss, {5, 4.25, 60});

  boss.hitPoints = 0;
  // The elapsed share of the phase time, 0 to 40; a phase without time counts as none elapsed.
  boss.channelValue[1] =
      boss.timeMax == 0 ? 0.0
                        : static_cast<double>(boss.timeMax - boss.timeLeft) * (40.0 / boss.timeMax);
  const int n = World().activeBitCount;
  if (boss.channelValue[2] != n && a >= 60) {
    // Each lost bit turns the star faster.
    boss.channelSpeed[0] -= omega / 4.5;
    boss.channelValue[2] = n;
  }
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss || bit.index == kCentre) continue;
    boss.lastBit = &bit;
    boss.hitPoints += bit.hitPoints;
    // The bursts widen from 21 to 61 of every 80 bit frames as the time runs out.
    if (a >= 60 && bit.frameCounter % 6 == 0 &&
        bit.frameCounter % 80 <= boss.channelValue[1] + 20) {
      OrbitingPair(bit, SE_E_SHOT2);
    }
  }
  OrphansToItems();
  PlaceStar(boss);
}

void CL_BOSS::Act55(CL_BOSS& boss) {
  const int a = boss.actionFrame;
  const double theta = boss.angle;
  if (boss.frameCounter == 0) BuildFormation(boss, {5, 2.125, 120});
  boss.hitPoints = 0;
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    if (bit.index != kCentre) {
      boss.hitPoints += bit.hitPoints;
      if (a >= 1 && bit.frameCounter % 5 == 0) {
        InwardPair(bit, theta + kPi / 2 + bit.index * kTwoPiOver5);
      }
      continue;
    }
    const int n = World().activeBitCount;
    if (a >= 120 && bit.frameCounter % (9 * n + 40) == 30) AimedRing(boss, n);
  }
  OrphansToItems();
}
