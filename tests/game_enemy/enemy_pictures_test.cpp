// Pictures of enemy waves on the gl back end with the game's own data set, one per family of
// scripts, kept in the screens folder for people to look at. Skipped until the data set has been
// generated into the run folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/settings.h"
#include "game/world/object_world.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/tables/resources.h"
#include "tests/drawing/kit_fixture.h"

namespace {

struct Member {
  int action;
  double x, y;
  int layer;
  int groupCount, member;
  int type;
};

class EnemyPictures : public drawing_test::KitTest {
 protected:
  EnemyPictures() : KitTest(kit::Backend::Gl) {}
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
    // Far from every boss frame: the timeline stays quiet, and no stage rows are loaded.
    world_->stageTimer = -100000;
    world_->player.baseX = 240;
    world_->player.baseY = 430;
    world_->player.noCollision = 1;  // the waves fly undisturbed
  }
  void TearDown() override {
    if (previous_.empty()) return;
    world_->Detach();
    world_.reset();
    KitTest::TearDown();
    std::filesystem::current_path(previous_);
  }

  void Place(const Member& m) {
    Frame();  // a fresh free stack for every member
    CL_ENEMY* e = world_->enemies.Take();
    ASSERT_NE(e, nullptr);
    e->random1 = kit::rng::DrawGame(1000);
    e->random2 = kit::rng::DrawGame(1000);
    e->active = 1;
    e->baseX = m.x;
    e->baseY = m.y;
    e->type = m.type;
    e->actionId = m.action;
    e->hitPoints = e->initialHitPoints = 1000;
    e->layer = static_cast<std::uint8_t>(m.layer);
    e->memberIndex = m.member;
    e->groupCount = m.groupCount;
    ApplyEnemyType(*e, m.type);
  }

  void Frame() {
    kit::gfx::SelectDrawTarget(g_workScreen);
    kit::gfx::ClearDrawTarget();
    world_->Run();
    world_->RunItems();
  }

  // Runs the wave, then composes and keeps the picture; returns how many of its pixels are lit.
  int Shoot(const char* name, const std::vector<Member>& wave, int frames) {
    for (const Member& m : wave) Place(m);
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

TEST_F(EnemyPictures, EarlyFamilyGunshipTurretAndBitCarrier) {
  const int lit = Shoot("enemy_wave_0_13",
                        {{3, 240, -60, 0, 1, 0, 0},
                         {9, 520, 140, 0, 1, 0, 0},
                         {12, 120, -30, 0, 1, 0, 0},
                         {0, 60, 300, 0, 2, 0, 0},
                         {0, 420, 300, 1, 2, 1, 0}},
                        200);
  EXPECT_GT(lit, 2000);
}

TEST_F(EnemyPictures, MiddleFamilySpiralsBouncesAndSweeps) {
  const int lit = Shoot("enemy_wave_50_58",
                        {{53, 240, -60, 0, 1, 0, 0},
                         {55, 120, -60, 1, 1, 0, 0},
                         {58, 400, -40, 0, 1, 0, 0},
                         {51, 360, -40, 0, 1, 0, 0}},
                        130);
  EXPECT_GT(lit, 2000);
}

TEST_F(EnemyPictures, LastFamilyRingsBeamAndDance) {
  std::vector<Member> wave;
  for (int m = 0; m < 8; ++m) wave.push_back({102, 240, -40, m % 2, 8, m, 0});
  wave.push_back({104, 120, -40, 0, 1, 0, 0});
  for (int m = 0; m < 5; ++m) wave.push_back({106, 240, -40, 0, 5, m, 0});
  const int lit = Shoot("enemy_wave_100_106", wave, 180);
  EXPECT_GT(lit, 2000);
}

}  // namespace
