// Pictures of a moment of each family of boss patterns on the gl back end with the game's own
// data set, kept in the screens folder for people to look at. Skipped until the data set has been
// generated into the run folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

namespace {

class BossPictures : public drawing_test::KitTest {
 protected:
  BossPictures() : KitTest(kit::Backend::Gl) {}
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
    world_->stageTimer = -100000;  // far from every boss frame
    world_->player.baseX = 240;
    world_->player.baseY = 430;
    world_->player.noCollision = 1;  // the patterns play undisturbed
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

  // The boss of a type in a phase of an action at (240, 130), run for some frames; the picture is
  // kept and the number of its lit pixels returned.
  int Shoot(const char* name, int bossType, int action, int frames, double spin = 0) {
    Frame();
    CL_BOSS& boss = world_->boss;
    boss.CL_SEQUENCE_OBJECT::Clear();
    boss.active = 1;
    boss.kind = kMainBoss;
    boss.bossType = bossType;
    boss.anim = ANIM_PLAYER{};
    boss.anim.setIndex = bossType + 2;
    boss.actionNumber = action;
    boss.phaseIndex = 0;
    boss.phaseCount = 2;
    boss.hitPoints = boss.hitPointsMax = 3000;
    boss.timeLeft = boss.timeMax = 3000;
    boss.baseX = boss.x = 240;
    boss.baseY = boss.y = 130;
    boss.angleSpeed = spin;
    for (int i = 0; i < frames; ++i) Frame();
    ComposeFrame();
    const char* dir = std::getenv("VXO_SCREENS_DIR");
    if (dir != nullptr) {
      std::filesystem::create_directories(dir);
      const std::string file = (std::filesystem::path(dir) / (std::string(name) + ".png")).string();
      EXPECT_EQ(kit::gfx::CaptureBackBuffer(file.c_str()), 0);
    }
    const std::vector<std::uint8_t> pixels = kit::gfx::ReadBackBufferPixels();
    int lit = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 60;
    return lit;
  }

  std::unique_ptr<OBJECT_WORLD> world_;
  std::filesystem::path previous_;
};

TEST_F(BossPictures, FormationWithItsStar) {
  EXPECT_GT(Shoot("boss_action_54", 3, 54, 200, 0.007853981633974483), 4000);
}

TEST_F(BossPictures, CoreBitCirclesAndCurlingLasers) {
  EXPECT_GT(Shoot("boss_action_56", 3, 56, 420, 0.007853981633974483), 4000);
}

TEST_F(BossPictures, GunPointsLayingTheirWideRings) {
  EXPECT_GT(Shoot("boss_action_63", 1, 63, 400), 4000);
}

TEST_F(BossPictures, FlowerAndNoseFire) {
  EXPECT_GT(Shoot("boss_action_66", 1, 66, 200), 4000);
}

}  // namespace
