// Explosions and sparks: the boss defeat (1), the player hit (3), the boss phase break (9), the
// muzzle flash (10) and the sparks thrown back from a moving source (13).
#include "game/effects/effect_types.h"

using namespace effect;

void SpawnBossDefeatEffect(EffectSpawn& s) {
  // Large shards flying out and slowing to a stop.
  for (int k = 0; k < 200; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 25);
    e->lifetime = 60;
    e->SetGraph(g_effectImages[S(2)]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetLayerColour(*e, s.source, 255, 100, 50, 150, 200, 255);
    PlaceAtSource(*e, s.source);
    e->angle = Sa();
    e->speed = S(50) / 10.0 + 1;
    e->direction = Sa();
    e->accelDirection = e->direction;
    e->accel = -e->speed / e->lifetime;
    AlphaRamp(*e, 255, 0);
    ScaleRamp(*e, 2.5, 1.5);
  }
  // Streaks, ten more each frame.
  for (int k = 0; k < 100; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 25 + k / 10);
    e->lifetime = 30;
    e->SetGraph(g_effectImages[3]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetLayerColour(*e, s.source, 255, 100, 100, 150, 200, 255);
    e->faceMovement = 1;
    PlaceAtSource(*e, s.source);
    e->speed = S(60) / 10.0 + 1;
    e->direction = Sa();
    e->accelDirection = e->direction;
    e->accel = -e->speed / e->lifetime;
    AlphaRamp(*e, 255, 0);
    ScaleRamp(*e, 0, 1.5);
  }
  // Sparks falling in from a wide ring, twenty more each frame.
  for (int k = 0; k < 200; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 10 + k / 20);
    e->lifetime = 14;
    e->SetGraph(g_effectImages[7]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetLayerColour(*e, s.source, 255, 100, 50, 150, 200, 255);
    e->faceMovement = 1;
    PlaceAtSource(*e, s.source);
    e->orbitRadius = 150;
    e->orbitAngle = Sa();
    TweenValue(e->lifetime, &e->orbitRadiusSpeed, -150, 1, 0, &e->orbitRadiusAccel, e->tweens);
    e->alpha = 0;
    e->alphaSpeed = 25.5;
    e->scale = 1.2;
    e->scaleSpeed = -(1.2 - 0.4) / e->lifetime;
  }
}

void SpawnPlayerHitEffect(EffectSpawn& s) {
  // Debris falling down the screen.
  for (int k = 0; k < 30; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    e->lifetime = 30;
    e->SetGraph(g_effectImages[S(2)]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetLayerColour(*e, s.source, 255, 100, 0, 150, 200, 255);
    PlaceAtSource(*e, s.source);
    e->speed = S(30) / 10.0 + 1;
    e->direction = Sa();
    e->accel = e->speed / e->lifetime;
    e->accelDirection = kPi / 2;
    AlphaRamp(*e, 255, 0);
    ScaleRamp(*e, 2.0, 1.0);
  }
  // Streaks, one more each frame.
  for (int k = 0; k < 10; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, k);
    e->lifetime = 15;
    e->SetGraph(g_effectImages[3]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetLayerColour(*e, s.source, 255, 100, 0, 150, 200, 255);
    e->faceMovement = 1;
    PlaceAtSource(*e, s.source);
    e->speed = S(20) / 10.0 + 1;
    e->direction = Sa();
    e->accelDirection = e->direction;
    e->accel = -e->speed / e->lifetime;
    AlphaRamp(*e, 255, 0);
    ScaleRamp(*e, 0, 1.0);
  }
}

void SpawnPhaseBreakEffect(EffectSpawn& s) {
  // Forty bursts of twelve sparks around the source, one burst every second frame. Each burst
  // makes its three draws even when the pool has no room for its sparks.
  for (int b = 0; b < 40; ++b) {
    const double burstAngle = Sa();
    const int dx = S(40) - 20;
    const int dy = S(40) - 20;
    for (int k = 0; k < 12; ++k) {
      CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
      if (e == nullptr) break;
      Wait(*e, 2 * b);
      e->lifetime = 8;
      e->SetGraph(g_effectImages[6]);
      e->blendMode = kit::gfx::kBlendAdd;
      e->faceMovement = 1;
      e->baseX = dx;
      e->baseY = dy;
      AddLink(e->links, &e->offsetX, &s.source.x, 0);
      AddLink(e->links, &e->offsetY, &s.source.y, 0);
      e->orbitAngle = burstAngle + k * kPi / 6;
      e->orbitRadius = 0;
      TweenValue(e->lifetime, &e->orbitRadiusSpeed, 60, 0, 1, &e->orbitRadiusAccel, e->tweens);
      e->alpha = 255;
      e->alphaSpeed = -255.0 / e->lifetime;
      e->scale = 0.6;
      e->scaleSpeed = -0.5 / e->lifetime;
    }
  }
}

void SpawnMuzzleFlashEffect(EffectSpawn& s) {
  CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
  if (e == nullptr) return;
  e->lifetime = 8;
  e->SetGraph(g_effectImages[4]);
  e->blendMode = kit::gfx::kBlendAdd;
  PlaceAtSource(*e, s.source);
  AlphaRamp(*e, 155, 0);
  ScaleRamp(*e, 0.2, 1.0);
}

void SpawnSparkEffect(EffectSpawn& s) {
  // Thrown back against the source's motion, fanned over a quarter turn; the kit's generator
  // jitters each spark's direction and then turns its picture.
  for (int k = 0; k < 4; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    e->lifetime = 10;
    e->SetGraph(g_effectImages[1]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetColour(*e, 255, 100, 0);
    PlaceAtSource(*e, s.source);
    e->speed = s.source.speed;
    const int jitter = RandomOffset(1000);
    e->direction =
        s.source.direction + kPi + (k * kPi / 6 - kPi / 4) + jitter * 0.00010471975511965977;
    e->accel = s.source.speed / 10;
    e->accelDirection = e->direction + kPi;
    const int turn = kit::rng::DrawGame(1000);
    e->angle = turn * kTurnStep;
    e->alpha = 255;
    e->alphaSpeed = -25.5;
    e->scale = 1.0;
  }
}
