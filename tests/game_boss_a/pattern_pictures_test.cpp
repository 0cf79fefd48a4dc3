// Pictures of the boss's bit, wing, laser and mid-boss patterns on the gl back end with the game's
// own data set, kept in the screens folder for people to look at. Skipped until the data set has
// been generated into the run folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "archive/settings.h"
#include "game/world/object_world.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/tables/resources.h"
#include "tests/drawing/kit_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class PatternPictures : public drawing_test::KitTest {
 protected:
  PatternPictures() : KitTest(kit::Backend::Gl) {}
  void SetUp() override {
    const char* run = std::getenv("VXO_RUN_DIR");
    if (run == nullptr || !std::filesystem::exists(std::filesystem::path(run) / "data.dat")) {
      GTEST_SKIP() << "no generated data set in VXO_RUN_DIR";
    }
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(run);
    archive::ApplyGameArchiveSettings();
    KitTest::SetUp();
    InitScreenKit();
    LoadResources();
    kit::rng::SeedGame(7);
    world_ = std::make_unique<OBJECT_WORLD>();
    world_->Reset();
    world_->ClearAll();
    world_->stageTimer = -100000;  // far from the stage's own boss frames
    world_->player.baseX = 240;
    world_->player.baseY = 420;
    world_->player.noCollision = 1;
  }
  void TearDown() override {
    if (previous_.empty()) return;
    world_->Detach();
    world_.reset();
    KitTest::TearDown();
    std::filesystem::current_path(previous_);
  }

  void Frame() {
    kit::gfx::SelectDrawTarget(g_workScreen);
    kit::gfx::ClearDrawTarget();
    world_->Run();
    world_->RunItems();
  }

  // A boss of the type entering at (240, 120) to fight the action, run for the given frames after
  // its entry; then the picture is composed and kept. Returns how many of its pixels are lit.
  int Shoot(const char* name, int bossType, int action, int frames) {
    {
      // The boss table comes from a folder of its own: the data archive covers data/.
      vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
      std::filesystem::create_directories("data/csv/boss");
      std::ofstream("data/csv/boss/77.csv")
          << bossType << "," << action << ",0,120\n1000000,100000,0,120\n";
      EXPECT_TRUE(CL_BOSS::Spawn(kMidBoss, world_->boss, 77));
    }
    for (int i = 0; i < 90 + frames; ++i) Frame();
    ComposeFrame();
    const char* dir = std::getenv("VXO_SCREENS_DIR");
    if (dir != nullptr) {
      std::filesystem::create_directories(dir);
      const std::string file = (std::filesystem::path(dir) / (std::string(name) + ".png")).string();
      EXPECT_EQ(kit::gfx::CaptureBackBuffer(file.c_str()), 0);
    }
    const std::vector<std::uint8_t> pixels = kit::gfx::ReadBackBufferPixels();
    int lit = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
      lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 60;
    }
    return lit;
  }

  std::unique_ptr<OBJECT_WORLD> world_;
  std::filesystem::path previous_;
};

TEST_F(PatternPictures, FlankingLaserBitsAndTheGappedRing) {
  EXPECT_GT(Shoot("boss_act11", 0, 11, 150), 3000);
}

TEST_F(PatternPictures, SweepingLaserWithItsFallingShots) {
  EXPECT_GT(Shoot("boss_act13", 2, 13, 230), 3000);
}

TEST_F(PatternPictures, ChargedSpokesBetweenWingFans) {
  EXPECT_GT(Shoot("boss_act14", 2, 14, 130), 3000);
}

TEST_F(PatternPictures, AimedBeamAndItsCloud) {
  EXPECT_GT(Shoot("boss_act15", 2, 15, 215), 3000);
}

TEST_F(PatternPictures, MidBossHomingLasersRingAndSpiral) {
  EXPECT_GT(Shoot("boss_act1003", 0, 1003, 175), 3000);
}

TEST_F(PatternPictures, MidBossFiftyBitScreen) {
  EXPECT_GT(Shoot("boss_act1008", 0, 1008, 120), 3000);
}

}  // namespace
