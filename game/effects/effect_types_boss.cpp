// Effects around bosses and their patterns: the boss entry (6), the floating bonus text (8), the
// boss warning (11), the casting circles (12, and 14 in orbit) and the charge (19).
#include "game/effects/effect_types.h"
#include "shell/sound/sound.h"

using namespace effect;

namespace {

constexpr int kEffectSheetSet = 1;
constexpr int kBossSetBase = 3;

// Animation 0 of a set from its first frame.
void StartAnimation(CL_EFECT_DATA& e, int set) {
  e.anim = ANIM_PLAYER{};
  e.anim.setIndex = set;
}

int FrameWidth(int set) {
  return set >= 0 && set < kAnimSetCount ? g_animSets[set].cellWidth : 0;
}

// Two circles turning against each other; the second starts later (by `stagger` frames per
// circle) and ends as much sooner, and grows to a size a little smaller.
void SpawnCircles(EffectSpawn& s, int stagger, bool orbit) {
  const CL_OBJECT_DATA& p = s.source;
  const double size = p.scale;
  const int duration = p.frameCounter;
  for (int k = 0; k < 2; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, stagger * k);
    e->lifetime = duration - stagger * k;
    e->SetGraph(g_effectImages[9 + k]);
    e->blendMode = kit::gfx::kBlendAdd;
    PlaceAtSource(*e, p);
    if (orbit) {
      e->orbitRadius = p.orbitRadius;
      e->orbitRadiusSpeed = p.orbitRadiusSpeed;
      e->orbitAngle = p.orbitAngle;
      e->orbitAngleSpeed = p.orbitAngleSpeed;
    }
    e->angleSpeed = k == 0 ? -(kPi / 120) : kPi / 120;
    e->alpha = 200;
    AddTween(e->tweens, &e->alphaSpeed, -200.0 / 30, kTweenDouble, e->lifetime - 30);
    e->scale = 0;
    const double growth = size - 0.075 * k;
    if (growth != 0) TweenValue(30, &e->scaleSpeed, growth, 1, 0, &e->scaleAccel, e->tweens);
  }
}

}  // namespace

void SpawnBossEntryEffect(EffectSpawn& s) {
  // The warning sign, four copies shrinking in while each turns once round.
  for (int k = 0; k < 4; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 5 * k);
    e->lifetime = 60;
    e->SetGraph(g_warningImage);
    e->blendMode = kit::gfx::kBlendAdd;
    e->baseX = 240;
    e->baseY = 240;
    AddLink(e->links, &e->alpha, &e->channelValue[0], 0);
    e->channelValue[0] = 0;
    e->channelSpeed[0] = 12.75;
    AddTween(e->tweens, &e->channelSpeed[0], 0, kTweenDouble, 20);
    AddTween(e->tweens, &e->channelSpeed[0], -12.75, kTweenDouble, 40);
    e->scale = 3.0;
    e->scaleSpeed = -0.1;
    e->scaleAccel = 0.0025;
    const int turnFrames = 20 - 5 * k;
    e->angle = 2 * kPi;
    e->angleSpeed = -2 * kPi / turnFrames;
    AddTween(e->tweens, &e->angleSpeed, 0, kTweenDouble, turnFrames);
  }
  // Flashes spreading from the centre.
  for (int k = 0; k < 4; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 3 * k);
    e->lifetime = 20;
    e->SetGraph(g_effectImages[4]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetColour(*e, 255, 100, 0);
    e->baseX = 240;
    e->baseY = 240;
    AlphaRamp(*e, 255, 0);
    AddLink(e->links, &e->scale, &e->channelValue[1], 0);
    e->channelValue[1] = 1.0;
    e->channelSpeed[1] = 6.0 / e->lifetime;
  }
  // Streaks sweeping across the field from the left edge.
  for (int k = 0; k < 3; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    Wait(*e, 3 * k);
    e->lifetime = 20;
    e->SetGraph(g_effectImages[5]);
    e->blendMode = kit::gfx::kBlendAdd;
    SetColour(*e, 255, 150, 50);
    e->baseX = 0;
    e->baseY = 240;
    e->speed = 480 / e->lifetime;
    e->direction = 0;
    e->angle = 3 * kPi / 2;
    AlphaRamp(*e, 155, 0);
    AddLink(e->links, &e->scale, &e->channelValue[1], 0);
    e->channelValue[1] = 2.0;
    e->channelSpeed[1] = 6.0 / e->lifetime;
  }
}

