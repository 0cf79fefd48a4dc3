// Pictures of stage 1's boss on the gl back end, for people to look at: the warning with its red
// flash, the fight with the boss's gauges, and the result screen's verdict with its extra lives.
// The game screen runs as the scene stack would run it (its tick, then the shell's composition);
// the timer is moved on to the boss, and the ship is kept out of harm's way. Written to
// build/screens/game_boss_*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "game/screen/game.h"
#include "kit/base/clock.h"
#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/tables/csv_table.h"
#include "shell/tables/resources.h"

namespace game_test {
namespace {

struct Pixel {
  int r, g, b;
};

class BossPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kit::log::SetQuiet(true);
    kit::clock::Install(&clock_);
    kit::SetBackend(kit::Backend::Gl);
    ASSERT_EQ(kit::Start(), 0);
    archive::SetArchiveExtension(archive::kGameArchiveExtension);
    archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
    InitScreenKit();
    LoadResources();
  }
  static void TearDownTestSuite() {
    kit::Shutdown();
    kit::clock::Install(nullptr);
    kit::log::SetQuiet(false);
  }

  // One main-loop pass: the game scene's tick, then the composition onto the back buffer.
  void Frame() {
    CL_PLAYER& player = game_->world.player;
    player.noCollision = 1;
    player.hitPoints = 9;
    game_->Tick();
    ComposeFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Capture(const char* name) {
    const char* dir = std::getenv("VXO_SCREENS_DIR");
    ASSERT_NE(dir, nullptr);
    std::filesystem::create_directories(dir);
    const std::string path = (std::filesystem::path(dir) / name).string() + ".png";
    EXPECT_EQ(kit::gfx::CaptureBackBuffer(path.c_str()), 0);
    pixels_ = kit::gfx::ReadBackBufferPixels();
    ASSERT_EQ(pixels_.size(), 640u * 480u * 4u);
  }
  Pixel At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // Mean of the channels over a rectangle.
  Pixel Mean(int x0, int y0, int x1, int y1) const {
    long long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Pixel p = At(x, y);
        r += p.r;
        g += p.g;
        b += p.b;
        ++n;
      }
    }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }

  static kit::clock::VirtualClock clock_;
  std::unique_ptr<CL_GAME> game_;
  std::vector<std::uint8_t> pixels_;
};

kit::clock::VirtualClock BossPictures::clock_;

TEST_F(BossPictures, TheWarningTheFightAndTheResult) {
  g_startStage = 0;
  g_gameMode = kGameModeNormal;
  g_replaySlot = 0;
  game_ = std::make_unique<CL_GAME>();
  game_->active = 1;
  game_->Init();
  Frame();  // the stage starts
  const int bossFrame = g_loadStage.Header().bossFrame;
  // Past the banner; the ship flies in while the timer closes on the boss.
  game_->frameCounter = 240;
  game_->world.stageTimer = bossFrame - 230;
  Frames(100);  // B - 130: the second red flash at its height, the warning picture showing
  ASSERT_EQ(game_->world.stageTimer, bossFrame - 130);
  Capture("game_boss_warning");
  const Pixel field = Mean(0, 0, 480, 480);
  EXPECT_GT(field.r, field.g + 20) << "the field is flushed red";

  Frames(130 + 240 + 60);  // the boss has entered and fights for a second
  const CL_BOSS& boss = game_->world.boss;
  ASSERT_EQ(boss.active, 1);
  ASSERT_EQ(boss.kind, kMainBoss);
  game_->world.boss.hitPoints = boss.hitPointsMax * 0.6;
  Frame();
  Capture("game_boss_fight");
  // The hit-point gauge (reddish) runs from x 55 over 60 % of 415 pixels; the time gauge is white.
  const Pixel hp = Mean(60, 9, 290, 13);
  const Pixel past = Mean(320, 9, 460, 13);
  EXPECT_GT(hp.r, past.r + 60) << "the hit-point gauge";
  EXPECT_GT(hp.r, hp.g + 40);
  const Pixel time = Mean(60, 25, 400, 29);
  EXPECT_GT(time.g, 150) << "the time gauge";
  const Pixel panel = Mean(480, 0, 640, 480);
  EXPECT_GT(panel.r + panel.g + panel.b, 30) << "the panel";

  // The boss goes; the result follows 120 frames on. A stage of 75 % and 92.5 %, with its bonus and
  // items; the result's steps are moved on to the verdict.
  CL_PLAYER& player = game_->world.player;
  player.realDestroyed = 30;
  player.realEnded = 40;
  player.virtualDestroyed = 37;
  player.virtualEnded = 40;
  player.timeBonus = 1350;
  player.item = 420;
  game_->world.boss.active = 0;
  game_->world.stageTimer = bossFrame + 100;
  for (int i = 0; i < 100 && game_->resultRunning == 0; ++i) Frame();
  ASSERT_EQ(game_->resultRunning, 1);
  game_->resultStep = 6;
  game_->resultFrame = 60;
  Frame();
  ASSERT_EQ(game_->resultStep, 7);
  EXPECT_EQ(game_->missionComplete, 1);
  Frames(30);
  Capture("game_boss_result");
  // The verdict line is lit over the dimmed field.
  const Pixel verdict = Mean(150, 345, 490, 380);
  const Pixel gap = Mean(150, 300, 490, 340);
  EXPECT_GT(verdict.r + verdict.g + verdict.b, gap.r + gap.g + gap.b);
  game_.reset();
}

}  // namespace
}  // namespace game_test
