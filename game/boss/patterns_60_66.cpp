// Actions 60-66: the patterns of the machine boss with four gun points and a nose fixed to its
// body. The points are offsets from the boss's displayed position that turn with its image angle,
// taken anew at the start of every pattern frame. F is the boss's frame counter, A its action
// frame; draws of the game's generator happen exactly where they are written, one per statement.
#include <array>
#include <cmath>

#include "game/boss/boss.h"
#include "game/boss/boss_kit.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

using namespace boss_kit;

namespace {

constexpr double kPiOver5 = 0.6283185307179586;
constexpr double kTwoPiOver5 = 1.2566370614359172;
constexpr double kFourPiOver15 = 0.8377580409572781;
constexpr double kPiOver25 = 0.12566370614359174;
constexpr double kFortyNinePiOver50 = 3.0787608005179976;
constexpr double kTwoPiOver15 = 0.41887902047863906;
constexpr double kPiOver15 = 0.20943951023931953;
constexpr double kTwentyNinePiOver30 = 3.036872898470133;
constexpr double kNinePiOver20 = 1.413716694115407;
constexpr double kPiOver90 = 0.03490658503988659;
constexpr double kPiOver80 = 0.039269908169872414;
constexpr double kTwoPiOver77 = 0.08159980918415047;
constexpr double kTwoPiOver51 = 0.12319971190548208;
constexpr double kTwoPiOver28 = 0.2243994752564138;
constexpr double kPiOver100 = 0.031415926535897934;
constexpr double kPiOver7 = 0.4487989505128276;
constexpr double kThirteenPiOver14 = 2.9171931783333793;
constexpr double kPiOver240 = 0.01308996938995747;
constexpr double kPiOver14 = 0.2243994752564138;
constexpr double kNinePiOver10 = 2.827433388230814;
constexpr double kFlowerClusterShift = 0.10471975511965978;  // π/30 as the flower has it
constexpr double kFlowerTurn = 0.006283185307179587;         // 2π/1000
constexpr double kChargeSize = 120;

enum Gun { kG1, kG2, kG3, kG4, kNose };

struct Point {
  double x, y;
};

// The four guns (G1, G2 the upper pair, G3, G4 the lower) and the nose, in field coordinates.
struct GunPoints {
  std::array<Point, 5> at;
  const Point& operator[](int gun) const { return at[static_cast<std::size_t>(gun)]; }
};

GunPoints GunsOf(const CL_BOSS& boss) {
  struct Mount {
    double turn, radius;
  };
  static constexpr Mount kMounts[5] = {
      {2.07928, 69}, {-2.07928, 69}, {0.81241, 50}, {-0.81241, 50}, {0, 85}};
  const double phi = boss.angle + kPi / 2;
  GunPoints guns{};
  for (int g = 0; g < 5; ++g) {
    const double a = phi + kMounts[g].turn;
    guns.at[static_cast<std::size_t>(g)] = {boss.x + kMounts[g].radius * std::cos(a),
                                            boss.y + kMounts[g].radius * std::sin(a)};
  }
  return guns;
}

// TweenMoveTo from rest at a constant acceleration: the boss arrives at full speed and stops dead.
void AcceleratingGlide(CL_BOSS& boss, int frames, double x, double y) {
  TweenMoveTo(boss, frames, x, y, 0, 1);
}

// A new point at the start of a cycle, X from 140 to 341, Y from 70 to 140.
void RandomGlide(CL_BOSS& boss) {
  const int rx = R(201);
  const int x = rx - 100 + 240;
  const int ry = R(70);
  Glide(boss, 30, x, ry + 70);
}

// The charge picture on every gun, with its sound.
void ChargeAllGuns(const GunPoints& guns) {
  for (int g = kG1; g <= kG4; ++g) {
    EffectAt(19, guns[g].x, guns[g].y, 0, kChargeSize);
    Sound(SE_CHARGE);
  }
}

// Variant 0 of actions 60 and 62: fans aimed from the upper pair in the second half of every 60
// frames and from the lower pair in the first, faster as F mod 30 grows.
struct FanShape {
  int interval;
  int upperCount, lowerCount;
  double (*upper)(int j, int m);
  double (*lower)(int j, int m);
};

void AimedFans(CL_BOSS& boss, const GunPoints& guns, const FanShape& shape) {
  const int f = boss.frameCounter;
  if (f % shape.interval != 0) return;
  const int m = f % 30;
  const bool upperHalf = f % 60 >= 30;
  const int count = upperHalf ? shape.upperCount : shape.lowerCount;
  const auto spread = upperHalf ? shape.upper : shape.lower;
  for (const int g : upperHalf ? std::array{kG1, kG2} : std::array{kG3, kG4}) {
    const Point& p = guns[g];
    for (int j = 0; j < count; ++j) {
      if (j == 0) EffectAt(10, p.x, p.y);
      Shot(boss, 6, SE_E_SHOT2, p.x, p.y, m / 5.0 + 2, AimAtPlayer(p.x, p.y) + spread(j, m));
    }
  }
}

// Variant 1 of actions 60 and 62: four bullets on one line from every gun every 4 frames, braking
// from their start speed for 10 frames; the upper pair's streams turn one way, the lower's the
// other. Action 62 also curls them for 20 frames.
void BrakingStreams(CL_BOSS& boss, const GunPoints& guns, double firstSpeed, double speedStep,
                    bool curl) {
  const int f = boss.frameCounter;
  if (f % 4 != 0) return;
  for (int pair = 0; pair < 2; ++pair) {
    const double sweep = pair == 0 ? f * kPiOver25 : -f * kPiOver25;
    for (int s = 0; s < 2; ++s) {
      const Point& p = guns[pair * 2 + s];
      for (int j = 0; j < 4; ++j) {
        if (j == 0) EffectAt(10, p.x, p.y);
        CL_BULLET* bullet = Shot(boss, 1, SE_E_SHOT, p.x, p.y, firstSpeed + speedStep * j,
                                 s * kPi / 2 - 3 * kPi / 4 + sweep - kFortyNinePiOver50);
        if (bullet == nullptr) continue;
        bullet->accel = -0.5;
        if (curl) {
          AddLink(bullet->links, &bullet->accelDirection, &bullet->direction, 0);
          bullet->turnRate = pair == 0 ? kPiOver80 : -kPiOver80;
          AddTween(bullet->tweens, &bullet->turnRate, 0, kTweenDouble, 20);
        } else {
          bullet->accelDirection = bullet->direction;
        }
        AddTween(bullet->tweens, &bullet->accel, 0, kTweenDouble, 10);
      }
    }
  }
}

// The cycle of actions 60 and 62: the variant toggles and the boss glides on every F = 0.
void GunCycle(CL_BOSS& boss, const FanShape& fans, double streamSpeed, double streamStep,
              bool curl) {
  int& f = boss.frameCounter;
  const GunPoints guns = GunsOf(boss);
  if (f == 0) {
    boss.patternVariant = boss.patternVariant + 1 == 2 ? 0 : boss.patternVariant + 1;
    RandomGlide(boss);
  }
  if (f >= 60) {
    if (boss.patternVariant == 0) {
      AimedFans(boss, guns, fans);
    } else if (boss.patternVariant == 1) {
      BrakingStreams(boss, guns, streamSpeed, streamStep, curl);
    }
  }
  if (f == 180) f = -1;
}

}  // namespace

