// The program's entry run headless on the null back end with the virtual clock: start-up, the loop
// and both of its ends; the overlay's draws; the movie slots' service.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "kit/base/clock.h"
#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/loop/boot_to_title.h"
#include "shell/loop/input.h"
#include "shell/loop/main_loop.h"
#include "shell/scenes/scene.h"
#include "shell/scenes/widgets.h"
#include "shell/sound/sound.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Closes its group, or the window, after a number of frames.
class TestScene : public CL_SEQUENCE_DATA1 {
 public:
  enum class Ending { CloseGroup, CloseWindow };
  TestScene(Ending ending, int frames, int* ticks)
      : ending_(ending), frames_(frames), ticks_(ticks) {}

  void Draw() override { ++*ticks_; }
  void Update() override {
    if (frameCounter + 1 != frames_) return;
    if (ending_ == Ending::CloseGroup) {
      RequestCloseSceneGroup();
    } else {
      kit::PostQuit();
    }
  }

 private:
  Ending ending_;
  int frames_;
  int* ticks_;
};

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::log::SetQuiet(true);
    kit::clock::Install(&clock_);
    kit::SetBackend(kit::Backend::Null);
    g_sceneStack.Clear();
    g_input = INPUT_STATE{};
    InitWidgetPools(g_widgetPools);
    g_widgetPools.enabled = g_widgetPools.modal = 0;
  }
  void TearDown() override {
    kit::SetNullDisplay(60, true);
    SetFirstSceneFactory(nullptr);
    g_sceneStack.Clear();
    kit::Shutdown();
    kit::clock::Install(nullptr);
    kit::log::SetQuiet(false);
  }

  void OpenWith(TestScene::Ending ending, int frames) {
    SetFirstSceneFactory(
        [this, ending, frames] { return std::make_unique<TestScene>(ending, frames, &ticks_); });
  }

  vxo::test::TempDir dir_{vxo::test::TempDir::kEnter};
  kit::clock::VirtualClock clock_;
  int ticks_ = 0;
};

TEST_F(MainLoopTest, RunsUntilTheLastGroupClosesAndEndsCleanly) {
  OpenWith(TestScene::Ending::CloseGroup, 40);
  const int passesBefore = g_movieSlots[0].frameCounter;

  ASSERT_EQ(WinMain(), 0);

  // The close is asked in the 40th tick, whose fade step already starts the cover's rise from -1
  // to 30: 31 ticks, the 40th among them.
  EXPECT_EQ(ticks_, 39 + 31);
  EXPECT_EQ(g_movieSlots[0].frameCounter - passesBefore, ticks_ + 1)
      << "one shell frame per step, and one more after the loop";
  EXPECT_EQ(g_sceneStack.groupIndex, -1);
  EXPECT_EQ(g_sceneStack.quit, 1);
  EXPECT_FALSE(kit::IsStarted());

  // A new "config.dat" with the defaults, and everything switched on.
  EXPECT_EQ(vxo::test::ReadFileBytes("config.dat"),
            (Bytes{1,    0, 0, 0, 0,    0, 0, 0, 0, 0,    0, 0, 1,    0,    0, 0,
                   1,    0, 0, 0, 1,    0, 0, 0, 0, 0,    0, 0, 0x10, 0,    0, 0,
                   0x20, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x40, 0, 0, 0,    0x10, 0, 0}));
  EXPECT_EQ(g_widgetPools.enabled, 1);
  EXPECT_EQ(g_widgetPools.modal, 0);
  for (std::uint8_t enabled : g_input.vbEnabled) EXPECT_EQ(enabled, 1);

  // Pacing mode 1 on a clock where frames take no time: 17 and 16 ms in turn, the first pass
  // unpaced.
  const int passes = ticks_ + 1;
  EXPECT_GE(clock_.TotalSleptUs(), (passes - 1) * 16000LL);
  EXPECT_LE(clock_.TotalSleptUs(), (passes - 1) * 17000LL);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopThroughThePump) {
  // Windowed at twice the size, unpaced.
  {
    CONFIG_DATA data;
    data.fullScreen = 0;
    data.windowSizeStep = 2;
    data.pacingMode = 7;
    const config_file::Bytes bytes = config_file::Encode(data);
    vxo::test::WriteFileBytes("config.dat", bytes);
  }
  OpenWith(TestScene::Ending::CloseWindow, 5);

  ASSERT_EQ(WinMain(), 0);

  EXPECT_EQ(ticks_, 5);
  EXPECT_EQ(g_input.config.windowSizeStep, 2);
  EXPECT_EQ(clock_.SleepCalls(), 0) << "mode 7 neither waits nor sleeps";
  EXPECT_EQ(g_sceneStack.groupIndex, 0) << "the open group is left for the exit to delete";
  EXPECT_FALSE(kit::IsStarted());
}

