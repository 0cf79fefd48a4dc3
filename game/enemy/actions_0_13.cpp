// Scripts 0-13: the early stages' craft. Each runs once per frame after the motion; F is the
// enemy's frame counter as the script sees it, R1 its first random counter.
#include <algorithm>
#include <cmath>

#include "game/actors/bit.h"
#include "game/actors/bullet.h"
#include "game/actors/laser.h"
#include "game/effects/effect_pool.h"
#include "game/enemy/enemy.h"
#include "game/enemy/script_kit.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"

using namespace enemy_script;

namespace {

// A quarter turn at speed 10 that brakes to a stop in 60 frames.
void SwingIn(CL_ENEMY& e, double realDirection, double realTurn) {
  // Speed 10 under a braking accel of 1/6 per frame reaches zero after 10 / (1/6) = 60 frames, the
  // same span the tweens below are given.
  e.speed = 10;
  e.accel = -1.0 / 6;
  LinkAccelToDirection(e);
  if (e.layer == 0) {
    e.direction = realDirection;
    e.turnRate = realTurn;
  } else {
    // A VIRTUAL enemy mirrors the path about the vertical axis: the direction is reflected as pi
    // minus it, and the turn is reversed.
    e.direction = kPi - realDirection;
    e.turnRate = -realTurn;
  }
  TweenAfter(e, e.speed, 0, 60);
  TweenAfter(e, e.accel, 0, 60);
  TweenAfter(e, e.turnRate, 0, 60);
}

// Speed 2 down the field, curving away from the side it entered on, never straightened.
void DriftDown(CL_ENEMY& e) {
  e.speed = 2;
  e.direction = kPi / 2;
  // Directions follow screen axes, with pi/2 pointing down the field. An enemy whose base is left
  // of the centre line x = 240 turns by -pi/300 per frame, and one on the right by +pi/300.
  e.turnRate = e.baseX < 240 ? -kPi / 300 : kPi / 300;
}

// Turns the turret's image towards the player by at most `limit` per frame.
void TurnTowardsPlayer(CL_ENEMY& e, double theta, double limit) {
  // The image angle sits a quarter turn behind the aim, so theta + pi/2 is the direction the
  // turret faces. The clamp caps the turn per frame; for example, Act9 passes pi/900 and Act10
  // passes pi/75.
  e.angleSpeed = std::clamp(WrapAngle(Aim(e) - kPi / 2 - theta), -limit, limit);
}

}  // namespace

void CL_ENEMY::Act0(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) SwingIn(e, 0, -kPi / 120);
  if (f == 600) {
    e.speed = 2;
    // At frame 600 the craft leaves upwards, since 3pi/2 points up the field.
    e.direction = 3 * kPi / 2;
  }
  if (e.random1 % 180 == 0 && f > 60) {
    Flash(e);
    // The three shots are spread a sixth of a turn apart, at the aim minus pi/3, at the aim and at
    // the aim plus pi/3.
    for (int i = 0; i < 3; ++i) Fire(e, 1, SE_E_SHOT2, 1, Aim(e) + (i - 1) * kPi / 3);
  }
}

void CL_ENEMY::Act1(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 10;
    e.accel = -0.2;
    LinkAccelToDirection(e);
    e.direction = kPi / 2;
    // The turn direction depends on which half of the field the enemy's base lies in, as in
    // DriftDown.
    e.turnRate = e.baseX < 240 ? -kPi / 120 : kPi / 120;
    TweenAfter(e, e.accel, 0.1, 45);
  }
  if (f == 30) {
    Flash(e);
    Fire(e, 6, SE_E_SHOT2, 3, kPi / 2);
  }
}

void CL_ENEMY::Act2(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 8;
    e.accel = -0.1;
    LinkAccelToDirection(e);
    if (e.baseX < 240) {
      e.direction = -kPi / 6;
      e.turnRate = kPi / 240;
    } else {
      e.direction = 7 * kPi / 6;
      e.turnRate = -kPi / 240;
    }
    TweenAfter(e, e.accel, 0, 60);
    TweenAfter(e, e.turnRate, 0, 70);
  }
  if (f > 40 && e.random1 % 120 == 0) {
    Flash(e);
    const int d = DrawRandom(1000);
    // A draw of 0-999 is read as thousandths of a full turn, which gives a random direction.
    Fire(e, 1, SE_E_SHOT, 2, d * 2 * kPi / 1000);
  }
}

