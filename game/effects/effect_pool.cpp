/*
 * Keeps a fixed array of effects, a stack of free slot indices and one shared parameter block.
 * SetEffectParameters or SpawnChargeEffect fill the block; SpawnEffect passes it and the player to
 * the type's spawner, which can take slots from TakeFreeEffect, and then empties it. Only the pass
 * over the layers other than the player's rebuilds the free stack.
 */
#include "game/effects/effect_pool.h"

#include "game/effects/effect_types.h"
#include "kit/base/random.h"

EFFECT_POOL::EFFECT_POOL() : freeStack(std::make_unique<int[]>(kEffectCount)) {}

void InitEffectPool(EFFECT_POOL& pool) {
  pool.parameterBlock.CL_SEQUENCE_OBJECT::Clear();
  for (CL_EFECT_DATA& effect : pool.effects) effect.CL_SEQUENCE_OBJECT::Clear();
  // With the stack empty, TakeFreeEffect returns null until a StepEffectLayerPass with
  // playersLayer false refills it.
  pool.freeCount = 0;
}

void ClearAllEffects(EFFECT_POOL& pool) {
  pool.parameterBlock.Clear();
  for (CL_EFECT_DATA& effect : pool.effects) effect.Clear();
}

CL_EFECT_DATA* TakeFreeEffect(EFFECT_POOL& pool) {
  // Reset first, so a failed take leaves it null.
  pool.lastTaken = nullptr;
  if (pool.freeCount <= 0) return nullptr;
  --pool.freeCount;
  const int index = pool.freeStack[pool.freeCount];
  if (index < 0 || index >= kEffectCount) return nullptr;
  CL_EFECT_DATA* effect = &pool.effects[index];
  pool.lastTaken = effect;
  effect->CL_SEQUENCE_OBJECT::Clear();
  effect->active = 1;
  return effect;
}

void SpawnEffect(int type, EFFECT_POOL& pool, CL_OBJECT_DATA* source) {
  CL_OBJECT_DATA& from = source != nullptr ? *source : pool.parameterBlock;
  // Every spawn starts the standard generator afresh, so a type looks the same every time.
  kit::rng::SeedStd(0);
  if (type >= 0 && type < kEffectTypeCount) {
    // Without a world, the source itself stands in for the player.
    CL_OBJECT_DATA& player = pool.world != nullptr ? pool.world->Player() : from;
    EffectSpawn spawn{pool, from, player};
    kEffectSpawners[type](spawn);
  }
  // The parameters hold for one spawn only.
  pool.parameterBlock.CL_SEQUENCE_OBJECT::Clear();
}

void SetEffectParameters(EFFECT_POOL& pool, double x, double y, int duration, int layer,
                         double size) {
  CL_OBJECT_DATA& p = pool.parameterBlock;
  p.x = x;
  p.y = y;
  p.frameCounter = duration;
  p.layer = static_cast<std::uint8_t>(layer);
  p.scale = size;
  // Orbit fields start at zero; SpawnChargeEffect sets its own after this call.
  p.orbitRadius = 0;
  p.orbitRadiusSpeed = 0;
  p.orbitAngle = 0;
  p.orbitAngleSpeed = 0;
}

void SpawnChargeEffect(EFFECT_POOL& pool, double x, double y, double size, double orbitRadius,
                       double orbitRadiusSpeed, double orbitAngle, double orbitAngleSpeed) {
  SetEffectParameters(pool, x, y, 0, 0, size);
  CL_OBJECT_DATA& p = pool.parameterBlock;
  p.orbitRadius = orbitRadius;
  p.orbitRadiusSpeed = orbitRadiusSpeed;
  p.orbitAngle = orbitAngle;
  p.orbitAngleSpeed = orbitAngleSpeed;
  SpawnEffect(19, pool, nullptr);
}

void StepEffectLayerPass(EFFECT_POOL& pool, const CL_OBJECT_DATA& player, bool playersLayer) {
  // Each inactive index is pushed once per pass, so the stack never exceeds kEffectCount; an
  // effect that dies while it is stepped is pushed only on the next such pass.
  if (!playersLayer) pool.freeCount = 0;
  for (int i = 0; i < kEffectCount; ++i) {
    CL_EFECT_DATA& effect = pool.effects[i];
    if (effect.active == 0) {
      if (!playersLayer) pool.freeStack[pool.freeCount++] = i;
      continue;
    }
    // Each active effect is stepped in exactly one of the two passes, chosen by whether its layer
    // equals the player's.
    if ((effect.layer == player.layer) == playersLayer) effect.Step();
  }
}
