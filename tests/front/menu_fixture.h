#pragma once
// The menus on the null back end: the drawing kit from stand-in images, an empty scene stack, the
// front's scenes registered with a stand-in game, and frames stepped with chosen button counters.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "front/ingame/game_link.h"
#include "shell/codec/replay_record.h"
#include "shell/scenes/scene.h"
#include "tests/drawing/screen_kit_fixture.h"

namespace front_test {

// Stands in for the game screen: counts how often one was made and with which game mode.
class StandInGame : public CL_SEQUENCE_DATA1 {
 public:
  static int made;
};

// The game a menu stands over: what GameLink points at.
struct FakeGame {
  int stageIndex = 0;
  REPLAY_DATA replay;
  int score = 0;
  double lives = 0;
  int continuesUsed = 0;
  GameLink Link() { return GameLink{&stageIndex, &replay, &score, &lives, &continuesUsed}; }
};

// A character of bitmap text as it was drawn: its font, the draw target, the cell's top-left corner
// and the blend parameter in force.
struct Glyph {
  int font;
  int target;
  int x, y;
  char c;
  int blendMode, blendParam;
};
// The bitmap-font glyphs among these draws, in drawing order.
std::vector<Glyph> Glyphs(const std::vector<kit::gfx::DrawRecord>& log);

class MenuTest : public drawing_test::ScreenKitTest {
 protected:
  explicit MenuTest(kit::Backend backend = kit::Backend::Null) : ScreenKitTest(backend) {}
  void SetUp() override;
  void TearDown() override;

  // Opens a scene as the first one of an empty stack (fades of 30), as the title is opened.
  void Open(std::unique_ptr<CL_SEQUENCE_DATA1> scene, int fadeIn = 30, int fadeOut = 30);
  // One step of the scene stack with these virtual-button counters (all others 0). Sound
  // requests are cleared before it, so afterwards they are the step's own.
  void Step(std::initializer_list<std::pair<int, int>> counters = {});
  void Steps(int n);
  // A press: one step with the button's counter 1, then one with -1.
  void Press(int button);
  // Steps until the current scene is ready (at most 400 steps).
  void StepUntilReady();
  static bool Requested(int sound);

  template <typename Scene>
  Scene* Current() {
    return dynamic_cast<Scene*>(g_sceneStack.CurrentScene());
  }

  FakeGame game_;
};

}  // namespace front_test
