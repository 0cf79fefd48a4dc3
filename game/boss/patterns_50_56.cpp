// Actions 50, 51, 53 and 56: the laser patterns (50 and 51 in their shared forms) and the two that
// announce their attacks with casting circles around a decorative core bit. (The formation patterns
// 52, 54 and 55 live beside this file.) F is the boss's frame counter, A its action frame, L its
// life counter; x, y the boss's displayed position at the moment of a spawn. Draws of the game's
// generator happen exactly where they are written, one per statement.
#include <cmath>

#include "game/boss/boss.h"
#include "game/boss/boss_kit.h"
#include "game/boss/boss_shared_patterns.h"
#include "game/enemy/enemy.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"

using namespace boss_kit;
using namespace boss_patterns;

namespace {

constexpr double kPiOver180 = 0.017453292519943295;
constexpr double kPiOver20 = 0.15707963267948966;
constexpr double kPiOver8 = 0.39269908169872414;
constexpr double kPiOver9 = 0.3490658503988659;
constexpr double kPiOver55 = 0.057119866428905326;
constexpr double kPiOver350 = 0.008975979010256551;
constexpr double kPiOver15000 = 0.00020943951023931953;
constexpr double kTwoPiOver5 = 1.2566370614359172;
// The pentagon the casting circles stand on, and the core's picture.
constexpr double kPentagonRadius = 146;
constexpr int kCorePicture = 5;

// A casting circle that orbits (x, y): effect 14 with a lifetime and four orbit values.
void OrbitingCircle(double x, double y, int duration, double radius, double angle,
                    double angleSpeed) {
  EFFECT_POOL& effects = Effects();
  SetEffectParameters(effects, x, y, duration, 0, 1);
  effects.parameterBlock.orbitRadius = radius;
  effects.parameterBlock.orbitRadiusSpeed = 0;
  effects.parameterBlock.orbitAngle = angle;
  effects.parameterBlock.orbitAngleSpeed = angleSpeed;
  SpawnEffect(14, effects);
}

// The core bit of actions 53 and 56: a picture on the boss's centre that turns with it and fades
// in over 30 frames. It keeps the no-collision byte a new bit has, so it cannot be hit.
void SpawnCoreBit(CL_BOSS& boss) {
  CL_BIT* bit = SpawnBit(boss.x, boss.y, -1, 0);
  boss.lastBit = bit;
  if (bit == nullptr) return;
  bit->owner = &boss;
  bit->layer = boss.layer;
  bit->SetGraph(g_bossPartGraphs[kCorePicture]);
  bit->angle = boss.angle;
  bit->angleSpeed = boss.angleSpeed;
  bit->alpha = 0;
  bit->alphaSpeed = 8.5;
  AddTween(bit->tweens, &bit->alphaSpeed, 0, kTweenDouble, 30);
  bit->scale = boss.scale;
}

// Action 53's six bullets around the boss, spreading out while they turn.
void ExpandingRing(CL_BOSS& boss, double angleSpeed) {
  for (int i = 0; i < 6; ++i) {
    CL_BULLET* bullet = Shot(boss, 5, SE_E_SHOT2, boss.x, boss.y, 0, 0);
    if (bullet == nullptr) continue;
    bullet->orbitRadiusSpeed = 2.0;
    bullet->orbitAngle = i * kPi / 3;
    bullet->orbitAngleSpeed = angleSpeed;
  }
}

// Action 56, steps 0 and 3: a jittered fan downwards, six speeds of five directions.
void JitteredFan(CL_BOSS& boss, double px, double py) {
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 5; ++j) {
      const int t = R(2001) - 1000;
      Shot(boss, 9, SE_E_SHOT3, px, py, 2 + 0.25 * i,
           kPi / 2 + j * kPi / 8 - kPi / 4 + t * kPiOver15000);
    }
  }
}

// Action 56, steps 1 and 4: ten accelerating lasers fanned from right to left through down; the
// pattern steers them at the player in their frames 16 to 29.
void HomingLasers(CL_BOSS& boss, double px, double py) {
  for (int j = 0; j < 10; ++j) {
    CL_LASER* laser = AttachLaser(boss, kLaserPlain, 14, px, py, 18, 0, 0);
    if (laser == nullptr) continue;
    laser->patternValue[0] = 0;
    laser->speed = 6;
    laser->direction = j * kPiOver9;
    laser->accel = 0.05;
    AddLink(laser->links, &laser->accelDirection, &laser->direction, 0);
  }
}

