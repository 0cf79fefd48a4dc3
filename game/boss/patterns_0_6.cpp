// Actions 0-6: the first family of attack patterns. F is the boss's frame counter (a pattern
// restarts its cycle by writing -1), A its action frame, L its life counter; x, y the boss's
// displayed position at the moment of a shot. Draws of the game's generator happen exactly where
// they are written, one per statement.
#include <cmath>

#include "game/boss/boss.h"
#include "game/boss/boss_kit.h"
#include "game/boss/boss_shared_patterns.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

using namespace boss_kit;

namespace {

constexpr double kTwoPiOver3 = 2 * kPi / 3;
constexpr double kTwoPiOver14 = 0.4487989505128276;
constexpr double kSevenPiOver8 = 2.748893571891069;
constexpr double kThirteenPiOver14 = 2.9171931783333793;

// Three shots of type 6 at speed 9 braking hard along their directions, moving off again from
// their frame 20 to 40 (the burst of actions 2, 3 and 5).
void BrakingBurst(CL_BOSS& boss, double x, double y, double moveOffAccel) {
  for (int i = 0; i < 3; ++i) {
    const double d = boss.channelValue[0] + i * kTwoPiOver3;
    CL_BULLET* bullet = Shot(boss, 6, SE_E_SHOT2, x, y, 9, d, -0.45, d);
    if (bullet == nullptr) continue;
    AddTween(bullet->tweens, &bullet->accel, moveOffAccel, kTweenDouble, 20);
    AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, 40);
  }
}

// Channel 0 as a turning base angle: value 0, the given velocity.
void StartTurning(CL_BOSS& boss, double velocity) {
  boss.channelValue[0] = 0;
  boss.channelSpeed[0] = velocity;
}

// Action 4's curtain: 30 bullets spread 4 px apart along y = 250 from x c - 50, held there, then
// falling towards the half of the field the player was in.
void Curtain(CL_BOSS& boss, double mx, double my, int c) {
  const double fallDirection = Player().y > 250 ? kPi / 2 : 3 * kPi / 2;
  for (int i = 0; i < 30; ++i) {
    CL_BULLET* bullet = Shot(boss, 1, SE_E_SHOT2, mx, my, 2, 0);
    if (bullet == nullptr) continue;
    DeceleratingGlide(*bullet, 60, 4 * i + c - 50, 250);
    AddTween(bullet->tweens, &bullet->accel, 0.03, kTweenDouble, 61);
    bullet->blendMode = 2;
    AddTween(bullet->tweens, &bullet->accelDirection, fallDirection, kTweenDouble, 61);
  }
}

}  // namespace

void CL_BOSS::Act0(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  if (f == 0) {
    ToggleLayer(boss);
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
  }
  if (f % 3 == 0 && f < 30) boss_patterns::RingFromFiftyOut(boss, 8, kPi / 4, true);
  if (f >= 30) f = -1;
  Hover(boss);
}

void CL_BOSS::Act1(CL_BOSS& boss) {
  boss_patterns::ShapedFigure(boss, 14, kTwoPiOver14);
}

void CL_BOSS::Act2(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  if (f == 0) boss.patternVariant = R(1);
  if (boss.patternVariant == 0) {
    if (f == 0) {
      RequestAnimation(boss.anim, 3);
      StartTurning(boss, 0.041887902047863905);  // π/75
      Glide(boss, 20, boss.x, 60);
      Sound(SE_MAHOU);
      EffectAt(12, boss.x, 160, 180, 0.8);
    }
    if (f > 20 && f < 140 && f % 9 == 0) {
      EffectAt(10, boss.x, boss.y + 100);
      BrakingBurst(boss, boss.x, boss.y + 100, 0.15);
    }
    if (f == 160) RequestAnimation(boss.anim, 0);
    if (f == 260) f = -1;
    return;
  }
  if (f == 0) {
    const int r = R(201);
    Glide(boss, 20, 140 + r, 100);
  }
  if (f == 30) {
    RequestAnimation(boss.anim, 4);
    StartTurning(boss, -0.10471975511965977);  // -π/30
  }
  if (f > 30 && f < 150 && f % 13 == 0) {
    // Two muzzles swinging sideways as channel 0 turns.
    const double c = boss.channelValue[0];
    EffectAt(10, boss.x + 70 * std::cos(c), boss.y + 54);
    EffectAt(10, boss.x + 70 * std::cos(c + kPi), boss.y + 54);
    for (int j = 0; j < 2; ++j) {
      const double a = c + j * kPi;
      for (int i = 0; i < 3; ++i) {
        Shot(boss, 1, SE_E_SHOT2, boss.x + 70 * std::cos(a), boss.y + 54, 2, a + i * kTwoPiOver3);
      }
    }
  }
  if (f == 150) RequestAnimation(boss.anim, 0);
  if (f == 260) f = -1;
}

