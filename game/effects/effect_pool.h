#pragma once
// The effect pool: every purely visual effect of play (explosions, sparks, rings, flashes, warning
// pictures, bonus texts, casting circles, laser glows, afterimages) is a short-lived sprite taken
// from 2000 preallocated effects. Game code asks for an effect type 0-19 with SpawnEffect, either
// from a source object whose position (and for some types angle, speed, layer or animation) the
// effect copies, or from the pool's parameter block, which the caller fills first.
//
// The object world owns one pool, resets it at game start (InitEffectPool), clears it at every
// stage start and boss phase end (ClearAllEffects) and steps it last of its pools each frame in
// two layer passes (StepEffectLayerPass, or its own pass loop over the public fields).
#include <memory>

#include "shell/sprites/object_data.h"

inline constexpr int kEffectCount = 2000;
inline constexpr int kEffectTypeCount = 20;

// What a few effect types read or change of the running game. The world installs its own in
// EFFECT_POOL::world; with none, the source of types 4 and 5 stands for the player, the boss
// warning uses stage 0 and holds no pause.
class EffectWorld {
 public:
  virtual ~EffectWorld() = default;
  // The player ship: its layer byte, and its x and y, which the layer-switch rings follow.
  virtual CL_OBJECT_DATA& Player() = 0;
  // The stage being played, 0-3 (the boss warning shows that stage's boss, animation set + 3).
  virtual int StageIndex() const = 0;
  // The boss warning: for this many frames the pause menu cannot open and a replay not be left.
  virtual void SetPauseCountdown(int frames) = 0;
};

class CL_EFECT_DATA : public CL_OBJECT_DATA {
 public:
  CL_EFECT_DATA() = default;

  // lifetime = -1.
  void Reset() override;
  // Kills the effect on the frame its counter reaches the lifetime; the rest of that step (and
  // its drawing) still runs.
  int Update() override;
  int PostUpdate() override { return 0; }
  // The graph (the alternate graph outside the player's layer, dimmed when the option is on), or
  // the animation player's next frame, centred at (x, y) with the scale and angle.
  void Draw() override;
  void Kill() override;

  int lifetime = -1;  // frames counted from the frame the effect stops waiting
};

struct EFFECT_POOL {
  EFFECT_POOL();

  // The effect most recently taken by TakeFreeEffect; null when the last take failed.
  CL_EFECT_DATA* lastTaken = nullptr;
  CL_EFECT_DATA effects[kEffectCount];
  // The parameter block (the pool's template object): never stepped or drawn. A spawn without a
  // source reads its position (x, y), duration (frameCounter), layer, size (scale), orbit
  // (orbitRadius, orbitRadiusSpeed, orbitAngle, orbitAngleSpeed) and picture (graph, type 8 only;
  // never owned) from here, and SpawnEffect clears it afterwards.
  CL_OBJECT_DATA parameterBlock;
  // Valid entries on the free-index stack, which holds room for every effect. The stack is made
  // with the pool; it is rebuilt every frame by the first layer pass, in ascending index order,
  // and popped from its top.
  int freeCount = 0;
  std::unique_ptr<int[]> freeStack;
  // Not owned; may be null.
  EffectWorld* world = nullptr;
};

// Game start: Clear on the parameter block, then on every effect in index order (each ends
// inactive with lifetime -1); the free stack is emptied.
void InitEffectPool(EFFECT_POOL& pool);
// Boss phase end and stage start: the Clear slot of the parameter block, then of every effect in
// index order; owned graphs are deleted.
void ClearAllEffects(EFFECT_POOL& pool);
// Pops the highest free index of the last rebuild, clears that effect and activates it. Null (and
// lastTaken null) when the stack is empty or holds -1 there.
CL_EFECT_DATA* TakeFreeEffect(EFFECT_POOL& pool);

// Spawns effect type 0-19 from source, or from the parameter block when source is null. Reseeds
// the standard generator with 0 first; types 2 and numbers outside 0-19 spawn nothing. Always
// ends by clearing the parameter block.
void SpawnEffect(int type, EFFECT_POOL& pool, CL_OBJECT_DATA* source = nullptr);

// Fills the parameter block for a spawn without a source: position, duration, layer and size,
// orbit values 0.
void SetEffectParameters(EFFECT_POOL& pool, double x, double y, int duration, int layer,
                         double size);
// The charge effect (type 19) at (x, y) with size and orbit values, layer REAL, duration 0.
void SpawnChargeEffect(EFFECT_POOL& pool, double x, double y, double size, double orbitRadius,
                       double orbitRadiusSpeed, double orbitAngle, double orbitAngleSpeed);

// One of the world's two layer passes over the effects. The first pass (playersLayer false)
// rebuilds the free stack from the effects inactive at that moment and steps the active effects
// outside the player's layer; the second steps those in it. The player's layer is read anew for
// every effect.
void StepEffectLayerPass(EFFECT_POOL& pool, const CL_OBJECT_DATA& player, bool playersLayer);