// Action 56, step 2: eight lasers to each side at random speeds, curling down by a quarter turn.
void CurlingLasers(CL_BOSS& boss, double px, double py) {
  for (int s = 0; s < 2; ++s) {
    for (int n = 0; n < 8; ++n) {
      CL_LASER* laser = AttachLaser(boss, kLaserPlain, 14, px, py, 18, 0, 0);
      if (laser == nullptr) continue;
      laser->patternValue[0] = 1;
      const int r = R(120);
      laser->speed = r / 10.0;
      AddTween(laser->tweens, &laser->speed, 6, kTweenDouble, 25);
      if (s == 0) {
        laser->direction = kPi;
        AddTween(laser->tweens, &laser->turnRate, -kPiOver20, kTweenDouble, 15);
      } else {
        laser->direction = 0;
        AddTween(laser->tweens, &laser->turnRate, kPiOver20, kTweenDouble, 15);
      }
      AddTween(laser->tweens, &laser->turnRate, 0, kTweenDouble, 25);
    }
  }
}

// The head of a bent laser: the middle of its newest cross-section.
double AimFromHead(const CL_LASER& laser) {
  const LASER_SECTION& head = laser.sections[0];
  const double hx = (static_cast<double>(head.leftX) + head.rightX) / 2;
  const double hy = (static_cast<double>(head.leftY) + head.rightY) / 2;
  return AimAtPlayer(hx, hy);
}

}  // namespace

void CL_BOSS::Act50(CL_BOSS& boss) {
  LaserSwoops(boss, 6);
}

void CL_BOSS::Act51(CL_BOSS& boss) {
  BeamBitsAndCurlingRings(boss, {kPiOver180, 12, 4.5, 14});
}

void CL_BOSS::Act53(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  const double x = boss.x;
  const double y = boss.y;
  const double radius = kPentagonRadius * boss.scale;
  const auto vertexAngle = [&boss](int v) { return boss.angle + kPi / 2 + v * kTwoPiOver5; };
  if (f == 0) {
    AddTween(boss.tweens, &boss.noCollision, 0, kTweenByte, 30);
    SpawnCoreBit(boss);
  }
  if (f > 60 && f % 90 == 0) {
    const int v = ((f + 90) % 450) / 90;
    Sound(SE_MAHOU);
    OrbitingCircle(x, y, 120, radius, vertexAngle(v), boss.angleSpeed);
  }
  if (f > 120 && f % 90 == 0) {
    // The vertex announced 90 frames ago fires four wavy lasers at the player, a quarter wave
    // apart.
    const int v = (f % 450) / 90;
    const double px = x + radius * std::cos(vertexAngle(v));
    const double py = y + radius * std::sin(vertexAngle(v));
    for (int k = 0; k <= 30; k += 10) {
      CL_LASER* laser = AttachLaser(boss, kLaserPlain, 30, px, py, 18, 0, 0);
      if (laser == nullptr) continue;
      laser->frameCounter = k;
      laser->speed = 6;
      laser->channelValue[0] = AimAtPlayer(px, py);
    }
  }
  if (f % 180 == 0) ExpandingRing(boss, kPiOver350);
  if (f % 180 == 90) ExpandingRing(boss, -kPiOver350);
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0 || laser.owner != &boss) continue;
    boss.lastLaser = &laser;
    laser.direction = laser.channelValue[0] + kPiOver8 * std::sin(laser.frameCounter * kPiOver20);
  }
}

void CL_BOSS::Act56(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  const int life = boss.lifeCounter;
  const double radius = kPentagonRadius * boss.scale;
  if (f == 0) {
    boss.channelValue[0] = 0;
    boss.channelSpeed[0] = kPiOver55;
    boss.channelValue[1] = -9999;  // no step announced yet
    AddTween(boss.tweens, &boss.noCollision, 0, kTweenByte, 30);
    SpawnCoreBit(boss);
  }
  // A circle beside the boss turns with its spin so as to stand straight above it 60 frames
  // later, when the step it announced fires from there.
  for (int k = 0; k < 5; ++k) {
    if (life % 800 != 20 + 160 * k) continue;
    Sound(SE_MAHOU);
    OrbitingCircle(boss.x, boss.y, 90, radius, 3 * kPi / 2 - 60 * boss.angleSpeed, boss.angleSpeed);
    boss.channelValue[1] = k;
  }
  if ((life - 80) % 160 == 0) {
    const double px = boss.x;
    const double py = boss.y - radius;
    const double step = boss.channelValue[1];
    if (step == 0 || step == 3) {
      JitteredFan(boss, px, py);
    } else if (step == 1 || step == 4) {
      HomingLasers(boss, px, py);
    } else if (step == 2) {
      CurlingLasers(boss, px, py);
    }
  }
  if (f % 10 == 0) {
    for (int k = 0; k < 2; ++k) {
      Shot(boss, 1, SE_E_SHOT, boss.x, boss.y, 2, boss.channelValue[0] + k * kPi);
    }
  }
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0 || laser.owner != &boss || laser.patternValue[0] != 0) continue;
    boss.lastLaser = &laser;
    const int t = laser.frameCounter;
    if (t >= 16 && t <= 29) {
      // Turn so as to face the player's position by frame 30.
      const double d = WrapAngle(AimFromHead(laser) - laser.direction);
      laser.turnRate = d / (30 - t);
    } else {
      laser.turnRate = 0;
    }
  }
}
