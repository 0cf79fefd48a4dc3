#pragma once
// A running object world with small type tables and the boss put straight into a phase of one
// action at a known place, stepped as the world steps it (the boss first, then the pools) without
// the stage timeline or collisions, so that a pattern's volleys can be watched frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/world/object_world.h"
#include "tests/support/small_world.h"

namespace boss_b_test {

// A bullet or laser as it left the boss's step: the pattern's F and A, what it is, where it
// started and how it moves.
struct Fired {
  int f, a;
  bool laser;
  int type;  // bullet type; for a laser its section count (2 for a straight one)
  double x, y;
  double speed, direction;
  int layer;
  const CL_OBJECT_DATA* owner;
  int index;  // in its pool
  // What the pattern set on it before it first moved.
  int blend, grace;
  double turnRate, accel, accelDirection;
  double orbitRadius, orbitRadiusSpeed, orbitAngle, orbitAngleSpeed;
};

class BossPatternTest : public vxo::test::SmallWorldTest {
 protected:
  static constexpr std::uint32_t kSeed = 4711;

  void SetUp() override;
  // A fresh world and generator, for tables of cases inside one test.
  void Restart() {
    TearDown();
    SetUp();
  }

  // The boss at (x, y) in a phase of the action with the hit points and time limit given; its
  // next frame is the phase's first pattern frame (F = 0, A = 0).
  CL_BOSS& StartPhase(int action, double hitPoints = 1200, int timeLimit = 5000, double x = 240,
                      double y = 120);
  // One frame: the boss, then enemies, bits (counted), bullets, lasers, effects and items, each in
  // two layer passes. The player stands still and is not stepped.
  void Frame();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs until the pattern has run with action frame a.
  void RunThroughA(int a);
  // What the pattern fired on the frame of action frame a.
  std::vector<Fired> FiredAtA(int a) const;
  std::vector<Fired> LasersAtA(int a) const;
  std::vector<Fired> BulletsAtA(int a) const;
  // The action frames at which anything was fired.
  std::vector<int> VolleyFrames() const;
  // How many draws the game's generator has made since the test seeded it.
  int DrawsMade() const;
  int Active(const auto& pool) const {
    int n = 0;
    for (const auto& object : pool.objects) n += object.active != 0 ? 1 : 0;
    return n;
  }
  // The boss's bits, in pool order.
  std::vector<CL_BIT*> BossBits();

  CL_BOSS& Boss() { return world_->boss; }
  CL_PLAYER& Player() { return world_->player; }

  std::vector<Fired> fired_;
};

}  // namespace boss_b_test