void CL_BOSS::Act60(CL_BOSS& boss) {
  static constexpr FanShape kFans{3, 5, 4, [](int j, int) { return j * kPiOver5 - kTwoPiOver5; },
                                  [](int j, int) { return j * kFourPiOver15 - kTwoPiOver5; }};
  GunCycle(boss, kFans, 7, 0.15, false);
}

void CL_BOSS::Act62(CL_BOSS& boss) {
  // Wide 3-way fans that swing away from the aimed line as F mod 30 grows.
  static constexpr FanShape kFans{
      5, 3, 3, [](int j, int m) { return (j - 1) * kNinePiOver20 + m * kPiOver90; },
      [](int j, int m) { return (j - 1) * kNinePiOver20 - m * kPiOver90; }};
  GunCycle(boss, kFans, 6.5, 0.2, true);
}

void CL_BOSS::Act61(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const int a = boss.actionFrame;
  const GunPoints guns = GunsOf(boss);
  const Point& nose = guns[kNose];
  if (f == 0) {
    RequestAnimation(boss.anim, 3);
    boss.faceMovement = 1;
    AcceleratingGlide(boss, 60, 240, -125);
  }
  if (f == 120) {
    boss.noCollision = 1;
    boss.baseX = -125;
    boss.baseY = 200;
    Sound(SE_JET);
    AcceleratingGlide(boss, 60, 605, 50);
  }
  if (f == 210) {
    boss.baseX = 605;
    boss.baseY = 200;
    Sound(SE_JET);
    AcceleratingGlide(boss, 60, -125, 50);
  }
  if (f == 300) {
    boss.baseX = 240;
    boss.baseY = 605;
    Sound(SE_JET);
    AcceleratingGlide(boss, 60, 240, -125);
  }
  if (f == 390) {
    RequestAnimation(boss.anim, 0);
    boss.angle = 0;
    boss.faceMovement = 0;
    boss.noCollision = 0;
    boss.baseX = 240;
    boss.baseY = -125;
    DeceleratingGlide(boss, 60, 240, 100);
  }
  if (f == 535) f = -1;  // before the shots: the cycle's last frame fires no burst

  if (f > 120 && f < 300 && a % 3 == 0) {
    // The nose sprays backwards along the path; bullets born outside the field go at once.
    for (int j = 0; j < 7; ++j) {
      CL_BULLET* bullet = Shot(boss, 6, SE_E_SHOT2, nose.x, nose.y, 4,
                               boss.angle + kPi / 2 + j * kTwoPiOver15 - kTwoPiOver5);
      if (bullet == nullptr) continue;
      bullet->blendMode = 2;
      bullet->graceFrames = 0;
    }
  }
  if (f == 350) {
    const double aimed = AimAtPlayer(boss.x, boss.y);
    for (int j = 0; j < 30; ++j) {
      CL_BULLET* bullet = Shot(boss, 9, SE_E_SHOT3, nose.x, nose.y, 2.5,
                               aimed + j * kPiOver15 - kTwentyNinePiOver30);
      if (bullet != nullptr) bullet->blendMode = 2;
    }
  }
  if (f >= 450 && a % 6 == 0) {
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    EffectAt(10, nose.x, nose.y);
    for (int j = 0; j < 5; ++j) {
      const double aimed = AimAtPlayer(boss.x, boss.y) + boss.channelValue[0];
      Shot(boss, 5, SE_E_SHOT2, nose.x, nose.y, 1, aimed + j * kTwoPiOver15 - kTwoPiOver5, 0.05,
           aimed + j * kPiOver5 - kTwoPiOver5);
    }
  }
}