TEST_F(MainLoopTest, AMovieSlotIsEmptiedWhenItsLifetimeIsReachedAndEverySlotCounts) {
  ASSERT_EQ(kit::Start(), 0);
  g_input.config.pacingMode = 7;
  const int movie = kit::gfx::MakeDrawTarget(8, 8, false);
  ASSERT_NE(movie, -1);
  g_movieSlots[3] = MOVIE_SLOT{};
  g_movieSlots[3].image = movie;
  g_movieSlots[3].frameCounter = 4;
  g_movieSlots[3].lifetime = 5;
  g_movieSlots[4] = MOVIE_SLOT{};
  g_movieSlots[4].image = -1;
  g_movieSlots[4].frameCounter = -1;

  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(g_movieSlots[3].image, movie);
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_EQ(g_movieSlots[3].image, -1);
  EXPECT_EQ(g_movieSlots[3].frameCounter, 6);
  int width = 0, height = 0;
  EXPECT_EQ(kit::gfx::GetImageSize(movie, &width, &height), -1) << "the image is deleted";
  EXPECT_EQ(g_movieSlots[4].frameCounter, 1);
}

TEST_F(MainLoopTest, TheOverlayFadesInHoldsAndFadesOut) {
  ASSERT_EQ(kit::Start(), 0);
  kit::gfx::EnableDrawLog(true);

  struct Case {
    int fadeIn, hold, fadeOut;
    int counter;
    int alpha;  // -1: nothing drawn
  };
  const Case cases[] = {
      {60, 40, 0, 0, 0},
      {60, 40, 0, 1, 4},
      {60, 40, 0, 2, 8},
      {60, 40, 0, 3, 12},
      {60, 40, 0, 4, 17},
      {60, 40, 0, 5, 21},
      {60, 40, 0, 6, 25},
      {60, 40, 0, 7, 29},
      {60, 40, 0, 59, 250},
      {60, 40, 0, 60, 255},
      {60, 40, 0, 99, 255},
      {60, 40, 0, 100, -1},
      {60, 40, 0, 500, -1},
      // The first fade-out frames compute above 255 and are clamped.
      {10, 5, 4, 15, 255},
      {10, 5, 4, 16, 255},
      {10, 5, 4, 17, 191},
      {10, 5, 4, 18, 127},
      {10, 5, 4, 19, -1},
  };
  const std::uint32_t black = kit::gfx::PackColour(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.fadeIn << "/" << c.hold << "/" << c.fadeOut << " at " << c.counter);
    SCENE_OVERLAY overlay;
    SetSceneOverlay(overlay, c.fadeIn, black, c.hold, c.fadeOut);
    overlay.counter = c.counter;
    kit::gfx::ClearDrawLog();
    DrawSceneOverlay(overlay);
    const std::vector<kit::gfx::DrawRecord>& log = kit::gfx::DrawLog();
    if (c.alpha < 0) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].op, kit::gfx::DrawOp::Box);
    EXPECT_EQ(log[0].blendMode, kit::gfx::kBlendAlpha);
    EXPECT_EQ(log[0].blendParam, c.alpha);
    EXPECT_EQ(log[0].colour, black);
    EXPECT_EQ((std::vector<float>{log[0].x0, log[0].y0, log[0].x1, log[0].y1}),
              (std::vector<float>{0, 0, 640, 480}));
    int mode = -1, param = -1;
    kit::gfx::GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, kit::gfx::kBlendNone);
    EXPECT_EQ(param, 255);
  }

  SCENE_OVERLAY never;  // a fresh scene's overlay draws nothing
  kit::gfx::ClearDrawLog();
  DrawSceneOverlay(never);
  EXPECT_TRUE(kit::gfx::DrawLog().empty());
  kit::gfx::EnableDrawLog(false);
}

