// Scripts 50-58: the middle stages' craft, with ring volleys, spirals from six muzzles, bouncing
// and sweeping lasers. F is the frame counter as the script sees it, R1 the first random counter.
#include "game/actors/laser.h"
#include "game/effects/effect_pool.h"
#include "game/enemy/enemy.h"
#include "game/enemy/script_kit.h"
#include "shell/sound/sound.h"

using namespace enemy_script;

namespace {

// The six muzzles of the wide gunships (scripts 53 and 55), from the enemy's position.
constexpr double kWideMuzzleX[6] = {-100, -80, -60, 60, 80, 100};
constexpr double kWideMuzzleY[6] = {20, 40, 60, 60, 40, 20};

// Stops, then drops out of the bottom at up to 5 a frame.
void SinkAway(CL_ENEMY& e) {
  e.speed = 0;
  e.direction = kPi / 2;
  e.accelDirection = kPi / 2;
  e.accel = 1.0 / 12;
  TweenAfter(e, e.accel, 0, 60);
}

// Moves the base sideways by `distance`, inwards from the side it started on.
void SlideIn(CL_ENEMY& e, int frames, double distance) {
  const double x = e.baseX < 240 ? e.baseX + distance : e.baseX - distance;
  TweenMoveTo(e, frames, x, e.baseY, 1, 0);
}

}  // namespace

void CL_ENEMY::Act50(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    if (e.baseX < 240) {
      e.sideFlag = 0;
      e.direction = -kPi / 2;
    } else {
      e.sideFlag = 1;
      e.direction = 3 * kPi / 2;
    }
  }
  if (f % 30 == 0 && f < 300) {
    e.direction += e.sideFlag == 0 ? kPi / 2 : -kPi / 2;
    e.speed = 3;
    TweenAfter(e, e.speed, 0, 15);
  }
  if (f == 300) {
    e.speed = 6;
    e.direction = e.sideFlag == 0 ? kPi : 0;
  }
  if (f % 80 <= 2 && f <= 299) {
    Flash(e);
    const double d = DrawAngle();
    Fire(e, 0, SE_E_SHOT, 2, d);
  }
}

void CL_ENEMY::Act51(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 5;
    e.direction = kPi / 2;
    TweenAfter(e, e.speed, 0, 30);
  }
  if (f == 240) {
    e.speed = 4;
    e.direction = e.x < 240 ? kPi : 0;
  }
  if (f == 60 || f == 180) {
    Flash(e);
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 2; ++j) {
        CL_BULLET* bullet = Fire(e, 4, SE_E_SHOT2, 0, 0);
        if (!bullet) continue;
        bullet->orbitRadiusSpeed = 2;
        bullet->orbitAngle = i * kPi / 6 - 11 * kPi / 12;
        bullet->orbitAngleSpeed = j == 0 ? -kPi / 800 : kPi / 800;
      }
    }
  }
}

void CL_ENEMY::Act52(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.speed = 8;
    e.direction = kPi / 2;
    e.accel = -4.0 / 15;
    e.accelDirection = kPi / 2;
    TweenAfter(e, e.accel, 0, 30);
  }
  if (f == 360) {
    e.accel = 4.0 / 15;
    e.accelDirection = 3 * kPi / 2;
    e.direction = 3 * kPi / 2;
  }
  if (f % 180 == 60) {
    Flash(e);
    for (int i = 0; i < 50; ++i) Fire(e, 4, SE_E_SHOT2, 2, i * 2 * kPi / 50 - 49 * kPi / 50);
  }
  if (f % 180 == 120) ToggleLayer(e);
}