// A gunship: four beams down its flanks, then charged shots from alternate muzzles.
void CL_ENEMY::Act3(CL_ENEMY& e) {
  static constexpr double kMuzzleX[2] = {-56, 56};  // left, right
  static constexpr double kMuzzleY = 64;
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) Glide(e, 200, 60);
  if (f == 60) {
    FireBeam(e, 300, e.x - 100, e.y + 20, 20, 11 * kPi / 18);
    FireBeam(e, 300, e.x - 80, e.y + 40, 20, 11 * kPi / 18);
    FireBeam(e, 300, e.x + 100, e.y + 20, 20, 7 * kPi / 18);
    FireBeam(e, 300, e.x + 80, e.y + 40, 20, 7 * kPi / 18);
  }
  // Charges appear on frames 119, 179 and 239, and each is followed one frame later by a shot from
  // the muzzle chosen for that frame.
  if (f % 60 == 59 && f >= 60 && f < 290) {
    const int k = (f / 60) % 2;
    SpawnChargeEffect(Effects(), e.x + kMuzzleX[k], e.y + kMuzzleY, 50, 0, 0, 0, 0);
    PlaySoundEffect(SE_CHARGE, 0);
  }
  // The strict bounds leave shots on frames 180, 240 and 300 only; frame 120 is excluded.
  if (f > 120 && f < 360 && f % 60 == 0) {
    const int k = (f / 60) % 2;
    const double mx = e.x + kMuzzleX[k];
    const double my = e.y + kMuzzleY;
    FireBullet(e, 9, SE_E_SHOT3, mx, my, 2, AimFrom(mx, my), 0, 0);
  }
  if (f == 360) {
    e.speed = 0;
    e.direction = kPi / 2;
    e.accelDirection = kPi / 2;
    e.accel = 1.0 / 12;
    LinkAccelToDirection(e);
    // At frame 360 the gunship starts from rest and falls down the field while turning slowly.
    TweenAfter(e, e.accel, 0, 60);
    e.turnRate = kPi / 180;
  }
}

void CL_ENEMY::Act4(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    Glide(e, 90, 30);
    TweenAfter(e, e.speed, 1.5, 60);
    TweenAfter(e, e.direction, kPi / 2, 60);
  }
  if (f == 30 || f == 35 || f == 40) {
    Flash(e);
    const int c = RandomOffset(1000);
    Fire(e, 1, SE_E_SHOT, 1.5, Aim(e) + c * kPi / 2000);
  }
}

void CL_ENEMY::Act5(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 4;
    e.direction = e.baseX < 240 ? 0 : kPi;
    TweenAfter(e, e.speed, 0, 30);
    TweenAfter(e, e.speed, -4, 240);
  }
  // Frame 30 is where each repeat begins, so a new base angle is drawn on every loop.
  if (f == 90) e.frameCounter = 29;  // frames 30-90 repeat
  if (f == 30) e.channelValue[0] = DrawAngle();
  if (f == 30 || f == 35 || f == 40 || f == 45) {
    Flash(e);
    // Each volley fires four shots a quarter turn apart, and the volleys come 5 frames apart on
    // frames 30, 35, 40 and 45.
    for (int i = 0; i < 4; ++i) Fire(e, 2, SE_E_SHOT, 2, e.channelValue[0] + i * kPi / 2);
  }
}

void CL_ENEMY::Act6(CL_ENEMY& e) {
  if (!e.active) return;
  if (e.frameCounter == 0) DriftDown(e);
  if (e.random1 % 180 == 0) {
    Flash(e);
    Fire(e, 1, SE_E_SHOT, 2, Aim(e));
  }
}

void CL_ENEMY::Act7(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) DriftDown(e);
  // The counter is set back to 29 so that frames 30-90 repeat. Each repeat draws a new direction,
  // and all three shots of a burst share it.
  if (f == 90) e.frameCounter = 29;
  if (f == 30) e.channelValue[0] = DrawAngle();
  if (f == 30 || f == 35 || f == 40) {
    Flash(e);
    Fire(e, 1, SE_E_SHOT, 2, e.channelValue[0]);
  }
}

void CL_ENEMY::Act8(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  // The layer is recorded once at frame 0 as a side flag, which later frames then use.
  if (f == 0) e.sideFlag = e.layer != 0 ? 1 : 0;
  if (f < 359) {
    SquareLegs(e, f);
  } else {
    e.speed = 5;
    // From frame 359 the enemy moves at speed 5 and the early return stops its fire, so shots come
    // only on frames 10, 130 and 250.
    return;
  }
  if (f % 120 == 10) {
    Flash(e);
    Fire(e, 1, SE_E_SHOT2, 2, Aim(e));
  }
}

