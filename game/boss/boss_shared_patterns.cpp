// The ring, figure, laser swoop and curling ring patterns shared by actions 0, 1, 50 and 51 and
// their mid-boss variants. F is the boss's frame counter; x, y its displayed position at the moment
// of a spawn. Draws of the game's generator happen exactly where they are written, one per
// statement.
#include "game/boss/boss_shared_patterns.h"

#include <cmath>
#include <cstdint>

#include "game/boss/boss_kit.h"
#include "game/boss/boss_wings_and_bits.h"
#include "game/world/spawn.h"
#include "shell/sound/sound.h"

using namespace boss_kit;

namespace boss_patterns {
namespace {

constexpr double kPiOver22 = 0.14279966607226333;
constexpr double kPiOver6 = 0.5235987755982988;
constexpr double kPiOver30 = 0.10471975511965977;
constexpr int kSwoopSegments = 14;
constexpr double kSwoopWidth = 10;

// A figure bullet's offset from the boss for scale s and lobe weight v.
void ShapeFigureBullet(double s, double v, double step, CL_BULLET& bullet) {
  const double t = bullet.patternValue[2] * step;
  double ox = 120 * s * std::cos(t);
  double oy = 120 * s * std::sin(t);
  if (v != 0) {
    const double lobe = 40 * v * std::pow(s, -3.0);
    ox += lobe * std::cos(3 * t);
    oy += lobe * -std::sin(3 * t);
  }
  const double turn = bullet.patternValue[1] * kPi / 4;
  bullet.offsetX = ox * std::cos(turn) - oy * std::sin(turn);
  bullet.offsetY = ox * std::sin(turn) + oy * std::cos(turn);
}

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

}  // namespace

void RingFromFiftyOut(CL_BOSS& boss, int count, double step, bool flash) {
  for (int i = 0; i < count; ++i) {
    const double a = boss.channelValue[0] + i * step;
    CL_BULLET* bullet = Shot(boss, 8, SE_E_SHOT, boss.x, boss.y, 2, a);
    if (bullet == nullptr) continue;
    bullet->baseX = bullet->x = boss.x + 50 * std::cos(a);
    bullet->baseY = bullet->y = boss.y + 50 * std::sin(a);
    if (flash) EffectFrom(10, *bullet);
  }
}

void ShapedFigure(CL_BOSS& boss, int bulletsPerRing, double step) {
  const int f = boss.frameCounter;
  if (f % 190 == 0) {
    ToggleLayer(boss);
    for (int r = 0; r < 2; ++r) {
      for (int k = 0; k < bulletsPerRing; ++k) {
        CL_BULLET* bullet = Shot(boss, 1, SE_E_SHOT, boss.x, boss.y, 0, 0);
        if (bullet == nullptr) continue;
        bullet->blendMode = 1;
        bullet->patternValue[1] = r;
        bullet->patternValue[2] = k;
        bullet->graceFrames = 240;
      }
    }
    boss.channelValue[0] = 0;
    TweenValue(60, &boss.channelSpeed[0], 1, 1, 0, &boss.channelAccel[0], boss.tweens);
    boss.channelValue[1] = boss.channelSpeed[1] = boss.channelAccel[1] = 0;
  }
  if (f % 190 == 60) {
    TweenValue(60, &boss.channelSpeed[1], 0.6, 0, 1, &boss.channelAccel[1], boss.tweens);
  }
  const double s = boss.channelValue[0];
  const double v = boss.channelValue[1];
  for (CL_BULLET& bullet : World().bullets.objects) {
    if (bullet.active == 0 || bullet.owner != &boss || bullet.patternValue[0] == 1) continue;
    boss.lastBullet = &bullet;
    if (bullet.frameCounter > 180) {
      // Released: it leaves along its last motion and is never shaped again.
      bullet.patternValue[0] = 1;
      const double dx = bullet.x - bullet.prevX;
      const double dy = bullet.y - bullet.prevY;
      bullet.speed = std::sqrt(dx * dx + dy * dy);
      bullet.direction = std::atan2(dy, dx);
    }
    ShapeFigureBullet(s, v, step, bullet);
  }
  Hover(boss);
}

void LaserSwoops(CL_BOSS& boss, double laserSpeed) {
  int& f = boss.frameCounter;
  if (f == 30 || f == 60) {
    for (int i = 0; i < 12; ++i) {
      SwoopLaser(boss, laserSpeed, 3 * kPi / 2 - kPi / 4 + i * kPiOver22, f == 30 ? 0 : 1);
    }
  }
  if (f == 120) Glide(boss, 30, 440, 50);
  if (f == 180) DeceleratingGlide(boss, 30, 40, 200);
  if ((f > 180 && f < 210) || (f > 240 && f < 270)) {
    if (f % 3 == 0) SideVolley(boss, laserSpeed);
  }
  if (f == 215) DeceleratingGlide(boss, 20, 40, 50);
  if (f == 240) DeceleratingGlide(boss, 30, 440, 200);
  if (f == 300) Glide(boss, 60, 240, 150);
  if (f == 360) f = 0;  // later cycles run F 1 to 360
  FollowPlayersLayer(boss);
}

void BeamBitsAndCurlingRings(CL_BOSS& boss, const CurlingRings& rings) {
  const int f = boss.frameCounter;
  if (f == 0) FlankingBits(boss, 30);
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active == 0 || bit.owner != &boss) continue;
    boss.lastBit = &bit;
    if (f != 1) continue;
    CL_LASER* laser = SpawnLaser(-1, SE_LASER, bit.x, bit.y, 32, 0, 0);
    bit.lastLaser = laser;
    if (laser == nullptr) continue;
    laser->owner = &bit;
    laser->layer = bit.layer;
    // Once its warning is over the VIRTUAL bit's beam sweeps clockwise, the REAL one's the other
    // way.
    AddTween(laser->tweens, &laser->angleSpeed, bit.layer == 1 ? rings.beamTurn : -rings.beamTurn,
             kTweenDouble, 60);
  }
  if (f > 90 && f % 60 == 0) {
    const int r = R(1000);
    boss.channelValue[0] = r * kTwoPiOver1000;
    // Laser i at i·π/(n/2): the product is taken before the division, as the game does.
    const int halfRing = rings.ringSize / 2;
    for (const int layer : {1, 0}) {
      for (int i = 0; i < rings.ringSize; ++i) {
        CL_LASER* laser = AttachLaser(boss, kLaserPlain, rings.segments, boss.x, boss.y, 16,
                                      rings.ringSpeed, boss.channelValue[0] + i * kPi / halfRing);
        if (laser == nullptr) continue;
        laser->layer = static_cast<std::uint8_t>(layer);
        laser->turnRate = layer == 1 ? kPiOver30 : -kPiOver30;
        AddTween(laser->tweens, &laser->turnRate, 0, kTweenDouble, 80);
      }
    }
  }
  FollowPlayersLayer(boss);
}

}  // namespace boss_patterns
