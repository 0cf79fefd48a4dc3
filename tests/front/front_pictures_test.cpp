// Pictures of every menu screen on the gl back end, into build/screens/front_*.png, with a look at
// what each must show: something drawn, and the green cursor box where there is a cursor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "front/ingame/ingame_menus.h"
#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/replay.h"
#include "shell/saved/score.h"
#include "tests/front/menu_fixture.h"
#include "tests/support/file_bytes.h"

namespace front_test {
namespace {

// This uses the menu fixture on the gl back end, so frames are really composed and the back buffer
// can be read back.
class FrontPictures : public MenuTest {
 protected:
  FrontPictures() : MenuTest(kit::Backend::Gl) {}

  // Steps and composes frames as the main loop does; the last frame shown is an odd one of the
  // top scene (its cursor box lit) when lit is set.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      // Composing after each step matches the main loop, so the back buffer holds the frame just
      // stepped.
      ComposeFrame();
    }
  }
  void RunToLitFrame() {
    Run(1);
    CL_SEQUENCE_DATA1* top = g_sceneStack.CurrentScene();
    // An odd counter means the composed frame was drawn with an even frame number, so one more
    // frame is composed with the cursor box lit.
    if (top != nullptr && top->frameCounter % 2 == 1) Run(1);  // Update drew with frame - 1
  }
  void Capture(const char* name, bool cursor) {
    const char* dir = std::getenv("VXO_SCREENS_DIR");
    // The pictures need VXO_SCREENS_DIR; without it the capture stops here.
    ASSERT_NE(dir, nullptr);
    std::filesystem::create_directories(dir);
    const std::string path = (std::filesystem::path(dir) / name).string() + ".png";
    EXPECT_EQ(kit::gfx::CaptureBackBuffer(path.c_str()), 0);
    const std::vector<std::uint8_t> pixels = kit::gfx::ReadBackBufferPixels();
    // The back buffer is 640 by 480 with 4 bytes per pixel, read as red, green, blue, then a
    // fourth byte.
    ASSERT_EQ(pixels.size(), 640u * 480u * 4u);
    int lit = 0, green = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      // A pixel counts as lit when any channel is above 40; over 500 lit pixels means something
      // was drawn.
      if (pixels[i] > 40 || pixels[i + 1] > 40 || pixels[i + 2] > 40) ++lit;
      // A pixel counts as green when green is above 150 and red and blue are under 60; the cursor
      // check wants over 100 of them.
      if (pixels[i + 1] > 150 && pixels[i] < 60 && pixels[i + 2] < 60) ++green;
    }
    EXPECT_GT(lit, 500) << name << " shows something";
    if (cursor) {
      EXPECT_GT(green, 100) << name << " shows its cursor box";
    }
  }
  void OverBase(std::unique_ptr<CL_SEQUENCE_DATA1> screen, int fadeIn, int fadeOut) {
    // An empty base scene goes first so that screens pushed over it (new group 0) have a scene
    // below them, as in play.
    Open(std::make_unique<CL_SEQUENCE_DATA1>(), 0, 0);
    ChangeScene(std::move(screen), fadeIn, fadeOut, 0);
  }
  static void WriteReplay(int slot, int stage, int score, const char* name) {
    REPLAY_DATA record;
    SCORE_ENTRY header;
    header.stage = stage;
    header.score = score;
    score_record::SetText(header.name, name);
    std::filesystem::create_directories("replay");
    // The header carries the stage, score and name; the record is left default.
    vxo::test::WriteFileBytes(ReplayFilePath(slot), replay_record::Encode(header, record));
  }
  // A picture of a game standing in for the real one, for the menus that show it behind them.
  static void PaintSnapshot() {
    kit::gfx::SelectDrawTarget(g_snapshotScreen);
    for (int i = 0; i < 12; ++i) {
      kit::gfx::DrawBox(i * 40, 0, i * 40 + 20, 480, kit::gfx::PackColour(40 + 15 * i, 90, 160),
                        true);
    }
    // The work screen is selected again so that later drawing does not go into the snapshot.
    kit::gfx::SelectDrawTarget(g_workScreen);
  }
};

