#pragma once
// What the boss and its patterns share: the world's pools and player, the shot, laser, effect,
// sound and glide conventions every pattern follows, hovering, and the two flashes of the game
// scene.
#include <cmath>
#include <numbers>

#include "game/boss/boss.h"
#include "game/world/object_world.h"

namespace boss_kit {

inline constexpr double kPi = std::numbers::pi;
// The literals the patterns are timed and shaped with, as the game has them.
inline constexpr double kPiOver80 = 0.039269908169872414;
inline constexpr double kPiOver400 = 0.007853981633974483;
inline constexpr double kTwoPiOver1000 = 0.006283185307179587;

inline OBJECT_WORLD& World() {
  return *g_objectWorld;
}
inline CL_PLAYER& Player() {
  return g_objectWorld->player;
}
inline EFFECT_POOL& Effects() {
  return g_objectWorld->effects;
}

// One draw of the game's generator, 0..m.
int R(int m);
// PlaySoundEffect(n, 0).
void Sound(int n);

// A bullet fired by a boss or a bit: owner and layer are the shooter's, and the shooter's bullet
// reference holds the result (null when the pool is full, and nothing else is set then).
CL_BULLET* ShotBy(CL_OBJECT_DATA& shooter, CL_BULLET*& reference, int type, int sound, double x,
                  double y, double speed, double direction, double accel, double accelDirection);
// ShotBy with the boss as the shooter.
CL_BULLET* Shot(CL_BOSS& boss, int type, int sound, double x, double y, double speed,
                double direction, double accel = 0, double accelDirection = 0);
// A bent laser owned by the boss (its last laser); no effect.
CL_LASER* AttachLaser(CL_BOSS& boss, int kind, int count, double x, double y, double width,
                      double speed, double direction);
// Effect type at (x, y) from the parameter block: duration (its frame counter), layer 0, size.
void EffectAt(int type, double x, double y, int duration = 0, double size = 1);
// Effect type from a source object.
void EffectFrom(int type, CL_OBJECT_DATA& source);
// The direction from (x0, y0) to the player's displayed position.
double AimAtPlayer(double x0, double y0);

// Offset x = 100 sin(A π/400), offset y = 8 sin(A π/80).
void Hover(CL_BOSS& boss);
// The accelerate-then-decelerate glide of the base to (x, y) in n frames.
void Glide(CL_SEQUENCE_OBJECT& object, int frames, double x, double y);
// The decelerating glide: starts at speed 2d/n and stops after n frames.
void DeceleratingGlide(CL_SEQUENCE_OBJECT& object, int frames, double x, double y);
// Animation 0, 1 or 2 by the horizontal motion since the last frame: still, left, right.
void SwayWithMotion(CL_OBJECT_DATA& object);

// The boss's entry flash and its death flash, on the game scene's overlay.
void RedFlash();
void WhiteFlash();

}  // namespace boss_kit
