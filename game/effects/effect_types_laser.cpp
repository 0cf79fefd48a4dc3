// Laser effects: the muzzle glow (15), the impact flash (16), the glow after a bounce (17) and
// the spark where a laser crosses the top edge (18). All are placed at the parameter position.
#include "game/effects/effect_types.h"

using namespace effect;

namespace {

// The laser glow image, with its other-layer counterpart; the glow keeps the laser's layer.
void UseGlowImages(CL_EFECT_DATA& e, const CL_OBJECT_DATA& p) {
  e.SetGraph(g_laserAImage);
  e.altGraph = g_effectLaserBImage;
  e.layer = p.layer;
}

}  // namespace

void SpawnLaserMuzzleEffect(EffectSpawn& s) {
  const CL_OBJECT_DATA& p = s.source;
  CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
  if (e == nullptr) return;
  e->lifetime = p.frameCounter + 8;
  UseGlowImages(*e, p);
  e->blendMode = kit::gfx::kBlendAdd;
  PlaceAtSource(*e, p);
  // Opens in four frames to 1.75 times the laser's width, holds, then closes at half that pace.
  e->scale = 0;
  e->scaleSpeed = PerPixel(0.4375 * p.scale, e->width);
  AddTween(e->tweens, &e->scaleSpeed, 0, kTweenDouble, 4);
  AddTween(e->tweens, &e->scaleSpeed, -0.5 * e->scaleSpeed, kTweenDouble, e->lifetime - 4);
}

void SpawnLaserImpactEffect(EffectSpawn& s) {
  CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
  if (e == nullptr) return;
  e->lifetime = 20;
  e->SetGraph(g_effectImages[4]);
  e->blendMode = kit::gfx::kBlendAdd;
  SetColour(*e, 250, 177, 10);
  PlaceAtSource(*e, s.source);
  e->scale = 0;
  TweenValue(20, &e->scaleSpeed, 2.0, 0, 0, &e->scaleAccel, e->tweens);
  e->alpha = 200;
  TweenValue(20, &e->alphaSpeed, -200, 0, 1, &e->alphaAccel, e->tweens);
}

void SpawnLaserGlowEffect(EffectSpawn& s) {
  const CL_OBJECT_DATA& p = s.source;
  CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
  if (e == nullptr) return;
  e->lifetime = p.frameCounter - 1;
  UseGlowImages(*e, p);
  e->blendMode = kit::gfx::kBlendAdd;
  PlaceAtSource(*e, p);
  e->scale = PerPixel(2 * p.scale, e->width);
}

void SpawnLaserEdgeEffect(EffectSpawn& s) {
  CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
  if (e == nullptr) return;
  e->lifetime = 5;
  e->SetGraph(g_laserGlowImage);
  e->blendMode = kit::gfx::kBlendAdd;
  PlaceAtSource(*e, s.source);
  e->alpha = 255;
  e->alphaSpeed = -51;
}
