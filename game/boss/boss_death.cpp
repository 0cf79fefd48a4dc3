// The phase break and the death sequences, by boss type. Called with the dying byte 0 (a phase won
// by hit points) every type shows the same break; while dying, t is the boss's frame counter and
// the sequence ends with the boss vanishing in a screen shake and a dimming of the whole picture.
#include "game/boss/boss.h"
#include "game/boss/boss_kit.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"

using namespace boss_kit;

namespace {

void PhaseBreak(CL_BOSS& boss) {
  EffectFrom(9, boss);
  Sound(SE_SPARK);
}

// The boss leaves the world; from the next frame it is no longer stepped.
void Vanish(CL_BOSS& boss) {
  boss.active = 0;
  Sound(SE_BOSSKILL);
  g_screenShake.magnitude = 10;
  g_screenShake.decay = 0.16666666666666666;  // 1/6 per frame
  g_screenShake.framesLeft = 60;
  g_finalFade.counter = 0;
  g_finalFade.fallFrames = 0;
  g_finalFade.holdFrames = 50;
  g_finalFade.returnFrames = 20;
  g_finalFade.minOpacity = 25;
}

// Sinking and slowly turning, then the explosion, the white flash and the vanish.
void Sink(CL_BOSS& boss, double speed, double angleSpeed, int explosionSound) {
  const int t = boss.frameCounter;
  if (t == 0) {
    boss.accel = 0;
    boss.speed = speed;
    boss.direction = kPi / 2;
    boss.angleSpeed = angleSpeed;
  }
  if (t == 60) {
    Sound(explosionSound);
    EffectFrom(1, boss);
  }
  if (t == 70) WhiteFlash();
  if (t == 90) Vanish(boss);
}

}  // namespace

void CL_BOSS::DeathSequence0(CL_BOSS& boss) {
  if (boss.dying == 0) {
    PhaseBreak(boss);
    return;
  }
  Sink(boss, 0.25, 0.003926990816987242, SE_EXPLOSION0);  // π/800
}

void CL_BOSS::DeathSequence3(CL_BOSS& boss) {
  if (boss.dying == 0) {
    PhaseBreak(boss);
    return;
  }
  // Shrinking, a last break, then the explosion.
  const int t = boss.frameCounter;
  if (t == 0) boss.scaleSpeed = -0.00625;
  if (t == 60) {
    EffectFrom(9, boss);
    Sound(SE_SPARK);
  }
  if (t == 140) {
    Sound(SE_EXPLOSION1);
    EffectFrom(1, boss);
  }
  if (t == 150) WhiteFlash();
  if (t == 170) Vanish(boss);
}

void CL_BOSS::DeathSequenceOther(CL_BOSS& boss) {
  if (boss.dying == 0) {
    PhaseBreak(boss);
    return;
  }
  if (boss.frameCounter == 0) boss.scaleSpeed = -0.001;
  Sink(boss, 0.2, 0.002617993877991494, SE_EXPLOSION1);  // π/1200
}
