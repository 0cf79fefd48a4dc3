/*
 * Fills the objects that enter the field from the pools of g_objectWorld, so each spawn needs a
 * world to be set. Each spawn takes a cleared, inactive slot with Take, sets its fields and marks
 * it active last. A type index maps to an animation set offset by g_firstEnemySet or
 * g_firstBulletSet. AttachWithGlow wraps the bent-laser spawn with an owner link and a muzzle
 * effect for both enemy and bit owners.
 */
#include "game/world/spawn.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"

namespace {

constexpr int kNewBulletSafeFrames = 3;
constexpr int kStraightLaserWarningFrames = 60;
constexpr int kStraightLaserFadeFrames = 90;
// A lifetime of -1 means the laser has no kill frame of its own.
constexpr int kNoLifetime = -1;

// The animation player is reset to its defaults first, so no frame or timer carries over from the
// slot's previous user.
void StartAnimation(CL_OBJECT_DATA& object, int set) {
  object.anim = ANIM_PLAYER{};
  object.anim.setIndex = set;
}

// Lifetime 300 gives 210; -1 gives kLaserNoKillFrame - 90. The subtraction is done in long long
// and held at INT_MIN, so a lifetime near INT_MIN cannot overflow.
int KillFrameFor(int lifetime) {
  const long long frames =
      static_cast<long long>(lifetime == kNoLifetime ? kLaserNoKillFrame : lifetime) -
      kStraightLaserFadeFrames;
  return static_cast<int>(std::max<long long>(frames, INT_MIN));
}

}  // namespace

// A missing row, or a set outside 0 to kAnimSetCount - 1, returns before any field changes. The
// size comes from the animation cell, and faceMovement is only ever set here, never cleared.
void ApplyEnemyType(CL_OBJECT_DATA& object, int type) {
  const ENEMY_TYPE_ROW* row = g_loadEnemy.Row(type);
  const int set = g_firstEnemySet + type;
  if (row == nullptr || set < 0 || set >= kAnimSetCount) return;
  object.hitRadius = row->hitRadius;
  StartAnimation(object, set);
  object.width = g_animSets[set].cellWidth;
  object.height = g_animSets[set].cellHeight;
  if (row->turnsWithMotion == 1) object.faceMovement = 1;
}

// Unlike enemies, a bullet's size comes from its table row, not from the animation cell.
void ApplyBulletType(CL_OBJECT_DATA& object, int type) {
  const BULLET_TYPE_ROW* row = g_loadBullet.Row(type);
  const int set = g_firstBulletSet + type;
  if (row == nullptr || set < 0 || set >= kAnimSetCount) return;
  object.hitRadius = row->hitRadius;
  StartAnimation(object, set);
  object.width = row->cellWidth;
  object.height = row->cellHeight;
}

CL_BULLET* SpawnBullet(int type, int sound, double x, double y, double speed, double direction,
                       double accel, double accelDirection) {
  CL_BULLET* bullet = g_objectWorld->bullets.Take();
  if (bullet == nullptr) return nullptr;
  // Position and base start equal.
  bullet->x = bullet->baseX = x;
  bullet->y = bullet->baseY = y;
  bullet->speed = speed;
  bullet->direction = direction;
  bullet->accel = accel;
  bullet->accelDirection = accelDirection;
  ApplyBulletType(*bullet, type);
  const BULLET_TYPE_ROW* row = g_loadBullet.Row(type);
  // For an unknown type the look keeps what Take's Clear left, and the spin flags fall to 0.
  bullet->spinFlags = row != nullptr ? row->spinFlags : 0;
  // The bullet starts with collision off, and a byte tween brings noCollision back to 0 after 3
  // frames.
  bullet->noCollision = 1;
  AddTween(bullet->tweens, &bullet->noCollision, 0, kTweenByte, kNewBulletSafeFrames);
  bullet->frameCounter = 0;
  if (sound > 0) PlaySoundEffect(sound, 0);
  bullet->active = 1;
  return bullet;
}