void WriteConfig(int fullScreen, int windowSizeStep, int pacingMode) {
  CONFIG_DATA data;
  data.fullScreen = static_cast<std::uint8_t>(fullScreen);
  data.windowSizeStep = windowSizeStep;
  data.pacingMode = pacingMode;
  vxo::test::WriteFileBytes("config.dat", config_file::Encode(data));
}

// What start-up hands the kit from "config.dat", read back from the kit after a short run.
TEST_F(MainLoopTest, StartSettingsFollowTheConfigurationFile) {
  struct Case {
    int fullScreen, step, mode;
    bool windowed;
    double scale;
    bool waitVBlank;
  } cases[] = {
      {1, 0, 1, false, 1.0, false},
      {0, 2, 0, true, 2.0, true},
      {0, 1, 2, true, 1.5, false},
      {1, 3, 7, false, 2.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fullScreen << " " << c.step << " " << c.mode);
    WriteConfig(c.fullScreen, c.step, c.mode);
    ticks_ = 0;
    OpenWith(TestScene::Ending::CloseWindow, 2);
    ASSERT_EQ(WinMain(), 0);
    const kit::StartSettings settings = kit::CurrentStartSettings();
    EXPECT_EQ(settings.windowed, c.windowed);
    EXPECT_EQ(settings.scale, c.scale);
    EXPECT_EQ(settings.waitVBlank, c.waitVBlank);
    EXPECT_FALSE(settings.showCursor);
    EXPECT_TRUE(settings.depthTest);
    EXPECT_TRUE(settings.depthWrite);
    g_sceneStack.Clear();
  }
}

// Pacing mode 0 relies on the vertical-blank wait only where it holds 60 Hz; on a 144 Hz display
// or when the swap interval failed the clock paces it (17 and 16 ms in turn, first pass unpaced).
TEST_F(MainLoopTest, VBlankPacingFallsBackToTheClockWhereTheWaitCannotHold60Hz) {
  struct Case {
    const char* display;
    int refreshHz;
    bool vblankTakes;
    bool clockPaces;
  } cases[] = {
      {"60 Hz, wait on", 60, true, false},
      {"144 Hz", 144, true, true},
      {"swap interval failed", 60, false, true},
      {"144 Hz and swap interval failed", 144, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    WriteConfig(0, 0, 0);
    kit::SetNullDisplay(c.refreshHz, c.vblankTakes);
    ticks_ = 0;
    clock_.ResetSleepCount();
    const std::int64_t sleptBefore = clock_.TotalSleptUs();
    OpenWith(TestScene::Ending::CloseWindow, 10);
    ASSERT_EQ(WinMain(), 0);
    EXPECT_EQ(kit::CurrentStartSettings().waitVBlank, true);
    const std::int64_t slept = clock_.TotalSleptUs() - sleptBefore;
    if (c.clockPaces) {
      // Ten passes reach the pacing (the pass after the close ends at the pump); on a clock where
      // frames take no time each sleeps 16 or 17 ms, the first perhaps not at all.
      EXPECT_GE(slept, 9 * 16000);
      EXPECT_LE(slept, 10 * 17000);
    } else {
      EXPECT_EQ(slept, 0);
      EXPECT_EQ(clock_.SleepCalls(), 0);
    }
    g_sceneStack.Clear();
  }
}

}  // namespace