// Six three-armed spirals: the even muzzles turn one way in the other layer, the odd ones the
// other way in the enemy's own.
void CL_ENEMY::Act53(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) {
    e.channelValue[0] = 0;
    e.channelSpeed[0] = kPi / 140;
    Glide(e, 200, 60);
  }
  if (f == 600) SinkAway(e);
  if (f > 60 && f < 600 && f % 12 == 0) {
    const double spin = e.channelValue[0];
    for (int k = 0; k < 6; ++k) {
      const bool even = k % 2 == 0;
      for (int j = 0; j < 3; ++j) {
        const double direction = j * 2 * kPi / 3 + (even ? spin : -spin);
        CL_BULLET* bullet = FireBullet(e, 1, SE_E_SHOT, e.x + kWideMuzzleX[k],
                                       e.y + kWideMuzzleY[k], 2, direction, 0, 0);
        Flash(bullet);
        if (bullet && even) bullet->layer = bullet->layer == 0 ? 1 : 0;
      }
    }
  }
}

void CL_ENEMY::Act54(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) SlideIn(e, 60, 340);
  if (f == 300) {
    // Back out of the side it came from, speeding up from rest.
    const double x = e.baseX < 240 ? e.baseX + 600 : e.baseX - 600;
    TweenMoveTo(e, 60, x, e.baseY, 0, 1);
  }
  if (f % 60 == 0 && f > 30) {
    Flash(e);
    e.channelValue[1] = DrawAngle();
    double& turn = e.channelValue[0];
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (i == 0) turn = 0;
        Fire(e, 1, SE_E_SHOT, 2 + 0.15 * i, j * kPi / 2 + turn + e.channelValue[1]);
        turn += kPi / 120;
      }
    }
  }
}

void CL_ENEMY::Act55(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) Glide(e, 200, 60);
  if (f == 720) SinkAway(e);
  if (f < 720 && f % 120 == 0) {
    for (int k = 0; k < 6; ++k) {
      const double tilt = k < 3 ? 11 * kPi / 18 : 7 * kPi / 18;
      for (int j = 0; j < 2; ++j) {
        FireLaser(e, kLaserReflecting, 10, e.x + kWideMuzzleX[k], e.y + kWideMuzzleY[k], 10, 5,
                  j * kPi / 2 - kPi / 4 + tilt);
      }
    }
  }
}

void CL_ENEMY::Act56(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) SlideIn(e, 40, 200);
  if (f == 240) {
    e.speed = 3;
    e.direction = e.baseX < 240 ? 0 : kPi;
  }
  if (f > 40 && e.random1 % 60 == 0) {
    Flash(e);
    DrawRandom(1000);  // drawn and never used; replays count on the draw
    double& turn = e.channelValue[0];
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (i == 0) turn = 0;
        Fire(e, 1, SE_E_SHOT, 1.5 + 0.15 * i, Aim(e) + turn + j * kPi / 6 - kPi / 4);
        turn += kPi / 80;
      }
    }
  }
}

void CL_ENEMY::Act57(CL_ENEMY& e) {
  if (!e.active) return;
  if (e.frameCounter == 0) {
    e.speed = 2;
    e.direction = kPi / 2;
    e.turnRate = e.baseX < 240 ? -kPi / 500 : kPi / 500;
  }
  if (e.random1 % 30 == 0) {
    Flash(e);
    const double b = (DrawRandom(2001) - 1000) * kPi / 2000;
    Fire(e, 1, SE_E_SHOT, 2, Aim(e) + b);
  }
}

void CL_ENEMY::Act58(CL_ENEMY& e) {
  if (!e.active) return;
  const int f = e.frameCounter;
  if (f == 0) e.sideFlag = e.layer != 0 ? 1 : 0;
  if (f >= 239) {
    e.speed = 5;
    return;
  }
  SquareLegs(e, f);
  if (f % 120 == 10 || f % 120 == 70) {
    // Three sweeping lasers a third of a sweep apart.
    for (int t = 10; t <= 30; t += 10) {
      CL_LASER* laser = FireLaser(e, kLaserSweeping, 24, e.x, e.y, 18, 0, 0);
      if (!laser) continue;
      laser->frameCounter = t;
      laser->speed = 5;
      laser->channelValue[0] = kPi / 2;
    }
  }
}