// A turret that swings in, stops and sweeps a long beam after the player.
void CL_ENEMY::Act9(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  // Theta is read before this frame's turn, so the beam and the muzzle point below use the angle
  // from the previous frame.
  const double theta = e.angle;
  if (f == 0) {
    e.speed = 7.5;
    e.accel = -0.125;
    LinkAccelToDirection(e);
    TweenAfter(e, e.accel, 0, 60);
    if (e.layer == 0) {
      e.direction = kPi;
      e.turnRate = -kPi / 120;
    } else {
      e.direction = 0;
      e.turnRate = kPi / 120;
    }
  }
  if (f > 40) TurnTowardsPlayer(e, theta, kPi / 900);
  // A lifetime of 480 gives the beam its kill frame 390: 60 warning frames, then 390 of light.
  if (f == 40) FireBeam(e, 480, MuzzleX(e, theta), MuzzleY(e, theta), 30, 0);
  // The beam anchor is 26.6 pixels out along the facing direction, theta + pi/2.
  const double bx = e.x + 26.6 * std::cos(theta + kPi / 2);
  const double by = e.y + 26.6 * std::sin(theta + kPi / 2);
  // Every active laser owned by this enemy is moved back to the anchor and turned with the turret
  // each frame, so the beam sweeps as the turret follows the player.
  for (int i = 0; i < kLaserPoolSize; ++i) {
    CL_LASER& laser = World().lasers[i];
    if (!laser.active || laser.owner != &e) continue;
    laser.baseX = bx;
    laser.baseY = by;
    laser.angle = theta + kPi / 2;
  }
  if (f == 520) {
    e.speed = 3;
    e.turnRate = 0;
    e.direction = 3 * kPi / 2;
  }
}

// A cannon that aims, fires a spread from its muzzle, recoils and flips its layer between volleys.
void CL_ENEMY::Act10(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  const double theta = e.angle;
  if (f == 0) {
    e.speed = 8;
    e.accel = -0.1;
    LinkAccelToDirection(e);
    TweenAfter(e, e.accel, 0, 80);
    if (e.layer != 0) {
      e.direction = 7 * kPi / 6;
      e.turnRate = -kPi / 480;
    } else {
      e.direction = -kPi / 6;
      e.turnRate = kPi / 480;
    }
  }
  if (f > 40) TurnTowardsPlayer(e, theta, kPi / 75);
  if (f >= 81 && f <= 469) {
    // Within frames 81-469 the layer flips on frames 120, 240 and 360, and volleys fire on frames
    // 180, 300 and 420.
    if (f % 120 == 0) ToggleLayer(e);
    if (f % 120 == 60) {
      const double mx = MuzzleX(e, theta);
      const double my = MuzzleY(e, theta);
      SetEffectParameters(Effects(), mx, my, 0, 0, 1);
      // No source is passed, so the muzzle flash (type 10) reads its position from the parameter
      // block filled on the line above.
      SpawnEffect(10, Effects());
      for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
          const int o = DrawRandom(1000);
          // A draw o in 0-999 maps to a jitter in [-pi/15, pi/15). The volley has two rows, at
          // speeds 2.5 and 2.75, each with three shots at the aim minus pi/40, at the aim and at
          // the aim plus pi/40.
          const double spread = (o * 2 * kPi / 1000 - kPi) / 15;
          FireBullet(e, 9, SE_E_SHOT3, mx, my, 2.5 + 0.25 * i, Aim(e) + (j - 1) * kPi / 40 + spread,
                     0, 0);
        }
      }
      // The orbit angle points opposite the muzzle, so the outward orbit push throws the cannon
      // backwards as recoil.
      e.orbitAngle = theta + kPi / 2 + kPi;
      TweenValue(10, &e.orbitRadiusSpeed, 50, 1, 0, &e.orbitRadiusAccel, e.tweens);
      TweenAfter(e, e.orbitRadiusSpeed, -2, 25);
      TweenAfter(e, e.orbitRadiusSpeed, 0, 50);
    }
  }
  if (f == 470) {
    e.speed = 0;
    e.turnRate = 0;
    e.accel = 0.1;
    e.direction = 3 * kPi / 2;
  }
}

