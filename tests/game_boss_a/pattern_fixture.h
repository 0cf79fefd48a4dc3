#pragma once
// A boss entered from a one-phase table written on the fly, standing still at its phase position
// with its pattern about to start (F = 0, A = 0), and a frame that steps the boss and the pools in
// the world's order, noting every bullet, laser and bit the pattern spawned before anything moves.
// The ship stands at (240, 400) and cannot be hit.
#include <cstdint>
#include <vector>

#include "game/boss/boss.h"
#include "tests/game_play/play_fixture.h"

namespace boss_pattern_test {

// An object as it left the pattern: the pattern frame (A and F) it was spawned on, and its start.
struct Spawned {
  int a, f;
  int type;  // bullet type; -1 for lasers and bits
  double x, y;
  double speed, direction;
  double accel, accelDirection;
  int layer;
  const void* owner;
  int index;  // its place in its pool
};

// A run of spawns sharing one pattern frame.
struct Volley {
  int a;
  int count;
  int type;
  int layer;
  double firstDirection, lastDirection;
};

class PatternTest : public game_test::PlayTest {
 protected:
  void SetUp() override;

  // A fresh world and generator, for tables of cases inside one test.
  void Restart() {
    TearDown();
    SetUp();
  }
  CL_BOSS& Boss() { return World().boss; }
  // Enters a mid-boss of the type running the action at (x, y) and runs its entry glide, so that
  // the next frame is the pattern's first. The phase has far more hit points and time than any
  // test needs.
  CL_BOSS& Start(int action, double x = 240, double y = 120, int bossType = 0);
  // One frame of the world without the stage timeline.
  void Frame();
  void Frames(int n);
  // Frames until the pattern has run with action frame a.
  void RunThroughA(int a);

  // Bullets spawned so far, grouped by pattern frame in firing order.
  std::vector<Volley> Volleys() const;
  int Active(const auto& pool) const { return game_test::ActiveCount(pool); }

  std::vector<Spawned> bullets_, lasers_, bits_;

 private:
  std::vector<std::uint8_t> wasActive_;
};

int BulletType(const CL_BULLET& bullet);

}  // namespace boss_pattern_test
