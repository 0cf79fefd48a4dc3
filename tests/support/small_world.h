#pragma once
// A running object world with small type tables on the kit's null back end, for tests that step
// the pools by hand (without the stage timeline or collisions) to watch enemies and bosses fire
// frame by frame. The suite works in a temporary folder holding the tables: one boss type, enemy
// types 0 (a 32 x 32 craft), 1 (a wide 40 x 20 one) and 2 (a 16 x 16 bit), and bullet types 0-9,
// each with a size of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/world/object_world.h"
#include "tests/support/temp_dir.h"

namespace vxo::test {

class SmallWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void TearDown() override;

  // The type tables loaded afresh, the game's generator seeded, and a fresh, cleared world with the
  // player standing still at (240, 400).
  void MakeWorld(std::uint32_t seed);
  // Bullets, lasers, effects and items in the world's order, each in two layer passes, then the
  // sound effects asked for this frame.
  void StepShotsEffectsAndItems();
  int BulletType(const CL_BULLET& bullet) const;

  std::unique_ptr<OBJECT_WORLD> world_;

 private:
  static inline std::unique_ptr<TempDir> root_;
};

}  // namespace vxo::test
