// Pictures of every stage's background and the title's on the gl back end, with the game's own
// data set, at fixed frames: kept in the screens folder and compared with golden pictures
// (tests/golden/back_<scene>.png). Skipped until the data set is in the run folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/settings.h"
#include "game/back/back_stage3.h"
#include "kit/base/random.h"
#include "shell/drawing/screen.h"
#include "shell/tables/resources.h"
#include "tests/back/back_fixture.h"
#include "tests/support/golden_picture.h"

namespace back_test {
namespace {

class BackPictures : public BackTest {
 protected:
  BackPictures() : BackTest(kit::Backend::Gl) {}
  void SetUp() override {
    const char* run = std::getenv("VXO_RUN_DIR");
    if (run == nullptr || !std::filesystem::exists(std::filesystem::path(run) / "data.dat")) {
      GTEST_SKIP() << "no generated data set in VXO_RUN_DIR";
    }
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(run);
    archive::ApplyGameArchiveSettings();
    BackTest::SetUp();
    InitScreenKit();
    LoadResources();
  }
  void TearDown() override {
    if (previous_.empty()) return;
    BackTest::TearDown();
    std::filesystem::current_path(previous_);
  }

  // Runs the background for frames frames into a black work screen and checks the picture.
  // minLit: of the 120 x 120 samples of the play field, how many at least show something.
  void Picture(const std::string& name, CL_BACK& back, int frames, int minLit) {
    for (int i = 0; i < frames; ++i) {
      kit::gfx::SelectDrawTarget(g_workScreen);
      kit::gfx::ClearDrawTarget();
      back.Run();
    }
    const std::vector<std::uint8_t> pixels = kit::gfx::ReadImagePixels(g_workScreen);
    ASSERT_EQ(pixels.size(), 640u * 480u * 4u);
    const std::string scene = "back_" + name;
    if (const char* dir = std::getenv("VXO_SCREENS_DIR")) {
      std::filesystem::create_directories(dir);
      kit::gfx::CaptureImage(g_workScreen, (std::filesystem::path(dir) / (scene + ".png")).c_str());
    }
    // Something is drawn over the play field (the night city of stage 0 is dark).
    int lit = 0;
    for (int y = 0; y < 480; y += 4)
      for (int x = 0; x < 480; x += 4) {
        const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 4;
        lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 24;
      }
    EXPECT_GE(lit, minLit) << scene;
    EXPECT_TRUE(vxo::test::MatchesGolden(scene, pixels, 640, 480));
  }
  std::unique_ptr<CL_BACK> Seeded(int stage, int quality = 0) {
    kit::rng::SeedGame(5489);
    return Make(stage, quality);
  }
  std::filesystem::path previous_;
};

TEST_F(BackPictures, Title) {
  std::unique_ptr<CL_BACK> back = Seeded(-1);
  back->fixedLayer = 1;
  back->shownLayer = 1;
  Picture("title", *back, 60, 4000);
}

TEST_F(BackPictures, EachStageInBothLayers) {
  struct Case {
    const char* name;
    int stage, quality, layer, frames, minLit;
  } cases[] = {
      {"stage0_real", 0, 0, 0, 90, 100},     {"stage0_virtual", 0, 0, 1, 90, 3000},
      {"stage0_reduced", 0, 1, 0, 90, 1000}, {"stage1_real", 1, 0, 0, 90, 5000},
      {"stage1_virtual", 1, 0, 1, 90, 5000}, {"stage1_reduced", 1, 1, 0, 90, 5000},
      {"stage2_real", 2, 0, 0, 90, 5000},    {"stage2_virtual", 2, 0, 1, 90, 5000},
      {"stage3_tube", 3, 0, 0, 90, 5000},    {"stage3_tube_virtual", 3, 0, 1, 90, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.layer = c.layer;
    game_.timer = 0;
    std::unique_ptr<CL_BACK> back = Seeded(c.stage, c.quality);
    Picture(c.name, *back, c.frames, c.minLit);
  }
}

TEST_F(BackPictures, StageThreeAfterTheUnfolding) {
  std::unique_ptr<CL_BACK> back = Seeded(3);
  game_.timer = CL_BACK3::kUnfoldFrame;
  // Unfolding, settling and the diamonds sliding in: 260 + 180 + 200 frames, then a little more.
  Picture("stage3_floor", *back, 700, 5000);
  EXPECT_EQ(dynamic_cast<CL_BACK3&>(*back).state, CL_BACK3::kHold);
}

TEST_F(BackPictures, StageTwoSplitOpen) {
  std::unique_ptr<CL_BACK> back = Seeded(2);
  RunFrames(*back, 100);
  game_.timer = game_.bossFrame;
  // The field has opened under the camera: only the right half's inner edge is in view.
  Picture("stage2_split", *back, 120, 0);
}

}  // namespace
}  // namespace back_test
