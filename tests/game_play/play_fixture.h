#pragma once
// The kit on the null back end with a virtual clock and the data set's resources loaded once per
// suite (the tests run in the build's run folder), and a fresh object world for every test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "game/world/object_world.h"
#include "kit/base/clock.h"

namespace game_test {

class PlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A stage table whose boss frames lie far away, with the given rows (file x from the centre).
  void LoadStageTable(const std::string& rows);
  // One frame of the world as the game screen runs it (world, then the items).
  void Frame();
  void Frames(int n);
  // Steps the nine virtual-button counters (the buttons listed are held), then one frame.
  void FrameWith(std::initializer_list<int> held);
  // Sets a virtual button's counter as if held for `frames` frames (0 = up).
  static void Hold(int button, int frames);

  OBJECT_WORLD& World() { return *world_; }
  CL_PLAYER& Player() { return world_->player; }

  static kit::clock::VirtualClock clock_;
  std::unique_ptr<OBJECT_WORLD> world_;
};

int ActiveCount(const auto& pool) {
  int n = 0;
  for (const auto& object : pool.objects) n += object.active != 0 ? 1 : 0;
  return n;
}

}  // namespace game_test
