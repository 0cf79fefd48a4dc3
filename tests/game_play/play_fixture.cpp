/*
 * Prepares play tests. Once per suite, it starts the kit on the null back end under a virtual
 * clock, sets the archive extension and key, and loads screen and resources. Before each test, it
 * clears input but keeps the config, reloads the stage table, seeds both random generators and
 * builds a fresh world. Frame runs the world and then its items; FrameWith steps the button
 * counters first.
 */
#include "tests/game_play/play_fixture.h"

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/base/log.h"
#include "kit/base/random.h"
#include "kit/system.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/tables/csv_table.h"
#include "shell/tables/resources.h"
#include "tests/support/temp_dir.h"

#include <fstream>

namespace game_test {

kit::clock::VirtualClock PlayTest::clock_;

void PlayTest::SetUpTestSuite() {
  kit::log::SetQuiet(true);
  kit::clock::Install(&clock_);
  kit::SetBackend(kit::Backend::Null);
  ASSERT_EQ(kit::Start(), 0);
  archive::SetArchiveExtension(archive::kGameArchiveExtension);
  archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
  InitScreenKit();
  LoadResources();
}

void PlayTest::TearDownTestSuite() {
  kit::Shutdown();
  kit::clock::Install(nullptr);
  kit::log::SetQuiet(false);
}

void PlayTest::SetUp() {
  // Only the config survives the input reset, and dimOtherLayer is then forced to 0.
  const CONFIG_DATA config = g_input.config;
  g_input = INPUT_STATE{};
  g_input.config = config;
  g_input.config.dimOtherLayer = 0;
  LoadStageTable("");
  kit::rng::SeedGame(1234);
  kit::rng::SeedStd(0);
  world_ = std::make_unique<OBJECT_WORLD>();
  world_->Reset();
  world_->ClearAll();
  g_volleyCount = 0;
}

void PlayTest::LoadStageTable(const std::string& rows) {
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  // The fixed first row always comes before the caller's rows.
  std::ofstream("stage.csv") << "99999,0,99999,0,0,0\n" << rows;
  g_loadStage.Clear();
  ASSERT_TRUE(g_loadStage.Read("stage.csv", 6, 12));
  g_loadStage.Load();
  g_loadStage.rowCursor = 0;
  // SetUp calls this while world_ is null (TearDown reset it), so validation runs only on reloads
  // within a test.
  if (world_ != nullptr) world_->ValidateStageRows();
}

void PlayTest::TearDown() {
  world_.reset();
}

void PlayTest::Frame() {
  world_->Run();
  world_->RunItems();
}

void PlayTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void PlayTest::FrameWith(std::initializer_list<int> held) {
  for (int b = 0; b < kVirtualButtons; ++b) {
    bool down = false;
    // A button counts as down if it appears anywhere in held; duplicates change nothing.
    for (const int h : held) down = down || h == b;
    StepButtonCounter(g_input.vb[static_cast<std::size_t>(b)], down);
  }
  Frame();
}

void PlayTest::Hold(int button, int frames) {
  // This writes the counter directly, so the next FrameWith steps on from this value.
  g_input.vb[static_cast<std::size_t>(button)] = frames;
}

}  // namespace game_test
