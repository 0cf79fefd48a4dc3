// Scripts 100-106: the last stages' formations: rings that close on the centre, chargers, drifting
// spinners, a beam that sweeps the field and a Lissajous dance. F is the frame counter as the
// script sees it, R1 the first random counter, C the action counter.
#include <cmath>

#include "game/actors/laser.h"
#include "game/effects/effect_pool.h"
#include "game/enemy/enemy.h"
#include "game/enemy/script_kit.h"
#include "shell/sound/sound.h"

using namespace enemy_script;

namespace {

// A ring member placed on a circle of radius 384 about the field's centre, growing in from scale 0,
// untouchable until its script says otherwise. The orbit turns the other way in VIRTUAL.
void JoinRing(CL_ENEMY& e, double radiusSpeed, double radiusAccel, double angleAccel,
              double scaleSpeed) {
  e.baseX = 240;
  e.baseY = 240;
  e.orbitRadius = 384;
  e.orbitRadiusSpeed = radiusSpeed;
  e.orbitRadiusAccel = radiusAccel;
  e.orbitAngle = 2 * kPi / e.groupCount * e.memberIndex;
  const double sign = e.layer == 1 ? -1 : 1;
  e.orbitAngleSpeed = sign * kPi / 90;
  e.orbitAngleAccel = sign * angleAccel;
  e.scale = 0;
  e.scaleSpeed = scaleSpeed;
  e.noCollision = 1;
  PlaySoundEffect(SE_BOSSVEXEL, 0);
}

}  // namespace

// A ring member that spirals through the centre; shot down, it bursts into five bullets.
void CL_ENEMY::Act100(CL_ENEMY& e) {
  if (!e.active) {
    // Runs once, right after the enemy was shot down.
    for (int i = 0; i < 5; ++i)
      Fire(e, 1, SE_E_SHOT, 0.75 + 0.2 * i, i * 2 * kPi / 5 + e.orbitAngle);
    return;
  }
  const int f = e.frameCounter;
  if (f == 0) JoinRing(e, -4, 1.0 / 45, -kPi / 16200, 1.0 / 90);
  if (f == 90) {
    e.orbitRadiusAccel = 0;
    e.noCollision = 0;
    e.orbitAngleAccel = 0;
    e.scaleSpeed = 0;
  }
}

// Charges at where the player was, firing three-way bursts.
void CL_ENEMY::Act101(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.accel = 0.1;
    const double aim = Aim(e);
    e.direction = aim;
    e.accelDirection = aim;
    e.angle = aim;
  }
  if (f == 60) e.accel = 0;
  if (e.random1 % 20 == 0) {
    Flash(e);
    for (int i = 0; i < 3; ++i) Fire(e, 1, SE_E_SHOT, 2, Aim(e) + i * kPi / 4 - kPi / 4);
  }
}

// A ring member with three guns that closes in, turns and opens again, flipping its layer.
void CL_ENEMY::Act102(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  const double theta = e.angle;
  if (f == 0) JoinRing(e, -12, 0.4, -kPi / 5400, 1.0 / 30);
  if (f == 30) {
    e.orbitRadiusAccel = 0;
    e.orbitAngleAccel = 0;
    e.scaleSpeed = 0;
  }
  if (f == 90) e.noCollision = 0;
  if (f == 330) e.orbitRadiusAccel = 2.0 / 45;
  if (f >= 90 && f <= 330 && f % 11 == 0) {
    Flash(e);
    const double mx = MuzzleX(e, theta);
    const double my = MuzzleY(e, theta);
    FireBullet(e, 5, SE_E_SHOT, mx, my, 2, e.orbitAngle, 0, 0);
    const double inwards = std::atan2(240 - e.y, 240 - e.x);
    FireBullet(e, 1, SE_E_SHOT, mx, my, 2, inwards, 0, 0);
    FireBullet(e, 1, SE_E_SHOT, mx, my, 2, inwards + kPi, 0, 0);
  }
  if (f % 120 == 119) ToggleLayer(e);
  e.angle = e.orbitAngle + kPi / 2;
}

