#pragma once
// The twenty effect types: one spawner each, and the small vocabulary they are written in.
#include <numbers>

#include "game/effects/effect_pool.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/tables/resource_handles.h"

// What one SpawnEffect call works with. The player is the world's; without a world, the source.
struct EffectSpawn {
  EFFECT_POOL& pool;
  CL_OBJECT_DATA& source;
  CL_OBJECT_DATA& player;
};

using EffectSpawner = void (*)(EffectSpawn&);
// By type number.
extern const EffectSpawner kEffectSpawners[kEffectTypeCount];

void SpawnAfterimageEffect(EffectSpawn& s);     // 0
void SpawnBossDefeatEffect(EffectSpawn& s);     // 1
void SpawnNothing(EffectSpawn& s);              // 2
void SpawnPlayerHitEffect(EffectSpawn& s);      // 3
void SpawnLayerSwitchEffect(EffectSpawn& s);    // 4
void SpawnSwitchRefusedEffect(EffectSpawn& s);  // 5
void SpawnBossEntryEffect(EffectSpawn& s);      // 6
void SpawnEnemyEntryEffect(EffectSpawn& s);     // 7
void SpawnBonusTextEffect(EffectSpawn& s);      // 8
void SpawnPhaseBreakEffect(EffectSpawn& s);     // 9
void SpawnMuzzleFlashEffect(EffectSpawn& s);    // 10
void SpawnBossWarningEffect(EffectSpawn& s);    // 11
void SpawnCastingCircleEffect(EffectSpawn& s);  // 12
void SpawnSparkEffect(EffectSpawn& s);          // 13
void SpawnOrbitCircleEffect(EffectSpawn& s);    // 14
void SpawnLaserMuzzleEffect(EffectSpawn& s);    // 15
void SpawnLaserImpactEffect(EffectSpawn& s);    // 16
void SpawnLaserGlowEffect(EffectSpawn& s);      // 17
void SpawnLaserEdgeEffect(EffectSpawn& s);      // 18
void SpawnChargeEffectObjects(EffectSpawn& s);  // 19

namespace effect {

inline constexpr double kPi = std::numbers::pi;
// One step of a 1000-step turn.
inline constexpr double kTurnStep = 0.006283185307179587;

// The next standard draw modulo n; one draw per call.
inline int S(int n) {
  return kit::rng::NextStd() % n;
}
// A random direction: one draw S(1000) as thousandths of a turn.
inline double Sa() {
  return S(1000) * kTurnStep;
}

// Waits n frames before its first step.
inline void Wait(CL_EFECT_DATA& e, int frames) {
  e.frameCounter = -frames;
}

inline void SetColour(CL_EFECT_DATA& e, double r, double g, double b) {
  e.red = r;
  e.green = g;
  e.blue = b;
}
// The first colour for a REAL source, the second for a VIRTUAL one.
inline void SetLayerColour(CL_EFECT_DATA& e, const CL_OBJECT_DATA& source, double r0, double g0,
                           double b0, double r1, double g1, double b1) {
  if (source.layer == 0) {
    SetColour(e, r0, g0, b0);
  } else {
    SetColour(e, r1, g1, b1);
  }
}

// a at frame 0, b at frame L (the lifetime), through value channel 0 (alpha) or 1 (scale).
inline void AlphaRamp(CL_EFECT_DATA& e, double a, double b) {
  AddLink(e.links, &e.alpha, &e.channelValue[0], 0);
  e.channelValue[0] = a;
  e.channelSpeed[0] = (b - a) / e.lifetime;
}
inline void ScaleRamp(CL_EFECT_DATA& e, double a, double b) {
  AddLink(e.links, &e.scale, &e.channelValue[1], 0);
  e.channelValue[1] = a;
  e.channelSpeed[1] = (b - a) / e.lifetime;
}
// The alpha rises from 0 to p over the first half of the life and falls back over the second.
inline void AlphaPulse(CL_EFECT_DATA& e, double p) {
  const int half = e.lifetime / 2;
  AddLink(e.links, &e.alpha, &e.channelValue[0], 0);
  e.channelValue[0] = 0;
  e.channelSpeed[0] = p / half;
  AddTween(e.tweens, &e.channelSpeed[0], -p / half, kTweenDouble, half);
}

inline void FollowPlayer(CL_EFECT_DATA& e, CL_OBJECT_DATA& player) {
  AddLink(e.links, &e.baseX, &player.x, 0);
  AddLink(e.links, &e.baseY, &player.y, 0);
}

inline void PlaceAtSource(CL_EFECT_DATA& e, const CL_OBJECT_DATA& source) {
  e.baseX = source.x;
  e.baseY = source.y;
}

// value / pixels, or 0 when a missing image or empty set has no size to divide by.
inline double PerPixel(double value, int pixels) {
  return pixels > 0 ? value / pixels : 0.0;
}
inline int ImageWidth(int image) {
  int width = 0;
  int height = 0;
  kit::gfx::GetImageSize(image, &width, &height);
  return width;
}

}  // namespace effect
