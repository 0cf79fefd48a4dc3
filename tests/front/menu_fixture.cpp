#include "tests/front/menu_fixture.h"

#include "front/front_scenes.h"
#include "kit/base/log.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/score.h"
#include "shell/scenes/scene_opening.h"
#include "shell/sound/sound.h"

namespace front_test {

// Counts calls to the Game factory and is zeroed again in every SetUp.
int StandInGame::made = 0;

std::vector<Glyph> Glyphs(const std::vector<kit::gfx::DrawRecord>& log) {
  std::vector<Glyph> glyphs;
  for (const kit::gfx::DrawRecord& r : log) {
    if (r.op != kit::gfx::DrawOp::Region) continue;
    for (int font = 0; font < kBitmapFontCount; ++font) {
      if (r.image != g_bitmapFonts.image[font]) continue;
      // The source x divided by the font's cell width gives the character's index in the font's
      // character table. Regions from any other image are skipped, and the break stops at the
      // first font that matches.
      const int cell = r.srcX / g_bitmapFonts.cellWidth[font];
      glyphs.push_back({font, r.target, static_cast<int>(r.x0), static_cast<int>(r.y0),
                        g_bitmapFonts.chars[cell], r.blendMode, r.blendParam});
      break;
    }
  }
  return glyphs;
}

void MenuTest::SetUp() {
  ScreenKitTest::SetUp();
  kit::log::SetQuiet(true);
  g_sceneStack.Clear();
  g_input = INPUT_STATE{};
  InitScoreTable();
  ResetSeTable();
  ResetBgmState();
  g_startStage = 0;
  g_gameMode = kGameModeNormal;
  g_replaySlot = 0;
  ClearSceneFactories();
  RegisterFrontScenes();
  StandInGame::made = 0;
  // The Game kind is registered after the front's scenes and returns a StandInGame, counting each
  // one it makes.
  RegisterSceneFactory(SceneKind::Game, [] {
    ++StandInGame::made;
    return std::make_unique<StandInGame>();
  });
  // The menus reach the fake game's fields through this link, which TearDown removes with nullopt
  // before clearing the stack.
  InstallGameLink(game_.Link());
}

void MenuTest::TearDown() {
  InstallGameLink(std::nullopt);
  g_sceneStack.Clear();
  ClearSceneFactories();
  kit::log::SetQuiet(false);
  ScreenKitTest::TearDown();
}

void MenuTest::Open(std::unique_ptr<CL_SEQUENCE_DATA1> scene, int fadeIn, int fadeOut) {
  ChangeScene(std::move(scene), fadeIn, fadeOut, 1);
}

void MenuTest::Step(std::initializer_list<std::pair<int, int>> counters) {
  // Every counter is zeroed first, so only the listed buttons have a value this step.
  g_input.vb.fill(0);
  for (auto [button, value] : counters) g_input.vb[button] = value;
  // Requests are cleared before stepping, so a request seen afterwards was made during this step.
  for (SE_SLOT& slot : g_seTable) slot.request = 0;
  StepSceneStack();
}

void MenuTest::Steps(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void MenuTest::Press(int button) {
  Step({{button, 1}});
  // Counter 1 is the first frame of a press and -1 its release, so a move happens only on the
  // first of the two steps.
  Step({{button, -1}});
}

void MenuTest::StepUntilReady() {
  // The wait is capped at 400 steps, and a scene that never becomes ready gives a failure without
  // stopping the test.
  for (int i = 0; i < 400; ++i) {
    CL_SEQUENCE_DATA1* scene = g_sceneStack.CurrentScene();
    if (scene != nullptr && scene->ready == 1) return;
    Step();
  }
  ADD_FAILURE() << "the current scene never became ready";
}

bool MenuTest::Requested(int sound) {
  // A request of 1 means the sound was asked for during the last step, since Step cleared all
  // requests first.
  return g_seTable[sound].request == 1;
}

}  // namespace front_test