void CL_ENEMY::Act11(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 0.75;
    e.direction = e.x > 240 ? kPi : 0;
    e.orbitRadiusSpeed = 2;
    TweenAfter(e, e.orbitRadiusSpeed, 0, 20);
    // Members are spaced evenly round the orbit by their index within the group.
    e.orbitAngle = 2 * kPi / e.groupCount * e.memberIndex;
    e.orbitAngleSpeed = kPi / 120;
  }
  if (f > 30 && e.random1 % 70 == 0) {
    Flash(e);
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 3; ++j)
        Fire(e, 2, SE_E_SHOT, 3 + 0.1 * j, Aim(e) + i * kPi / 5 - kPi / 10);
    }
  }
}

// Carries five bits in a half ring below it; they fire in turn while it throws fans of curving
// lasers that cross the player's line halfway.
void CL_ENEMY::Act12(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    for (int i = 0; i < 5; ++i) {
      CL_BIT* bit = SpawnBit(e.x, e.y, -1, i);
      // The last spawn is recorded even when it failed and is null.
      e.lastBit = bit;
      if (!bit) continue;
      bit->owner = &e;
      bit->layer = e.layer;
      ApplyEnemyType(*bit, 2);
      bit->hitPoints = 10;
      bit->noCollision = 0;
      bit->orbitRadius = 40;
      // Angles 0 to pi in steps of pi/4 place the five bits in a half ring below the carrier.
      bit->orbitAngle = i * kPi / 4;
      bit->scale = 0;
      bit->scaleSpeed = 1.0 / 30;
      TweenAfter(*bit, bit->scaleSpeed, 0, 30);
    }
  }
  if (f == 600) {
    e.speed = 2;
    e.direction = 3 * kPi / 2;
    for (int i = 0; i < kBitPoolSize; ++i) {
      CL_BIT& bit = World().bits[i];
      if (!bit.active || bit.owner != &e) continue;
      bit.speed = 2;
      bit.direction = 3 * kPi / 2;
    }
  }
  if (f < 900) {
    for (int i = 0; i < kBitPoolSize; ++i) {
      CL_BIT& bit = World().bits[i];
      if (!bit.active || bit.owner != &e) continue;
      // A bit with index n fires when its counter modulo 60 equals 12n, so bits with indices 0-4
      // fire in turn 12 frames apart.
      if (bit.frameCounter < 30 || bit.frameCounter % 60 != 12 * bit.index) continue;
      Flash(&bit);
      const int d = DrawRandom(1000);
      CL_BULLET* bullet = SpawnBullet(1, SE_E_SHOT, bit.x, bit.y, 2, d * 2 * kPi / 1000, 0, 0);
      bit.lastBullet = bullet;
      if (!bullet) continue;
      bullet->owner = &bit;
      bullet->layer = bit.layer;
    }
  }
  // Fans fire on frames 60, 180, 300, 420 and 540.
  if (f % 120 == 60 && f <= 600) {
    for (int i = 0; i < 6; ++i) {
      // For i = 0 to 5, c runs from -3pi/10 to +3pi/10 in steps of 3pi/25, so the fan is symmetric
      // about the aim.
      const double c = i * 3 * kPi / 25 - 3 * kPi / 10;
      CL_LASER* laser = FireLaser(e, kLaserPlain, 16, e.x, e.y, 18, 0, 0);
      if (!laser) continue;
      // Outer lasers fly faster: at c = 3pi/10 the speed is about 4.81, and at c = 3pi/50 it is
      // about 3.96.
      laser->speed = (std::fabs(c) * 1.5 + 5) * 0.75;
      const double dx = World().player.x - e.x;
      const double dy = World().player.y - e.y;
      // h is the distance to the player divided by 3.75. A turn of -2c/h held for h frames turns
      // the laser by -2c in total, so its heading ends at the aim minus c.
      const double h = std::sqrt(dx * dx + dy * dy) / 3.75;
      laser->direction = Aim(e) + c;
      // Standing on the player leaves nothing to curve over: the laser flies straight.
      laser->turnRate = h != 0 ? -2 * c / h : 0;
      const int turnFrames = static_cast<int>(h);
      if (turnFrames >= 0) TweenAfter(*laser, laser->turnRate, 0, turnFrames);
    }
  }
}

void CL_ENEMY::Act13(CL_ENEMY& e) {
  if (!e.active) return;
  if (e.frameCounter == 0) {
    e.speed = 0;
    e.accel = 0.02;
    e.accelDirection = kPi / 2;
    TweenAfter(e, e.accel, 0, 240);
  }
}
