/*
 * Implements the enemy scripts' helpers on top of the running world reached through g_objectWorld.
 * Aiming reads the player's position. Flashes and shots go out through the world's pools, and
 * random draws go to the game's generator. Tweens and links are only registered on the object's
 * own lists, so they act on later frames rather than at once.
 */
#include "game/enemy/script_kit.h"

#include <cmath>

#include "kit/base/random.h"

namespace enemy_script {

OBJECT_WORLD& World() {
  return *g_objectWorld;
}

double AimFrom(double x, double y) {
  const CL_PLAYER& player = World().player;
  // atan2 of the offset from the point to the player gives the angle in radians; from (0, 0) to a
  // player at (0, 10) it gives π/2.
  return std::atan2(player.y - y, player.x - x);
}

void Flash(CL_OBJECT_DATA* source) {
  SpawnEffect(10, Effects(), source);
}

CL_BULLET* Fire(CL_ENEMY& enemy, int type, int sound, double speed, double direction) {
  return CL_ENEMY::FireBullet(enemy, type, sound, enemy.x, enemy.y, speed, direction, 0, 0);
}

int DrawRandom(int n) {
  return kit::rng::DrawGame(n);
}

double DrawAngle() {
  // The step is 2π/1000, so a draw of 250 gives 250 × 2π / 1000 = π/2.
  return DrawRandom(1000) * 2 * kPi / 1000;
}

void TweenAfter(CL_OBJECT_DATA& object, double& field, double value, int frames) {
  AddTween(object.tweens, &field, value, kTweenDouble, frames);
}

void LinkAccelToDirection(CL_OBJECT_DATA& object) {
  AddLink(object.links, &object.accelDirection, &object.direction, 0);
}

void Glide(CL_ENEMY& enemy, double distance, int frames) {
  TweenMoveTo(enemy, frames, enemy.baseX, enemy.baseY + distance, 1, 0);
}

void SquareLegs(CL_ENEMY& enemy, int frame) {
  const bool left = enemy.sideFlag == 1;
  // Only frames 0, 30, 60 and 90 of each 120 start a leg; every other frame returns before the
  // speed is touched, so the last leg's stopping tween runs undisturbed.
  switch (frame % 120) {
    case 0:
    case 60:
      enemy.direction = kPi / 2;
      break;
    case 30:
      enemy.direction = left ? kPi : 0;
      break;
    case 90:
      enemy.direction = left ? 0 : kPi;
      break;
    default:
      return;
  }
  enemy.speed = 5;
  TweenAfter(enemy, enemy.speed, 0, 10);
}

double MuzzleX(const CL_ENEMY& enemy, double theta) {
  // The offset is turned by π/2 from theta: theta = 0 puts the muzzle at (x, y + 38).
  return enemy.x + 38 * std::cos(theta + kPi / 2);
}

double MuzzleY(const CL_ENEMY& enemy, double theta) {
  return enemy.y + 38 * std::sin(theta + kPi / 2);
}

}  // namespace enemy_script