void CL_BOSS::Act63(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const GunPoints guns = GunsOf(boss);
  if (boss.actionFrame == 0) boss.patternVariant = 0;
  if (boss.patternVariant == 0) {
    if (f % 90 == 0 && f < 270) {
      boss.channelValue[0] = 3 * kPi / 2;
      boss.channelSpeed[0] = kTwoPiOver77;
      boss.channelValue[1] = kPi / 2;
      boss.channelSpeed[1] = -kTwoPiOver51;
      const int rx = R(281);
      const int x = rx - 140 + 240;
      const int ry = R(100);
      Glide(boss, 30, x, ry + 50);
    }
    const bool firing = (f >= 30 && f < 90) || (f >= 120 && f < 180) || (f >= 210 && f < 270);
    if (f % 2 == 0 && firing) {
      // One gun of the upper pair in turn lays a ring that flies as one piece.
      const int k = (f / 2) % 2;
      const Point& p = guns[k == 0 ? kG1 : kG2];
      const double direction = boss.channelValue[k];
      for (int j = 0; j < 20; ++j) {
        CL_BULLET* bullet = Shot(boss, 3, SE_E_SHOT2, p.x, p.y, 4, direction);
        if (bullet == nullptr) continue;
        bullet->blendMode = 2;
        bullet->orbitRadius = 25;
        bullet->orbitAngle = j * kPi / 10;
      }
    }
    if (f == 270) {
      // Variant 1 starts in this same frame.
      boss.patternVariant = 1;
      f = 0;
    }
  }
  if (boss.patternVariant == 1) {
    if (f == 0) {
      // The velocity stays what variant 0 gave it, so the ring angle goes on turning.
      const int r = R(1000);
      boss.channelValue[0] = r * kTwoPiOver1000;
      Glide(boss, 30, 240, 150);
    }
    if (f == 40) ChargeAllGuns(guns);
    if (f == 100) {
      // G4's ring widens at once, G3's, G2's and G1's 20, 40 and 60 frames later.
      constexpr int kDelays[4] = {60, 40, 20, 0};
      for (int g = kG1; g <= kG4; ++g) {
        for (int j = 0; j < 28; ++j) {
          CL_BULLET* bullet = Shot(boss, 9, SE_E_SHOT, guns[g].x, guns[g].y, 0, 0);
          if (bullet == nullptr) continue;
          bullet->blendMode = 2;
          bullet->orbitRadius = 20;
          bullet->orbitAngle = j * kTwoPiOver28 + boss.channelValue[0];
          AddTween(bullet->tweens, &bullet->orbitRadiusSpeed, 3, kTweenDouble, kDelays[g]);
        }
      }
    }
    if (f >= 100 && f <= 160 && f % 20 == 0) Sound(SE_E_SHOT3);
    if (f == 240) {
      boss.patternVariant = 0;
      f = -1;
    }
  }
}