void SpawnBonusTextEffect(EffectSpawn& s) {
  // The text comes in the parameter block, whatever the source; eight copies circle in onto it.
  const int text = s.pool.parameterBlock.graph;
  CL_EFECT_DATA* owner = nullptr;
  for (int k = 0; k < 8; ++k) {
    CL_EFECT_DATA* e = TakeFreeEffect(s.pool);
    if (e == nullptr) break;
    e->lifetime = 76;
    const int life = e->lifetime;
    e->SetGraph(text);
    e->blendMode = kit::gfx::kBlendAdd;
    e->baseX = 240;
    e->baseY = 140;
    e->orbitRadius = 30;
    e->orbitRadiusSpeed = -60.0 / life;
    e->orbitRadiusAccel = 60.0 / (life * life);
    e->orbitAngle = k * kPi / 4;
    e->orbitAngleSpeed = 2 * kPi / life;
    e->scale = 1.4;
    AlphaPulse(*e, 120);
    owner = e;
  }
  // The copy taken last deletes the text image when it is next cleared. With no copy shown the
  // image is released here, since nothing else holds it.
  if (owner != nullptr) {
    owner->ownsGraph = 1;
  } else {
    kit::gfx::DeleteImage(text);
  }
}

void SpawnBossWarningEffect(EffectSpawn& s) {
  if (s.pool.world != nullptr) s.pool.world->SetPauseCountdown(250);
  const int stage = s.pool.world != nullptr ? s.pool.world->StageIndex() : 0;
  // The coming boss's picture fading in at the left.
  if (CL_EFECT_DATA* e = TakeFreeEffect(s.pool)) {
    Wait(*e, 30);
    e->lifetime = 140;
    const int set = stage + kBossSetBase;
    StartAnimation(*e, set);
    e->layer = 0;
    e->baseX = 100;
    e->baseY = 282;
    e->scale = PerPixel(128, FrameWidth(set));
    e->alpha = 0;
    e->alphaSpeed = 25.5;
    AddTween(e->tweens, &e->alphaSpeed, 0, kTweenDouble, 10);
    AddTween(e->tweens, &e->alphaSpeed, -25.5, kTweenDouble, e->lifetime - 10);
  }
  StartMovieSlot(1);
  // The warning clip, zooming up from a point in the field's centre and back down.
  if (CL_EFECT_DATA* e = TakeFreeEffect(s.pool)) {
    e->lifetime = 240;
    e->graph = g_movieSlots[1].image;
    // Without a clip (one that failed to open) there is nothing to show; the effect must not fall
    // back on an animation left over from the effect's last use.
    if (e->graph == -1) e->visible = 0;
    e->layer = 0;
    e->baseX = 0;
    e->baseY = 0;
    AddTween(e->tweens, &e->baseX, 240, kTweenDouble, 5);
    AddTween(e->tweens, &e->baseY, 240, kTweenDouble, 5);
    e->scale = 0.005;
    AddTween(e->tweens, &e->scaleSpeed, (1 - 0.005) / 10, kTweenDouble, 5);
    AddTween(e->tweens, &e->scaleSpeed, 0, kTweenDouble, 15);
    AddTween(e->tweens, &e->scaleSpeed, -0.1, kTweenDouble, 170);
    AddTween(e->tweens, &e->scaleSpeed, 0, kTweenDouble, 180);
  }
}

void SpawnCastingCircleEffect(EffectSpawn& s) {
  SpawnCircles(s, 10, false);
}

void SpawnOrbitCircleEffect(EffectSpawn& s) {
  SpawnCircles(s, 1, true);
}

void SpawnChargeEffectObjects(EffectSpawn& s) {
  const CL_OBJECT_DATA& p = s.source;
  const double size = p.scale;
  // The gathering sparks of the effect sheet, one play of its animation.
  if (CL_EFECT_DATA* e = TakeFreeEffect(s.pool)) {
    e->lifetime = 60;
    StartAnimation(*e, kEffectSheetSet);
    e->blendMode = kit::gfx::kBlendAdd;
    PlaceAtSource(*e, p);
    e->scale = PerPixel(0.7 * size, FrameWidth(kEffectSheetSet));
  }
  // A glow swelling to the size and shrinking away.
  if (CL_EFECT_DATA* e = TakeFreeEffect(s.pool)) {
    e->lifetime = 90;
    e->SetGraph(g_effectImages[11]);
    e->blendMode = kit::gfx::kBlendAdd;
    PlaceAtSource(*e, p);
    e->scale = 0;
    e->scaleSpeed = PerPixel(size, e->width) / 60;
    AddTween(e->tweens, &e->scaleSpeed, -2 * e->scaleSpeed, kTweenDouble, 60);
  }
}
