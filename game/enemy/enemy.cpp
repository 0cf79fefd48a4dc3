#include "game/enemy/enemy.h"

#include "game/actors/bit.h"
#include "game/actors/bullet.h"
#include "game/actors/laser.h"
#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"

namespace {

constexpr int kEntryWaitFrames = 50;
// Removal off the field only starts once an enemy has had time to fly in.
constexpr int kRemovalGraceFrames = 60;

// The cell size of the enemy's animation set: how far it may stand outside the field.
void CellSize(const CL_ENEMY& enemy, int& w, int& h) {
  const int set = enemy.anim.setIndex;
  if (set < 0 || set >= kAnimSetCount) {
    w = h = 0;
    return;
  }
  w = g_animSets[set].cellWidth;
  h = g_animSets[set].cellHeight;
}

// Items spread over the middle of the enemy's picture; the y draw comes before the x draw.
void DropItems(CL_ENEMY& enemy) {
  const int count = enemy.initialHitPoints / 3 + 5;
  const double w = enemy.width;
  const double h = enemy.height;
  for (int i = 0; i < count; ++i) {
    const int ry =
        static_cast<int>(kit::rng::DrawGame(static_cast<int>(2 * h / 2.5 + 1)) - h / 2.5);
    const int rx =
        static_cast<int>(kit::rng::DrawGame(static_cast<int>(2 * w / 2.5 + 1)) - w / 2.5);
    g_objectWorld->SpawnItem(enemy.x + rx, enemy.y + ry, enemy.layer);
  }
}

}  // namespace

void CL_ENEMY::Reset() {
  type = 0;
  actionId = 0;
  insideField = 0;
  sideFlag = 0;
  actionCounter = 0;
}

int CL_ENEMY::Update() {
  if (frameCounter == 0 && insideField == 1) {
    // Hidden and still for 50 frames behind the entry flash; the script starts after.
    frameCounter = -kEntryWaitFrames;
    SpawnEffect(7, g_objectWorld->effects, this);
    PlaySoundEffect(SE_ENEMYENTRY, 0);
    insideField = 0;
  }
  if (hitPoints <= 0) {
    Kill();
    RunAction(*this);
  }
  if (frameCounter > kRemovalGraceFrames) {
    int w = 0, h = 0;
    CellSize(*this, w, h);
    if (x < -w || x > 480 + w || y < -h || y > 480 + h) Kill();
  }
  return 0;
}

int CL_ENEMY::PostUpdate() {
  if (active) RunAction(*this);
  ++random1;
  ++random2;
  ++actionCounter;
  return 0;
}

void CL_ENEMY::Kill() {
  if (!active) return;
  active = 0;
  OBJECT_WORLD& world = *g_objectWorld;
  for (int i = 0; i < kBulletPoolSize; ++i) {
    if (world.bullets[i].owner == this) world.bullets[i].owner = nullptr;
  }
  for (int i = 0; i < kLaserPoolSize; ++i) {
    if (world.lasers[i].owner == this) world.lasers[i].owner = nullptr;
  }
  for (int i = 0; i < kBitPoolSize; ++i) {
    if (world.bits[i].owner == this) world.bits[i].owner = nullptr;
  }
  CL_PLAYER& player = world.player;
  const bool isVirtual = layer == 1;
  ++(isVirtual ? player.virtualEnded : player.realEnded);
  if (hitPoints > 0) return;  // left the field or ended by the boss: no drop
  PlaySoundEffect(SE_KILL, 0);
  SpawnEffect(2, world.effects, this);
  ++(isVirtual ? player.virtualDestroyed : player.realDestroyed);
  DropItems(*this);
}

CL_BULLET* CL_ENEMY::FireBullet(CL_ENEMY& enemy, int type, int sound, double x, double y,
                                double speed, double direction, double accel,
                                double accelDirection) {
  // Drawn whether or not a bullet is free, so the draws never depend on the pool.
  enemy.random2 = kit::rng::DrawGame(1000);
  CL_BULLET* bullet = SpawnBullet(type, sound, x, y, speed, direction, accel, accelDirection);
  enemy.lastBullet = bullet;
  if (bullet) {
    bullet->owner = &enemy;
    bullet->layer = enemy.layer;
  }
  return bullet;
}

CL_LASER* CL_ENEMY::FireBeam(CL_ENEMY& enemy, int lifetime, double x, double y, double width,
                             double angle) {
  CL_LASER* laser = SpawnLaser(lifetime, SE_LASER, x, y, width, angle, kLaserPlain);
  enemy.lastLaser = laser;
  if (laser) {
    laser->owner = &enemy;
    laser->layer = enemy.layer;
  }
  return laser;
}

CL_LASER* CL_ENEMY::FireLaser(CL_ENEMY& enemy, int kind, int count, double x, double y,
                              double width, double speed, double direction) {
  CL_LASER* laser = SpawnSegmentLaser(count, kind, x, y, width, speed, direction);
  enemy.lastLaser = laser;
  if (laser) {
    laser->owner = &enemy;
    laser->layer = enemy.layer;
    EFFECT_POOL& effects = g_objectWorld->effects;
    SetEffectParameters(effects, x, y, count, laser->layer, width);
    SpawnEffect(15, effects);
  }
  return laser;
}

void ToggleLayer(CL_OBJECT_DATA& object) {
  object.layer = object.layer == 1 ? 0 : 1;
  PlaySoundEffect(SE_BOSSVEXEL, 0);
}
