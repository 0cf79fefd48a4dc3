/*
 * Runs each enemy's frame. Update handles the delayed entry flash, the shot-down check and removal
 * off the field. PostUpdate runs the action script and then advances the counters. Kill
 * deactivates once, releases owner links and counts the ending per layer. When hit points are gone
 * it adds the kill sound, effect, count and item drop. The fire helpers spawn a shot, tag it with
 * the enemy as owner and with its layer, and store it as the last shot.
 */
#include "game/enemy/enemy.h"

#include "game/actors/drop_items.h"
#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

namespace {
constexpr int kEntryWaitFrames = 50;
constexpr int kRemovalGraceFrames = 60;
constexpr int kBeamSound = SE_LASER;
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
    // A negative frame count delays every script step keyed on frame 0. Clearing insideField keeps
    // this from happening twice.
    frameCounter = -kEntryWaitFrames;
    SpawnEffect(7, g_objectWorld->effects, this);
    PlaySoundEffect(SE_ENEMYENTRY, 0);
    insideField = 0;
  }
  // Kill runs before the script, so the script sees active == 0 and can react to being shot down.
  if (hitPoints <= 0) {
    Kill();
    RunAction(*this);
  }
  // This is skipped for the first 60 frames and for an invalid animation set. The bounds are the
  // 480-wide field widened by one cell: a 32-wide cell is removed once x < -32 or x > 512.
  if (frameCounter > kRemovalGraceFrames && anim.setIndex >= 0 && anim.setIndex < kAnimSetCount) {
    const int w = g_animSets[anim.setIndex].cellWidth;
    const int h = g_animSets[anim.setIndex].cellHeight;
    if (x < -w || x > 480 + w || y < -h || y > 480 + h) Kill();
  }
  return 0;
}

int CL_ENEMY::PostUpdate() {
  if (active != 0) RunAction(*this);
  ++random1;
  ++random2;
  ++actionCounter;
  return 0;
}

void CL_ENEMY::Kill() {
  if (active == 0) return;
  active = 0;
  OBJECT_WORLD& world = *g_objectWorld;
  world.ForgetOwner(*this);
  for (CL_BIT& bit : world.bits.objects) {
    if (bit.owner == this) bit.owner = nullptr;
  }
  CL_PLAYER& player = world.player;
  // This counts every ending, including leaving the field. Positive hit points mean the enemy was
  // not shot down, so it gets no kill effects.
  ++(layer == 1 ? player.virtualEnded : player.realEnded);
  if (hitPoints > 0) return;
  PlaySoundEffect(SE_KILL, 0);
  SpawnEffect(2, world.effects, this);
  ++(layer == 1 ? player.virtualDestroyed : player.realDestroyed);
  // The value passed is initialHitPoints / 3 + 5: 30 gives 15.
  DropItems(*this, initialHitPoints / 3 + 5, 2.5);
}

CL_BULLET* CL_ENEMY::FireBullet(CL_ENEMY& enemy, int type, int sound, double x, double y,
                                double speed, double direction, double accel,
                                double accelDirection) {
  // The draw is taken before the spawn, so the stream advances even when no bullet is spawned. Its
  // result replaces random2.
  enemy.random2 = kit::rng::DrawGame(1000);
  CL_BULLET* bullet = SpawnBullet(type, sound, x, y, speed, direction, accel, accelDirection);
  // This is stored even when it is null.
  enemy.lastBullet = bullet;
  if (bullet != nullptr) {
    bullet->owner = &enemy;
    bullet->layer = enemy.layer;
  }
  return bullet;
}

CL_LASER* CL_ENEMY::FireBeam(CL_ENEMY& enemy, int lifetime, double x, double y, double width,
                             double angle) {
  CL_LASER* laser = SpawnLaser(lifetime, kBeamSound, x, y, width, angle, kLaserPlain);
  enemy.lastLaser = laser;
  if (laser != nullptr) {
    laser->owner = &enemy;
    laser->layer = enemy.layer;
  }
  return laser;
}

CL_LASER* CL_ENEMY::FireLaser(CL_ENEMY& enemy, int kind, int count, double x, double y,
                              double width, double speed, double direction) {
  CL_LASER* laser = SpawnSegmentLaser(count, kind, x, y, width, speed, direction);
  enemy.lastLaser = laser;
  if (laser != nullptr) {
    laser->owner = &enemy;
    laser->layer = enemy.layer;
    EFFECT_POOL& effects = g_objectWorld->effects;
    // The parameters are set just before the effect spawn that follows.
    SetEffectParameters(effects, x, y, count, laser->layer, width);
    SpawnEffect(15, effects);
  }
  return laser;
}

void ToggleLayer(CL_OBJECT_DATA& object) {
  object.layer = object.layer == 1 ? 0 : 1;
  PlaySoundEffect(SE_BOSSVEXEL, 0);
}