CL_LASER* SpawnLaser(int lifetime, int sound, double x, double y, double width, double angle,
                     int kind) {
  CL_LASER* laser = g_objectWorld->lasers.Take();
  if (laser == nullptr) return nullptr;
  laser->baseX = x;
  laser->baseY = y;
  // The frame counter starts at -60 and counts up through the warning frames.
  laser->frameCounter = -kStraightLaserWarningFrames;
  laser->blendMode = 2;
  laser->hitRadius = 1.0;
  laser->faceMovement = 0;
  laser->killFrame = KillFrameFor(lifetime);
  laser->beamWidth = width;
  laser->kind = kind;
  laser->sectionCount = kStraightLaserSections;
  laser->beamLength = kStraightLaserLength;
  laser->angle = angle;
  // The batch draws a beam from its first warning frame, before its first step places its
  // corners: until then they sit on its origin, not where the slot's last laser left them.
  const auto ox = static_cast<float>(x);
  const auto oy = static_cast<float>(y);
  laser->sections[0] = laser->sections[1] = LASER_SECTION{ox, oy, ox, oy};
  if (sound > 0) PlaySoundEffect(sound, 0);
  laser->active = 1;
  return laser;
}

CL_LASER* SpawnSegmentLaser(int count, int kind, double x, double y, double width, double speed,
                            double direction) {
  CL_LASER* laser = g_objectWorld->lasers.Take();
  if (laser == nullptr) return nullptr;
  // The trail has room for 120 sections; a count outside 1-120 is held to it.
  count = std::clamp(count, 1, kLaserMaxSections);
  // Collision is set on explicitly here, unlike the bullet and bit spawns.
  laser->frameCounter = 0;
  laser->baseX = x;
  laser->baseY = y;
  laser->noCollision = 0;
  laser->faceMovement = 1;
  laser->blendMode = 2;
  laser->speed = speed;
  laser->direction = direction;
  laser->killFrame = kLaserNoKillFrame;
  laser->kind = kind;
  laser->sectionCount = count;
  laser->hitRadius = 1.0;
  // The stored beam width is half the width argument.
  laser->beamWidth = width / 2;
  laser->beamLength = 0;
  // The head's two points lie width/2 either side of the origin, across the motion. With direction
  // 0, width 10 and origin (100, 50), a is π/2 and the points are (100, 55) and (100, 45).
  const double a = direction + std::numbers::pi / 2;
  laser->angle = a;
  const LASER_SECTION head{
      static_cast<float>(x + std::cos(a) * width / 2),
      static_cast<float>(y + std::sin(a) * width / 2),
      static_cast<float>(x + std::cos(a + std::numbers::pi) * width / 2),
      static_cast<float>(y + std::sin(a + std::numbers::pi) * width / 2),
  };
  // Only the first count sections are written; those past count keep whatever the slot held.
  for (int i = 0; i < count; ++i) laser->sections[i] = head;
  // This spawn always plays the same sound; it takes no sound argument.
  PlaySoundEffect(SE_LASER2, 0);
  laser->active = 1;
  return laser;
}

// The bit's layer is not set here, so it keeps whatever Take's Clear left until the caller sets
// it.
CL_BIT* SpawnBit(double x, double y, int lifetime, int index) {
  CL_BIT* bit = g_objectWorld->bits.Take();
  if (bit == nullptr) return nullptr;
  bit->baseX = x;
  bit->baseY = y;
  bit->noCollision = 1;
  bit->hitPoints = 10;
  bit->lifetimeFrame = lifetime;
  bit->index = index;
  bit->itemBase = 0;
  bit->active = 1;
  return bit;
}

namespace {

// lastLaser is written even when the spawn fails, so a full laser pool replaces the owner's
// previous laser pointer with null.
template <typename Owner>
CL_LASER* AttachWithGlow(Owner& owner, int count, double x, double y, double width, double speed,
                         double direction) {
  CL_LASER* laser = SpawnSegmentLaser(count, kLaserPlain, x, y, width, speed, direction);
  owner.lastLaser = laser;
  if (laser == nullptr) return nullptr;
  laser->owner = &owner;
  // The laser takes the owner's layer, and the effect parameters are set from it before effect 15
  // is spawned.
  laser->layer = owner.layer;
  EFFECT_POOL& effects = g_objectWorld->effects;
  SetEffectParameters(effects, x, y, count, laser->layer, width);
  SpawnEffect(15, effects);
  return laser;
}

}  // namespace

CL_LASER* AttachLaserWithGlow(CL_ENEMY& owner, int count, double x, double y, double width,
                              double speed, double direction) {
  return AttachWithGlow(owner, count, x, y, width, speed, direction);
}

CL_LASER* AttachLaserWithGlow(CL_BIT& owner, int count, double x, double y, double width,
                              double speed, double direction) {
  return AttachWithGlow(owner, count, x, y, width, speed, direction);
}
