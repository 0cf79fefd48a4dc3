/*
 * Helpers that boss patterns call to shoot, attach lasers, spawn effects, play sounds, aim, move
 * and flash the screen, each passing fixed conventions on to the world's spawners or its host.
 * Shots and lasers store the spawn result in the owner's last-bullet or last-laser reference
 * before checking it for null. Owner and layer are copied only when the spawn succeeds. Both
 * flashes go through one overlay builder, which does nothing when there is no world or host.
 */
#include "game/boss/boss_kit.h"

#include <cmath>

#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"

namespace boss_kit {

namespace {

void ShowFlash(int fadeInEnd, int holdEnd, int fadeOutEnd, int red, int green, int blue,
               int maxOpacity) {
  // With no world or host there is no overlay to show, so the flash is dropped without error.
  if (g_objectWorld == nullptr || g_objectWorld->host == nullptr) return;
  SCENE_OVERLAY overlay;
  overlay.x1 = 480;
  overlay.y1 = 480;
  overlay.counter = 0;
  overlay.fadeInEnd = fadeInEnd;
  overlay.holdEnd = holdEnd;
  overlay.fadeOutEnd = fadeOutEnd;
  overlay.colour = kit::gfx::PackColour(red, green, blue);
  overlay.maxOpacity = maxOpacity;
  overlay.blendMode = kit::gfx::kBlendAlpha;
  g_objectWorld->host->ShowOverlay(overlay);
}

}  // namespace

int R(int m) {
  return kit::rng::DrawGame(m);
}

void Sound(int n) {
  PlaySoundEffect(n, 0);
}

CL_BULLET* ShotBy(CL_OBJECT_DATA& shooter, CL_BULLET*& reference, int type, int sound, double x,
                  double y, double speed, double direction, double accel, double accelDirection) {
  CL_BULLET* bullet = SpawnBullet(type, sound, x, y, speed, direction, accel, accelDirection);
  // The reference is written even when the spawn returns null, so a full pool clears the shooter's
  // previous bullet.
  reference = bullet;
  if (bullet != nullptr) {
    bullet->owner = &shooter;
    bullet->layer = shooter.layer;
  }
  return bullet;
}

CL_BULLET* Shot(CL_BOSS& boss, int type, int sound, double x, double y, double speed,
                double direction, double accel, double accelDirection) {
  return ShotBy(boss, boss.lastBullet, type, sound, x, y, speed, direction, accel, accelDirection);
}

CL_LASER* AttachLaser(CL_BOSS& boss, int kind, int count, double x, double y, double width,
                      double speed, double direction) {
  CL_LASER* laser = SpawnSegmentLaser(count, kind, x, y, width, speed, direction);
  // As with shots, a null laser still overwrites the boss's last laser before the early return.
  boss.lastLaser = laser;
  if (laser == nullptr) return nullptr;
  laser->owner = &boss;
  laser->layer = boss.layer;
  return laser;
}

void EffectAt(int type, double x, double y, int duration, double size) {
  EFFECT_POOL& effects = Effects();
  // The parameter block sits in the shared pool, so it must be filled right before SpawnEffect
  // reads it.
  SetEffectParameters(effects, x, y, duration, 0, size);
  SpawnEffect(type, effects);
}

void EffectFrom(int type, CL_OBJECT_DATA& source) {
  SpawnEffect(type, Effects(), &source);
}

double AimAtPlayer(double x0, double y0) {
  const CL_PLAYER& player = Player();
  // atan2 takes dy first; a player straight to the right gives 0, one straight below (larger y)
  // gives π/2.
  return std::atan2(player.y - y0, player.x - x0);
}

void Hover(CL_BOSS& boss) {
  // Driven by the action frame: x repeats every 800 frames, y every 160.
  boss.offsetX = 100 * std::sin(boss.actionFrame * kPiOver400);
  boss.offsetY = 8 * std::sin(boss.actionFrame * kPiOver80);
}

void Glide(CL_SEQUENCE_OBJECT& object, int frames, double x, double y) {
  TweenMoveTo(object, frames, x, y, 1, 1);
}

void DeceleratingGlide(CL_SEQUENCE_OBJECT& object, int frames, double x, double y) {
  TweenMoveTo(object, frames, x, y, 1, 0);
}

void SwayWithMotion(CL_OBJECT_DATA& object) {
  const double dx = object.x - object.prevX;
  // A 0.1 px dead zone keeps animation 0 on slight drift: dx -0.05 gives 0, dx -0.2 gives 1.
  if (std::fabs(dx) < 0.1) {
    RequestAnimation(object.anim, 0);
  } else if (dx < 0) {
    RequestAnimation(object.anim, 1);
  } else if (dx > 0) {
    RequestAnimation(object.anim, 2);
  }
}

void RedFlash() {
  ShowFlash(25, 25, 65, 185, 0, 0, 140);
}

void WhiteFlash() {
  ShowFlash(20, 20, 25, 255, 255, 255, 255);
}

}  // namespace boss_kit
