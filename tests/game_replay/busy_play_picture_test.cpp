// A busy moment of play on the gl back end, for people to look at: the ship and its volley
// mid-stage, bullets of every type in both layers (the other one dimmed), a straight beam and
// bent lasers, items and explosions. Written to the build's screens/ folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "tests/game_replay/busy_field.h"
#include "tests/support/png_file.h"

namespace replay_check {
namespace {

namespace fs = std::filesystem;

fs::path ScreensDir() {
  const char* dir = std::getenv("VXO_SCREENS_DIR");
  fs::path path =
      dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::temp_directory_path() / "vxo_screens";
  fs::create_directories(path);
  return path;
}

// Shooting and weaving left and right; the layer switched once, so the ship flies in VIRTUAL.
HeldButtons Pad(int n) {
  HeldButtons held = Button(VB_SHOT);
  held |= (n / 50) % 2 == 0 ? Button(VB_LEFT) : Button(VB_RIGHT);
  if (n == 260) held |= Button(VB_LOGIN);
  return held;
}

TEST(BusyPlayPicture, ABusyMomentOfPlay) {
  HeadlessGame run(VXO_DEFAULT_RUN_DIR, kit::Backend::Gl);
  if (!run.HasData()) GTEST_SKIP() << "no generated data set in the run folder";
  ASSERT_TRUE(run.Start({0, kGameModeNormal, 0}));
  // Into the stage; where its music starts the timer is moved on to the rows of frame 720, which
  // bring enemies into the field in both layers (llvmpipe is slow: the frames between are
  // skipped).
  while (run.Step(Pad(run.GameUpdates() + 1))) {
    if (run.Game() != nullptr && run.Game()->world.stageTimer >= 0) break;
  }
  CL_GAME* game = run.Game();
  ASSERT_NE(game, nullptr);
  game->world.stageTimer = 665;
  // The ship has flown in and stopped blinking by the picture.
  for (int frame = 0; frame < 100; ++frame) ASSERT_TRUE(run.Step(Pad(run.GameUpdates() + 1)));
  g_input.config.dimOtherLayer = 1;
  for (int frame = 0; frame < 40; ++frame) {
    FillField(game->world, BusyField{260, 40, 400, true}, frame);
    game->world.player.noCollision = 1;  // the ship stays in the picture
    ASSERT_TRUE(run.Step(Pad(run.GameUpdates() + 1)));
  }
  EXPECT_EQ(game->world.player.layer, 1) << "the ship flies in VIRTUAL; REAL is the dimmed layer";
  EXPECT_EQ(game->world.player.state, kPlayerPlaying);
  const fs::path path = ScreensDir() / "game_busy_play.png";
  ASSERT_EQ(kit::gfx::CaptureImage(g_workScreen, path.string().c_str()), 0);

  const auto picture = vxo::test::ReadPng(path);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 640);
  ASSERT_EQ(picture->height, 480);
  int lit = 0;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 480; ++x) {
      const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(y) * 640 + x) * 4];
      if (p[0] + p[1] + p[2] > 60) ++lit;
      colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  EXPECT_GT(lit, 480 * 480 / 10) << "the field is busy";
  EXPECT_GT(colours.size(), 500u);
}

}  // namespace
}  // namespace replay_check
