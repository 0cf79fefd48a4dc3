/*
 * Runs a bit's per-frame end checks and its death. Update kills the bit when its hit points are
 * gone, when it has no lifetime and its owner is null, or when a lifetime is set and either that
 * frame is reached or the bit leaves the 0..480 field. Kill passes the bit to the world's
 * ForgetOwner, and only a bit shot down to zero hit points goes on to the sound, the effect and
 * the item drop.
 */
#include "game/actors/bit.h"

#include "game/actors/drop_items.h"
#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

void CL_BIT::Reset() {
  lifetimeFrame = -1;
  index = 0;
  owner = nullptr;
  itemBase = 0;
}

int CL_BIT::Update() {
  if (hitPoints <= 0) {
    Kill();
    return 0;
  }
  // With lifetime -1 the field bounds are never checked; only the loss of the owner ends the bit.
  if (lifetimeFrame == -1) {
    if (owner == nullptr) {
      Kill();
      return 0;
    }
  } else if (frameCounter == lifetimeFrame || x < 0 || x > 480 || y < 0 || y > 480) {
    Kill();
    return 0;
  }
  // Only frame 0 captures the base, and only if it is still 0, so a base set beforehand is kept.
  if (frameCounter == 0 && itemBase == 0) itemBase = static_cast<int>(hitPoints);
  return 0;
}

void CL_BIT::Kill() {
  // Later calls return here, so a bit is released and drops items at most once.
  if (active == 0) return;
  active = 0;
  OBJECT_WORLD& world = *g_objectWorld;
  world.ForgetOwner(*this);
  // A bit ended by its owner, lifetime or the field edge leaves silently, with no items.
  if (hitPoints > 0) return;
  PlaySoundEffect(SE_KILL, 0);
  SpawnEffect(2, world.effects, this);
  // A bit drawn by animation takes its cell size, which DropItems uses as the scatter range.
  if (graph == -1 && anim.setIndex >= 0 && anim.setIndex < kAnimSetCount) {
    width = g_animSets[anim.setIndex].cellWidth;
    height = g_animSets[anim.setIndex].cellHeight;
  }
  // Example: an item base of 20 gives 20 * 1.25 + 5 = 30 items.
  DropItems(*this, itemBase * 1.25 + 5, 3.5);
}