TEST_F(FrontPictures, TitleScreens) {
  Open(std::make_unique<CL_TITLE_MAIN>());
  // Forty frames let the title's fade-in finish before the picture.
  Run(40);
  RunToLitFrame();
  Capture("front_title", true);

  g_scoreTable.player.stage = 1;
  struct Screen {
    const char* name;
    std::function<std::unique_ptr<CL_SEQUENCE_DATA1>()> make;
    bool cursor;
  };
  WriteReplay(0, -1, 4200, "FIRST");
  WriteReplay(3, 3, 987654, "CLEARED");
  g_scoreTable.top[0].score = 123456;
  score_record::SetText(g_scoreTable.top[0].name, "ACE");
  // The configuration is loaded into g_input before the screens below are built.
  LoadConfigFile(g_input);
  const Screen screens[] = {
      {"front_practice", [] { return std::make_unique<CL_TITLE_PRA>(); }, true},
      {"front_score", [] { return std::make_unique<CL_TITLE_SCORE>(); }, false},
      {"front_replay_list", [] { return std::make_unique<CL_TITLE_REPLAY>(); }, true},
      {"front_key_config", [] { return std::make_unique<CL_TITLE_KEY>(); }, true},
      {"front_name_entry", [] { return std::make_unique<CL_TITLE_NAME>(); }, true},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    g_sceneStack.Clear();
    Open(std::make_unique<CL_TITLE_MAIN>());
    Run(35);
    // Each screen is pushed into the title's group after 35 frames; 45 more frames cover its
    // 30-frame fade-in.
    ChangeScene(s.make(), 30, 30, 0);
    Run(45);
    RunToLitFrame();
    Capture(s.name, s.cursor);
  }

  // The stage choice over the replay list, its cursor on the cleared game's slot.
  g_sceneStack.Clear();
  OverBase(std::make_unique<CL_TITLE_REPLAY>(), 30, 30);
  Run(35);
  // Three presses move the cursor to slot 3, where the cleared game's replay was written, and SHOT
  // opens the stage choice.
  for (int i = 0; i < 3; ++i) Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  Run(4);
  RunToLitFrame();
  Capture("front_replay_stages", true);
}

TEST_F(FrontPictures, InGameMenus) {
  game_.continuesUsed = 1;
  game_.stageIndex = 4;
  struct Screen {
    const char* name;
    std::function<std::unique_ptr<CL_SEQUENCE_DATA1>()> make;
    int fadeIn, fadeOut, frames;
    bool cursor;
  };
  WriteReplay(2, 1, 5555, "OLD");
  const Screen screens[] = {
      {"front_pause", [] { return std::make_unique<CL_MENU_STOP>(); }, 0, 1, 3, true},
      {"front_continue", [] { return std::make_unique<CL_MENU_CONT>(); }, 0, 0, 3, true},
      {"front_key_config_over_game", [] { return std::make_unique<CL_TITLE_KEY>(); }, 30, 0, 40,
       true},
      {"front_game_over", [] { return std::make_unique<CL_MENU_GAMEOVER>(); }, 120, 120, 110,
       false},
      {"front_game_clear", [] { return std::make_unique<CL_MENU_GAMECLEAR>(); }, 120, 120, 131,
       false},
      {"front_save_replay", [] { return std::make_unique<CL_MENU_REPLAY>(); }, 30, 1, 33, true},
      {"front_replay_save", [] { return std::make_unique<CL_MENU_REPLAYSAVE>(); }, 1, 1, 3, true},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    g_sceneStack.Clear();
    // The final fade is reset, and the snapshot repainted, for each screen so nothing carries over
    // from the previous one.
    g_finalFade = FINAL_FADE{};
    PaintSnapshot();
    OverBase(s.make(), s.fadeIn, s.fadeOut);
    // Each screen's frame count is set for its own fades; screens without a cursor are captured as
    // they stand.
    Run(s.frames);
    if (s.cursor) RunToLitFrame();
    Capture(s.name, s.cursor);
  }
}

}  // namespace
}  // namespace front_test