void CL_BOSS::Act3(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  if (f == 0) {
    RequestAnimation(boss.anim, 3);
    StartTurning(boss, -0.0483321946706122);  // -π/65
    Glide(boss, 20, boss.x, 60);
  }
  if (f == 90) {
    Sound(SE_MAHOU);
    EffectAt(12, boss.x, boss.y + 100, 210, 0.8);
  }
  if (f > 10 && f < 360 && f % 12 == 0) {
    EffectAt(10, boss.x, boss.y + 100);
    BrakingBurst(boss, boss.x, boss.y + 100, 0.15);
  }
  if (f > 90 && f < 270 && f % 60 == 0) {
    const double x0 = boss.x;
    const double y0 = boss.y + 100;
    CL_BULLET* bullet = Shot(boss, 7, SE_STARFALL, x0, y0, 5, AimAtPlayer(x0, y0));
    if (bullet != nullptr) {
      bullet->blendMode = 2;
      bullet->scale = 2;
    }
  }
  if (f == 480) f = 9;  // later passes run F 10 to 480
}

void CL_BOSS::Act4(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  const double x = boss.x;
  const double y = boss.y;
  if (boss.actionFrame == 0) {
    Sound(SE_MAHOU);
    EffectAt(12, x, y - 35, 99999, 1);
    Sound(SE_MAHOU);
    EffectAt(12, x + 80, y + 75, 99999, 0.5);
    Sound(SE_MAHOU);
    EffectAt(12, x - 80, y + 75, 99999, 0.5);
  }
  if (f % 90 == 0) {
    EffectAt(10, x + 80, y + 75);
    const int c = 240 + R(240);
    Curtain(boss, x + 80, y + 75, c);
  }
  if (f % 90 == 45) {
    EffectAt(10, x - 80, y + 75);
    const int c = R(240);
    Curtain(boss, x - 80, y + 75, c);
  }
  if (f % 120 == 0) {
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    EffectAt(10, x, y - 35);
    for (int i = 0; i < 8; ++i) {
      Shot(boss, 5, SE_E_SHOT2, x, y - 35, 3, boss.channelValue[0] + i * kPi / 4 - kSevenPiOver8);
    }
  }
}

void CL_BOSS::Act5(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  if (f == 0) {
    StartTurning(boss, 0.06756113233526437);  // 2π/93
    Glide(boss, 20, boss.x, 60);
    Sound(SE_MAHOU);
    EffectAt(12, boss.x + 80, 135, 9999, 0.8);
    Sound(SE_MAHOU);
    EffectAt(12, boss.x - 80, 135, 9999, 0.8);
  }
  if (f > 20 && f % 18 == 0) {
    for (const double side : {80.0, -80.0}) {
      const double mx = boss.x + side;
      const double my = boss.y + 75;
      EffectAt(10, mx, my);
      BrakingBurst(boss, mx, my, 0.125);
    }
  }
}

void CL_BOSS::Act6(CL_BOSS& boss) {
  const int a = boss.actionFrame;
  if (a == 0) {
    boss.noCollision = 1;
    AddTween(boss.tweens, &boss.noCollision, 0, kTweenByte, 130);
    Glide(boss, 60, 240, 50);
    for (int j = 0; j < 2; ++j) {
      CL_BIT* bit = SpawnBit(boss.x, boss.y, -1, j);
      boss.lastBit = bit;
      if (bit == nullptr) continue;
      bit->owner = &boss;
      bit->layer = boss.layer;
      bit->anim = boss.anim;
      RequestAnimation(bit->anim, 0);
      bit->noCollision = 1;
      AddTween(bit->tweens, &bit->noCollision, 0, kTweenByte, 70);
      bit->hitRadius = boss.hitRadius;
      bit->hitPoints = 500;
      bit->alpha = 160;
      DeceleratingGlide(*bit, 60, 480 * j, 120);
    }
    Sound(SE_MAHOU);
    StartTurning(boss, 0.02572966956256997);  // π/122.1
  }
  if (a == 130) RequestAnimation(boss.anim, 3);
  if (a == 160) boss.frameCounter = 0;
  if (a >= 160) {
    const int f = boss.frameCounter;
    if (f % 90 == 0) {
      EffectAt(10, boss.x, boss.y + 100);
      for (int i = 0; i < 14; ++i) {
        Shot(boss, 5, SE_E_SHOT2, boss.x, boss.y + 100, 2,
             boss.channelValue[0] + i * kTwoPiOver14 - kThirteenPiOver14);
      }
    }
    boss.offsetX = 100 * std::sin(f * kPiOver400);
  }

  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    bit.offsetY = 8 * std::cos(boss.angle) * std::cos(boss.lifeCounter * kPiOver80);
    if (bit.anim.current >= 0 && bit.anim.current <= 2) SwayWithMotion(bit);
    if (a == 70) RequestAnimation(bit.anim, 3);
    if (a == 100) {
      CL_LASER* laser = SpawnLaser(9999, SE_LASER, bit.x, bit.y, 30, kPi / 2, 0);
      bit.lastLaser = laser;
      if (laser != nullptr) {
        laser->owner = &bit;
        laser->layer = bit.layer;
      }
    }
    if (a == 160) bit.frameCounter = 0;
    if (a >= 160) {
      // Sweeping to the middle and back in 240-frame halves.
      if (bit.frameCounter % 480 == 0) Glide(bit, 236, 190 + 100 * bit.index, 120);
      if (bit.frameCounter % 480 == 240) Glide(bit, 236, 480 * bit.index, 120);
    }
  }
  // Straight lasers hang 100 px below their owner; one whose owner has died goes.
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active == 0) continue;
    if (laser.owner == nullptr) {
      laser.Kill();
    } else {
      laser.baseX = laser.owner->x;
      laser.baseY = laser.owner->y + 100;
    }
  }
}