void CL_BOSS::Act64(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const GunPoints guns = GunsOf(boss);
  if (boss.actionFrame == 0) {
    boss.channelValue[0] = 0;
    boss.channelSpeed[0] = kPiOver100;
  }
  if (f % 90 == 30) {
    const Point& p = guns[f / 90];
    EffectAt(19, p.x, p.y, 0, kChargeSize);
    Sound(SE_CHARGE);
  }
  if (f % 90 == 0 && f >= 90) {
    // Each gun fires its curling ring 60 frames after its charge.
    const int g = f / 90 - 1;
    const double turn = g == kG1 || g == kG3 ? -kPiOver240 : kPiOver240;
    for (int j = 0; j < 14; ++j) {
      CL_BULLET* bullet =
          Shot(boss, 9, SE_E_SHOT3, guns[g].x, guns[g].y, 3, f + j * kPiOver7 - kThirteenPiOver14);
      if (bullet == nullptr) continue;
      bullet->blendMode = 2;
      bullet->turnRate = turn;
    }
  }
  if (boss.actionFrame % 15 == 0) {
    const Point& nose = guns[kNose];
    EffectAt(10, nose.x, nose.y);
    for (int j = 0; j < 4; ++j) {
      const int r = R(50);
      Shot(boss, 1, SE_E_SHOT, nose.x, nose.y, r / 100.0 + 1,
           boss.channelValue[0] + (j - 1) * 2 * kPi / 3);
    }
  }
  if (f == 360) f = -1;
}

void CL_BOSS::Act65(CL_BOSS& boss) {
  const int f = boss.frameCounter;
  const GunPoints guns = GunsOf(boss);
  if (f == 0) {
    // Half transparent and out of reach for the whole phase, which therefore ends by time.
    boss.alphaSpeed = -2;
    AddTween(boss.tweens, &boss.alphaSpeed, 0, kTweenDouble, 60);
    boss.noCollision = 1;
    boss.channelValue[0] = 3;
    boss.channelSpeed[0] = 0;
  }
  if (f >= 120 && f % 60 == 0) {
    ChargeAllGuns(guns);
    for (int g = kG1; g <= kG4; ++g) {
      const Point& p = guns[g];
      const double turn = g <= kG2 ? -kPiOver14 : kPiOver14;
      double a = AimAtPlayer(p.x, p.y) + turn;
      const int r = R(1000);
      a = a + (r * kTwoPiOver1000 - kPi) / 60;  // up to ±3° off
      CL_LASER* laser = SpawnLaser(150, SE_LASER, p.x, p.y, 40, a, 0);
      boss.lastLaser = laser;
      if (laser == nullptr) continue;
      laser->owner = &boss;
      laser->layer = boss.layer;
    }
  }
  if (f >= 120 && f % 60 == 59) {
    boss.channelValue[0] += 0.4;
    for (int g = kG1; g <= kG4; ++g) {
      const Point& p = guns[g];
      const int c = 2 * (f / 180) + 11;
      const int s = g <= kG2 ? 0 : 1;
      const double aimed = AimAtPlayer(p.x, p.y);
      for (int i = s; i <= s + c - 1; ++i) {
        CL_BULLET* bullet = Shot(boss, 9, SE_E_SHOT3, p.x, p.y, boss.channelValue[0],
                                 aimed + (2 * kPi / c) * (i - (c - 1) / 2.0));
        if (bullet != nullptr) bullet->blendMode = 2;
      }
    }
  }
}

void CL_BOSS::Act66(CL_BOSS& boss) {
  int& f = boss.frameCounter;
  const int a = boss.actionFrame;
  if (f != 90) return;
  boss.channelValue[0] = a;
  // Ten clusters of seven bullets, each laid twice: one copy turning each way.
  for (int r = 0; r < 10; ++r) {
    for (int d = 0; d < 2; ++d) {
      for (int j = 0; j < 7; ++j) {
        CL_BULLET* bullet = Shot(boss, 3, SE_E_SHOT, boss.x, boss.y, 0, 0);
        if (bullet == nullptr) continue;
        bullet->orbitAngle = boss.channelValue[0] + r * kPiOver5 - kNinePiOver10 + j * kPiOver90 -
                             kFlowerClusterShift;
        bullet->orbitRadiusSpeed = 1.1;
        bullet->blendMode = 2;
        bullet->orbitAngleSpeed = d == 0 ? kFlowerTurn : -kFlowerTurn;
      }
    }
  }
  // The longer the phase lasts, the sooner the next volley.
  f = a / 60 - 1;
}
