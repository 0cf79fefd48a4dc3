#pragma once
// The harness of the game's picture tests: the gl back end with the generated data set (tests
// skip until it has been generated into the run folder), a cleared object world far from every
// boss frame with an untouchable player, and pictures kept in the screens folder for people to
// look at.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/world/object_world.h"
#include "tests/drawing/kit_fixture.h"

namespace vxo::test {

// The run folder when the generated data set is in it; an empty path otherwise.
std::filesystem::path DataSetRunDir();

// How many pixels of an RGBA picture are lit (their channels add up to more than 60).
int CountLitPixels(const std::vector<std::uint8_t>& rgba);

// Keeps the back buffer as <name>.png in the screens folder (when one is set) and returns how many
// of its pixels are lit.
int KeepBackBuffer(const char* name);

class WorldPictureTest : public drawing_test::KitTest {
 protected:
  // The player stands at (240, playerY).
  explicit WorldPictureTest(double playerY) : KitTest(kit::Backend::Gl), playerY_(playerY) {}
  // Skips without the data set; otherwise works in the run folder with the game's resources
  // loaded, the game's generator seeded with 7 and a fresh world.
  void SetUp() override;
  void TearDown() override;

  // One frame of the world drawn into a cleared work screen.
  void Frame();

  std::unique_ptr<OBJECT_WORLD> world_;

 private:
  double playerY_;
  std::filesystem::path previous_;
};

}  // namespace vxo::test
