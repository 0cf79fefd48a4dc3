#pragma once
// The one boss object of the world: a stage's mid-boss or main boss built from a boss table, or a
// one-phase mid-boss made from an enemy. It fights in phases, each with its own hit points, time
// limit, position and attack action; a phase ends when the hit points fall below 0 (half the time
// left is credited as TIME BONUS) or when the time runs out ("TIME UP"). After the last phase the
// boss plays the death sequence of its type and vanishes. While it is active the world's stage
// timer stands still.
//
// One frame of a boss, inside the world's step: Update (life counter, the pattern of the phase's
// action, the phase-end test, the countdown), the tweens, the value channels and the motion, then
// PostUpdate (bob and sway) and Draw.
#include <cstdint>

#include "shell/sprites/object_data.h"

class CL_BIT;
class CL_BULLET;
class CL_ENEMY;
class CL_LASER;

enum BossKind : std::uint8_t { kMidBoss = 0, kMainBoss = 1 };

// A boss made from an enemy fights one phase of this many frames.
inline constexpr int kEnemyBossTimeLimit = 2400;

class CL_BOSS : public CL_OBJECT_DATA {
 public:
  CL_BOSS() = default;

  // Time left 0, life counter 0, not dying, pattern variant 0.
  void Reset() override;
  int Update() override;
  // The bob of types 1 and 2 and the sway of the animation with the horizontal motion.
  int PostUpdate() override;
  // A mid-boss outside the player's layer shows only as afterimages.
  void Draw() override;
  // Starts the death sequence on the next frame.
  void Kill() override;

  // At the stage header's boss frames: reads "data/csv/boss/<bossNumber>.csv" and enters. A table
  // without phase rows, or whose boss type has no row in boss.csv or no animation set, is refused
  // (logged; the boss stays inactive and the timeline runs on). Returns whether the boss entered.
  // On entry the world's stage timer advances by one, so the spawn is not repeated.
  static bool Spawn(int kind, CL_BOSS& boss, int bossNumber);
  // A type-5 enemy turned into a one-phase mid-boss; the enemy vanishes without its Kill.
  static void SpawnFromEnemy(CL_ENEMY& enemy, CL_BOSS& boss);
  // Ends the current phase (cancels bullets, kills enemies, bits and lasers, credits TIME BONUS)
  // and starts the next one gliding to its position, or kills the boss after the last.
  static void NextPhase(CL_BOSS& boss);
  // Type 3 fades and grows in over 210 frames and keeps turning for good.
  static void StartEntryType3(CL_BOSS& boss);
  // One frame of the pattern of the boss's action number; numbers without a pattern run nothing.
  static void RunAction(CL_BOSS& boss);
  // Whether an action number has an entry in the dispatch table.
  static bool HasPattern(int actionNumber);

  // With the dying byte 0: the phase break (a phase won by hit points). While dying: one frame of
  // the death sequence, t = the frame counter.
  static void DeathSequence0(CL_BOSS& boss);
  static void DeathSequence3(CL_BOSS& boss);
  static void DeathSequenceOther(CL_BOSS& boss);

  // The attack patterns, one frame each.
  static void Act0(CL_BOSS& boss);
  static void Act1(CL_BOSS& boss);
  static void Act2(CL_BOSS& boss);
  static void Act3(CL_BOSS& boss);
  static void Act4(CL_BOSS& boss);
  static void Act5(CL_BOSS& boss);
  static void Act6(CL_BOSS& boss);
  static void Act10(CL_BOSS& boss);
  static void Act11(CL_BOSS& boss);
  static void Act12(CL_BOSS& boss);
  static void Act13(CL_BOSS& boss);
  static void Act14(CL_BOSS& boss);
  static void Act15(CL_BOSS& boss);
  static void Act16(CL_BOSS& boss);
  static void Act50(CL_BOSS& boss);
  static void Act51(CL_BOSS& boss);
  static void Act52(CL_BOSS& boss);
  static void Act53(CL_BOSS& boss);
  static void Act54(CL_BOSS& boss);
  static void Act55(CL_BOSS& boss);
  static void Act56(CL_BOSS& boss);
  static void Act60(CL_BOSS& boss);
  static void Act61(CL_BOSS& boss);
  static void Act62(CL_BOSS& boss);
  static void Act63(CL_BOSS& boss);
  static void Act64(CL_BOSS& boss);
  static void Act65(CL_BOSS& boss);
  static void Act66(CL_BOSS& boss);
  static void Act1000(CL_BOSS& boss);
  static void Act1001(CL_BOSS& boss);
  static void Act1002(CL_BOSS& boss);
  static void Act1003(CL_BOSS& boss);
  static void Act1004(CL_BOSS& boss);
  static void Act1005(CL_BOSS& boss);
  static void Act1006(CL_BOSS& boss);
  static void Act1007(CL_BOSS& boss);
  static void Act1008(CL_BOSS& boss);

  std::uint8_t kind = kMidBoss;
  // 1 from the last phase's end until the boss vanishes.
  std::uint8_t dying = 0;
  // 1 while the boss glides in or between phases: no pattern runs, the time is not counted and
  // collisions leave it out.
  std::uint8_t moving = 0;
  int swayFlag = 0;
  int actionNumber = 0;
  int phaseIndex = -1;
  int phaseCount = 0;
  int timeLeft = 0;
  int timeMax = 0;
  double hitPointsMax = 0;
  int actionFrame = 0;  // A: frames since the phase's pattern started
  int lifeCounter = 0;  // L: frames since the boss appeared
  int bossType = 0;
  int patternVariant = 0;
  CL_LASER* lastLaser = nullptr;
  CL_BULLET* lastBullet = nullptr;
  CL_BIT* lastBit = nullptr;
};