void CL_ENEMY::Act103(CL_ENEMY& e) {
  static constexpr double kSpread = 0.016336935276077966;
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 1;
    e.direction = kPi / 2;
    e.channelValue[1] = 0;
    e.channelSpeed[1] = e.baseX < 240 ? -kSpread : kSpread;
  }
  if (f > 240) return;
  const int phase = f % 50;
  if (phase == 39) e.channelValue[0] = DrawAngle();
  if (phase == 42 || phase == 44 || phase == 46 || phase == 48) {
    Flash(e);
    for (int i = 0; i < 4; ++i) {
      Fire(e, 1, SE_E_SHOT, 3, e.channelValue[0] + i * kPi / 2);
      Fire(e, 2, SE_E_SHOT, 1.3, e.channelValue[0] + i * kPi / 2 + e.channelValue[1]);
    }
  }
}

// A beam that sweeps the field for half a minute, with arcs of bullets thrown the other way.
void CL_ENEMY::Act104(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  double& beamAngle = e.channelValue[0];
  if (f == 0) {
    TweenMoveTo(e, 40, e.baseX, e.baseY + 100, 1, 0);
    beamAngle = kPi / 2;
    e.sideFlag = e.baseX >= 240 ? 1 : 0;
  }
  if (f == 40) {
    CL_LASER* laser = FireBeam(e, 1760, e.x, e.y, 26, beamAngle);
    if (laser) AddLink(laser->links, &laser->angle, &beamAngle, 0);
  }
  if (f == 100) e.channelSpeed[0] = e.sideFlag == 1 ? -kPi / 500 : kPi / 500;
  if (f >= 100 && f < 1800 && f % 80 == 0) {
    Flash(e);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 18; ++j) {
        Fire(e, 1, SE_E_SHOT, 1.5 + 0.5 * i, beamAngle + kPi + j * 1.6 * kPi / 17 - 0.8 * kPi);
      }
    }
  }
  if (f == 1800) {
    e.direction = 3 * kPi / 2;
    e.speed = 2;
  }
}

// Slides in from the side of its layer to its place in a row, drops a bullet now and then, and
// finally accelerates out the way it came.
void CL_ENEMY::Act105(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  const bool isVirtual = e.layer == 1;
  if (f == 0) {
    e.noCollision = 1;
    e.baseX = isVirtual ? -40 : 520;
    TweenMoveTo(e, 60, 500.0 / e.groupCount * e.memberIndex, e.baseY, 1, 0);
  }
  if (f == 60) e.noCollision = 0;
  if (f == 600) {
    e.accel = 0.2;
    e.accelDirection = isVirtual ? 0 : kPi;
  }
  if (f % 240 == 60 && f < 600) {
    Flash(e);
    Fire(e, 5, SE_E_SHOT2, 1.25, kPi / 2);
  }
}

// A formation dancing on a Lissajous figure about (240, 120); its timeline runs on the action
// counter, and its frame counter loops a 181-frame cycle of ring, slide and rest.
void CL_ENEMY::Act106(CL_ENEMY& e) {
  static constexpr double kFigureStart = 4.123026198571244;
  static constexpr double kSlide = 0.9129086838083844;
  if (!e.active) return;
  const int c = e.actionCounter;
  double& phase = e.channelValue[0];
  if (c == 0) {
    if (e.memberIndex < e.groupCount / 2) ToggleLayer(e);
    e.noCollision = 1;
    e.baseX = 240;
    e.baseY = 120;
    e.scale = 0;
    e.scaleSpeed = 1.0 / 60;
    phase = e.memberIndex * 2 * kPi / e.groupCount + kFigureStart;
  }
  if (c == 60) {
    e.frameCounter = 0;
    e.scaleSpeed = 0;
  }
  if (c == 1200) {
    e.speed = 3;
    e.direction = 3 * kPi / 2;
  }
  if (c > 1200) return;
  const int f = e.frameCounter;
  if (f == 0) {
    for (int i = 0; i < 80; ++i) {
      Flash(e);
      Fire(e, 5, SE_E_SHOT2, 1.2, i * kPi / 40 - 79 * kPi / 80);
    }
  }
  if (f == 60) {
    ToggleLayer(e);
    e.noCollision = 1;
    TweenValue(120, &e.channelSpeed[0], kSlide, 1, 1, &e.channelAccel[0], e.tweens);
  }
  if (f == 180) {
    e.noCollision = 0;
    e.frameCounter = -1;
  }
  e.offsetX = 200 * std::cos(7 * phase);
  e.offsetY = 100 * std::cos(11 * phase);
}
