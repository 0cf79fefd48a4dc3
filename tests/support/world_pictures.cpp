/*
 * Finds the generated data set, counts lit pixels and keeps back-buffer pictures for the picture
 * tests. WorldPictureTest::SetUp enters the run folder, applies the archive settings, brings up
 * the kit on the gl back end, loads the resources, seeds the generator and builds a cleared world.
 * TearDown undoes these steps in reverse order and then goes back to the previous folder. Frame
 * draws one world frame into the cleared work screen.
 */
#include "tests/support/world_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "archive/settings.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/tables/resources.h"

namespace vxo::test {

std::filesystem::path DataSetRunDir() {
  const char* run = std::getenv("VXO_RUN_DIR");
  // An empty path is the signal SetUp uses to skip, both when the variable is unset and when
  // data.dat is missing.
  if (run == nullptr || !std::filesystem::exists(std::filesystem::path(run) / "data.dat"))
    return {};
  return run;
}

int CountLitPixels(const std::vector<std::uint8_t>& rgba) {
  int lit = 0;
  // The condition i + 3 < size only visits whole four-byte pixels, and alpha is not counted. The
  // sum is taken in int, so (30, 20, 11) adds to 61 and is lit, while (20, 20, 20) adds to 60 and
  // is not.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 60;
  return lit;
}

int KeepBackBuffer(const char* name) {
  const char* dir = std::getenv("VXO_SCREENS_DIR");
  // When no screens folder is set, nothing is written but the lit count is still returned.
  if (dir != nullptr) {
    std::filesystem::create_directories(dir);
    const std::string file = (std::filesystem::path(dir) / (std::string(name) + ".png")).string();
    EXPECT_EQ(kit::gfx::CaptureBackBuffer(file.c_str()), 0);
  }
  return CountLitPixels(kit::gfx::ReadBackBufferPixels());
}

void WorldPictureTest::SetUp() {
  const std::filesystem::path run = DataSetRunDir();
  // GTEST_SKIP returns before previous_ is set, so TearDown finds it empty and does nothing.
  if (run.empty()) GTEST_SKIP() << "no generated data set in VXO_RUN_DIR";
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(run);
  // Resources load only after the kit and screen are up, and while the run folder is the current
  // directory.
  archive::ApplyGameArchiveSettings();
  KitTest::SetUp();
  InitScreenKit();
  LoadResources();
  kit::rng::SeedGame(7);
  world_ = std::make_unique<OBJECT_WORLD>();
  world_->Reset();
  world_->ClearAll();
  // Far from every boss frame: the timeline stays quiet, and no stage rows are loaded.
  world_->stageTimer = -100000;
  world_->player.baseX = 240;
  world_->player.baseY = playerY_;
  world_->player.noCollision = 1;  // the patterns and waves play undisturbed
}

void WorldPictureTest::TearDown() {
  // An empty previous_ means SetUp skipped, and in that case world_ was never made.
  if (previous_.empty()) return;
  world_->Detach();
  world_.reset();
  KitTest::TearDown();
  // The folder is restored last, after the kit has shut down.
  std::filesystem::current_path(previous_);
}

void WorldPictureTest::Frame() {
  // Clearing the work screen first means each frame's picture holds only that frame's drawing.
  kit::gfx::SelectDrawTarget(g_workScreen);
  kit::gfx::ClearDrawTarget();
  world_->Run();
  world_->RunItems();
}

}  // namespace vxo::test
