/*
 * Prepares each background test and undoes it afterwards: SetUp installs the virtual clock, starts
 * the kit, clears the draw log and shared game state, seeds the game generator with 1234 and links
 * the fake game. TearDown unlinks the game before shutting the kit down. Make, RunFrames and
 * TakeDrawLog build, step and read a background between the two.
 */
#include "tests/back/back_fixture.h"

#include "kit/base/random.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/sound/sound.h"

namespace back_test {

void BackTest::SetUp() {
  kit::clock::Install(&clock_);
  kit::SetBackend(backend_);
  ASSERT_EQ(kit::Start(), 0);
  kit::gfx::EnableDrawLog(true);
  kit::gfx::ClearDrawLog();
  g_input.config = CONFIG_DATA{};
  g_screenFade = SCREEN_FADE{};
  ResetBgmState();
  ResetSeTable();
  kit::rng::SeedGame(1234);
  SetBackGameLink(&game_);
}

void BackTest::TearDown() {
  SetBackGameLink(nullptr);
  g_input.config = CONFIG_DATA{};
  kit::gfx::EnableDrawLog(false);
  kit::Shutdown();
  kit::clock::Install(nullptr);
}

std::unique_ptr<CL_BACK> BackTest::Make(int stage, int quality) {
  // Quality is set before CreateBackground because creation picks the class by it.
  g_input.config.graphicsQuality = quality;
  std::unique_ptr<CL_BACK> back(CreateBackground(stage));
  if (back) back->Init();
  return back;
}

void BackTest::RunFrames(CL_BACK& back, int n, bool advanceTimer) {
  for (int i = 0; i < n; ++i) {
    back.Run();
    if (advanceTimer) ++game_.timer;
  }
}

std::vector<kit::gfx::DrawRecord> BackTest::TakeDrawLog() {
  std::vector<kit::gfx::DrawRecord> log = kit::gfx::DrawLog();
  kit::gfx::ClearDrawLog();
  return log;
}

}  // namespace back_test
