#pragma once
// The one boss object of the world: a stage's mid-boss or main boss, or a one-phase mid-boss made
// from an enemy. While it is active the world's stage timer stands still.
//
// This is the boss as the rest of the world sees it (the fields the world, the player, the HUD
// and the patterns read); its phases, attack patterns and death sequences are still to come, so
// for now a boss never becomes active: the stage timeline runs through its frames as if each
// boss had already gone.
#include <cstdint>

#include "shell/sprites/object_data.h"

class CL_BIT;
class CL_BULLET;
class CL_ENEMY;
class CL_LASER;

enum BossKind : std::uint8_t { kMidBoss = 0, kMainBoss = 1 };

class CL_BOSS : public CL_OBJECT_DATA {
 public:
  CL_BOSS() = default;

  // At the header's boss frames. Advances the world's stage timer by one, so it is not repeated.
  static void Spawn(int kind, CL_BOSS& boss, int bossNumber);
  // A type-5 enemy turned into a one-phase mid-boss; the enemy is released.
  static void SpawnFromEnemy(CL_ENEMY& enemy, CL_BOSS& boss);

  std::uint8_t kind = kMidBoss;
  std::uint8_t dying = 0;
  // 1 while the boss glides in or between phases: collisions leave it out.
  std::uint8_t moving = 0;
  int swayFlag = 0;
  int actionNumber = 0;
  int phaseIndex = -1;
  int phaseCount = 0;
  int timeLeft = 0;
  int timeMax = 0;
  double hitPointsMax = 0;
  int actionFrame = 0;
  int lifeCounter = 0;
  int bossType = 0;
  int patternVariant = 0;
  CL_LASER* lastLaser = nullptr;
  CL_BULLET* lastBullet = nullptr;
  CL_BIT* lastBit = nullptr;
};
