#include "game/effects/effect_types.h"

// Enemies and bits ask for type 2 when they are shot down; it shows nothing.
void SpawnNothing(EffectSpawn&) {}

const EffectSpawner kEffectSpawners[kEffectTypeCount] = {
    SpawnAfterimageEffect,    SpawnBossDefeatEffect,    SpawnNothing,
    SpawnPlayerHitEffect,     SpawnLayerSwitchEffect,   SpawnSwitchRefusedEffect,
    SpawnBossEntryEffect,     SpawnEnemyEntryEffect,    SpawnBonusTextEffect,
    SpawnPhaseBreakEffect,    SpawnMuzzleFlashEffect,   SpawnBossWarningEffect,
    SpawnCastingCircleEffect, SpawnSparkEffect,         SpawnOrbitCircleEffect,
    SpawnLaserMuzzleEffect,   SpawnLaserImpactEffect,   SpawnLaserGlowEffect,
    SpawnLaserEdgeEffect,     SpawnChargeEffectObjects,
};
