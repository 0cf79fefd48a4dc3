#pragma once
// An ordinary enemy of the stages: sent in by a stage row with a type (its look), hit points, a
// layer, a place in its group and an action id that picks the script moving it and making it
// fire. Enemies spawned inside the field flash in and wait 50 frames; shot down they drop items.
#include <cstdint>

#include "shell/sprites/object_data.h"

class CL_BIT;
class CL_BULLET;
class CL_LASER;

class CL_ENEMY : public CL_OBJECT_DATA {
 public:
  CL_ENEMY() = default;

  // Type 0, action 0, not inside the field, side flag 0, action counter 0.
  void Reset() override;
  // Entry flash, shot-down check, off-field removal.
  int Update() override;
  // The script, then the counters.
  int PostUpdate() override;
  void Kill() override;

  // The script of the enemy's action id; ids without a script run nothing.
  static void RunAction(CL_ENEMY& enemy);
  // Whether an action id has a script (the others leave the enemy standing still).
  static bool HasScript(int actionId);
  // Every bullet consumes one draw of the game's generator (R2), even when none is free.
  static CL_BULLET* FireBullet(CL_ENEMY& enemy, int type, int sound, double x, double y,
                               double speed, double direction, double accel, double accelDirection);
  // A straight laser that fades when its owner dies.
  static CL_LASER* FireBeam(CL_ENEMY& enemy, int lifetime, double x, double y, double width,
                            double angle);
  // A bent laser with its muzzle effect.
  static CL_LASER* FireLaser(CL_ENEMY& enemy, int kind, int count, double x, double y, double width,
                             double speed, double direction);

  // The action scripts, one per action id. Each runs once per frame after the motion and does
  // nothing while the enemy is inactive, except Act100, which bursts once when shot down.
  static void Act0(CL_ENEMY& enemy);
  static void Act1(CL_ENEMY& enemy);
  static void Act2(CL_ENEMY& enemy);
  static void Act3(CL_ENEMY& enemy);
  static void Act4(CL_ENEMY& enemy);
  static void Act5(CL_ENEMY& enemy);
  static void Act6(CL_ENEMY& enemy);
  static void Act7(CL_ENEMY& enemy);
  static void Act8(CL_ENEMY& enemy);
  static void Act9(CL_ENEMY& enemy);
  static void Act10(CL_ENEMY& enemy);
  static void Act11(CL_ENEMY& enemy);
  static void Act12(CL_ENEMY& enemy);
  static void Act13(CL_ENEMY& enemy);
  static void Act50(CL_ENEMY& enemy);
  static void Act51(CL_ENEMY& enemy);
  static void Act52(CL_ENEMY& enemy);
  static void Act53(CL_ENEMY& enemy);
  static void Act54(CL_ENEMY& enemy);
  static void Act55(CL_ENEMY& enemy);
  static void Act56(CL_ENEMY& enemy);
  static void Act57(CL_ENEMY& enemy);
  static void Act58(CL_ENEMY& enemy);
  static void Act100(CL_ENEMY& enemy);
  static void Act101(CL_ENEMY& enemy);
  static void Act102(CL_ENEMY& enemy);
  static void Act103(CL_ENEMY& enemy);
  static void Act104(CL_ENEMY& enemy);
  static void Act105(CL_ENEMY& enemy);
  static void Act106(CL_ENEMY& enemy);

  CL_LASER* lastLaser = nullptr;
  CL_BULLET* lastBullet = nullptr;
  CL_BIT* lastBit = nullptr;
  int actionCounter = 0;  // +1 after every run of the script
  int type = 0;           // Enemy.csv row
  int actionId = 0;
  int random1 = 0, random2 = 0;  // GetRand(1000) at the spawn, +1 every frame
  int initialHitPoints = 0;
  std::uint8_t insideField = 0;  // spawned inside the field: the entry flash is still to come
  std::uint8_t holdFlag = 0;     // the world timer stands still while this enemy lives
  int memberIndex = 0, groupCount = 0;
  int sideFlag = 0;
};

// Flips an object's layer and plays the layer-change sound.
void ToggleLayer(CL_OBJECT_DATA& object);
