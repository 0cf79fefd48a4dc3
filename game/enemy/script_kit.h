#pragma once
// The small vocabulary the enemy scripts are written in: the player's direction, a muzzle flash,
// a plain shot from the enemy, one draw of the game's generator, timed writes and the usual
// motion set-ups. Each helper makes exactly the random draws its comment names, no more.
#include <numbers>

#include "game/enemy/enemy.h"
#include "game/world/object_world.h"
#include "game/world/spawn.h"

namespace enemy_script {

inline constexpr double kPi = std::numbers::pi;

// The running world (scripts only run inside one).
OBJECT_WORLD& World();
inline EFFECT_POOL& Effects() {
  return World().effects;
}

// The direction from (x, y) to the player.
double AimFrom(double x, double y);
inline double Aim(const CL_ENEMY& enemy) {
  return AimFrom(enemy.x, enemy.y);
}

// Effect 10 on the source (none: the parameter block as it stands).
void Flash(CL_OBJECT_DATA* source);
inline void Flash(CL_ENEMY& enemy) {
  Flash(static_cast<CL_OBJECT_DATA*>(&enemy));
}

// FireBullet from the enemy's position with no acceleration: one draw, then the spawn.
CL_BULLET* Fire(CL_ENEMY& enemy, int type, int sound, double speed, double direction);

// One draw 0..n of the game's generator.
int DrawRandom(int n);
// One draw 0..1000 turned into an angle of a full turn.
double DrawAngle();

// A tween that writes a double into field after the given frames.
void TweenAfter(CL_OBJECT_DATA& object, double& field, double value, int frames);
// Keeps the acceleration direction on the direction every frame (an acceleration along the motion).
void LinkAccelToDirection(CL_OBJECT_DATA& object);
// A decelerating move of the base by (0, distance) in frames steps.
void Glide(CL_ENEMY& enemy, double distance, int frames);
// The 50-pixel legs of the square walkers, one every 30 frames: down, sideways (left when the side
// flag is 1), down, back; each a step of speed 5 stopped after 10 frames.
void SquareLegs(CL_ENEMY& enemy, int frame);
// The point 38 pixels ahead of a turret drawn at angle theta (its image points at theta + π/2).
double MuzzleX(const CL_ENEMY& enemy, double theta);
double MuzzleY(const CL_ENEMY& enemy, double theta);

}  // namespace enemy_script
