// Layer effects: the afterimage of an animated object in the other layer (0), the layer switch
// (4), the refused switch (5) and an enemy's entry flash (7).
#include "game/effects/effect_types.h"

using namespace effect;

namespace {

// The afterimage frames of an animated source: animations 3-5 mirror 0-2.
void CopyAfterimageAnimation(CL_EFECT_DATA& e, const CL_OBJECT_DATA& source) {
  e.anim = source.anim;
  e.anim.runningBack = 0;
  e.anim.current += 3;
}

}  // namespace

void SpawnAfterimageEffect(EffectSpawn& s) {
  CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
  if (e == nullptr) return;
  e->lifetime = 3;
  CopyAfterimageAnimation(*e, s.source);
  e->blendMode = kit::gfx::kBlendAdd;
  SetColour(*e, 50, 100, 255);
  e->layer = 1;
  PlaceAtSource(*e, s.source);
  e->angle = s.source.angle;
  e->scale = s.source.scale;
}

void SpawnLayerSwitchEffect(EffectSpawn& s) {
  const bool nowVirtual = s.player.layer != 0;
  // Rings around the ship, turning alternately: spreading out into VIRTUAL, closing in to REAL.
  for (int k = 0; k < 4; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 3 * k);
    e->lifetime = nowVirtual ? 20 : 15;
    const int life = e->lifetime;
    e->SetGraph(g_effectImages[2]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetColour(*e, 50, 100, 255);
    PlaceAtSource(*e, s.source);
    FollowPlayer(*e, s.player);
    e->angleSpeed = k % 2 == 0 ? -(kPi / 60) : kPi / 60;
    if (nowVirtual) {
      e->alpha = 255;
      e->alphaSpeed = -510.0 / life;
      e->alphaAccel = 510.0 / (life * life);
      e->scale = 0.5;
      e->scaleSpeed = 5.0 / life;
      e->scaleAccel = -5.0 / (life * life);
    } else {
      e->alpha = 0;
      e->alphaSpeed = 510.0 / life;
      e->alphaAccel = -510.0 / (life * life);
      e->scale = 3.0;
      e->scaleSpeed = -6.0 / life;
      e->scaleAccel = 6.0 / (life * life);
    }
  }
  // The banner naming the new layer, two copies closing in from both sides, on the half of the
  // field away from the ship.
  for (int k = 0; k < 4; k += 2) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    e->lifetime = 30;
    const int life = e->lifetime;
    e->SetGraph(g_loginHalves[nowVirtual ? 0 : 1]);
    e->blendMode = kit::gfx::kBlendAdd;
    e->baseX = 240;
    e->baseY = s.source.y > 240 ? 90 : 390;
    e->orbitRadius = 30;
    e->orbitRadiusSpeed = -60.0 / life;
    e->orbitRadiusAccel = 60.0 / (life * life);
    e->orbitAngle = k * kPi / 2;
    e->scale = 1.25;
    AlphaPulse(*e, 150);
  }
}

void SpawnSwitchRefusedEffect(EffectSpawn& s) {
  const bool playerReal = s.player.layer == 0;
  for (int k = 0; k < 3; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 3 * k);
    e->lifetime = 15;
    e->SetGraph(g_effectImages[2]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetColour(*e, 255, 100, 50);
    PlaceAtSource(*e, s.source);
    FollowPlayer(*e, s.player);
    if (playerReal) {
      AlphaRamp(*e, 255, 0);
      ScaleRamp(*e, 0.5, 3.0);
    } else {
      AlphaRamp(*e, 0, 255);
      ScaleRamp(*e, 3.0, 0);
    }
  }
}

void SpawnEnemyEntryEffect(EffectSpawn& s) {
  // Five afterimages of the enemy spiralling in onto its base position.
  for (int k = 0; k < 5; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    e->lifetime = 50;
    CopyAfterimageAnimation(*e, s.source);
    e->blendMode = kit::gfx::kBlendAdd;
    SetColour(*e, 255, 100, 50);
    e->layer = 1;
    e->baseX = s.source.baseX;
    e->baseY = s.source.baseY;
    e->orbitRadius = 80;
    e->orbitRadiusSpeed = -80.0 / e->lifetime;
    e->orbitAngle = 2 * kPi * k / 5;
    e->orbitAngleSpeed = kPi / 30;
    AddLink(e->links, &e->alpha, &e->channelValue[0], 0);
    e->channelValue[0] = 50;
    e->channelSpeed[0] = 150.0 / e->lifetime;
  }
}
