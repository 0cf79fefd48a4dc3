// The title menu: its items, its choices, the demo after 600 idle frames, and EXIT.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

#include "front/title/title_screens.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/sound/sound.h"
#include "tests/front/menu_fixture.h"

namespace front_test {
namespace {

// Adds helpers for opening the title and picking an item to the shared menu fixture.
class TitleMenuTest : public MenuTest {
 protected:
  CL_TITLE_MAIN* OpenTitle() {
    auto title = std::make_unique<CL_TITLE_MAIN>();
    // Taken before the move, since the unique_ptr is empty once Open has it.
    CL_TITLE_MAIN* raw = title.get();
    Open(std::move(title));
    return raw;
  }
  // Moves the cursor down to item k from item 0 and chooses it.
  void Choose(int k) {
    for (int i = 0; i < k; ++i) Press(VB_DOWN);
    // A counter of 1 is a fresh press on this one frame.
    Step({{VB_SHOT, 1}});
  }
};

TEST_F(TitleMenuTest, SevenItemsInTheGroupsSharedSpritesFadeInTwoFramesApart) {
  const char* texts[] = {"GAME START", "PRACTICE",   "SCORE", "REPLAY",
                         "KEY CONFIG", "NAME ENTRY", "EXIT"};
  OpenTitle();
  CL_SEQUENCE_DATA0* group = g_sceneStack.CurrentGroup();
  ASSERT_NE(group, nullptr);
  // Item k starts its 14-frame fade 2k frames after item 0, so after 13 steps item 0 is one frame
  // short of full and item 6 has had one frame.
  Steps(13);
  const double speed = 255.0 / 14;
  for (int k = 0; k < CL_TITLE_MAIN::kItemCount; ++k) {
    SCOPED_TRACE(texts[k]);
    const CL_SEQUENCE_OBJECT* item = group->shared[k];
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->baseX, 320);
    // Items are stacked 36 px apart from y 200, so EXIT sits at 416.
    EXPECT_EQ(item->baseY, 200 + 36 * k);
    EXPECT_EQ(item->width, static_cast<int>(std::strlen(texts[k])) * g_bitmapFonts.cellWidth[1]);
    EXPECT_EQ(item->height, g_bitmapFonts.cellHeight[1]);
    EXPECT_EQ(item->blendMode, 2);
    // Frames of fade item k has had, clamped to 0..14: k 0 gives 13, so 13 * 255/14 ≈ 236.8, and k
    // 6 gives 1.
    const int shown = std::max(0, std::min(13 - 2 * k, 14));
    EXPECT_NEAR(item->alpha, shown * speed, 1e-9);
  }
  EXPECT_EQ(g_sceneStack.CurrentScene()->own[0], nullptr) << "nothing in the scene's own slots";
  Steps(14);
  // Item 6 now has 15 frames, clamped to 14, so it reads exactly 255.
  EXPECT_NEAR(group->shared[6]->alpha, 255, 1e-9) << "the last item is shown 26 frames after";
}

TEST_F(TitleMenuTest, EachItemOpensItsScreenWithTheChoiceSound) {
  struct Case {
    int item;
    const std::type_info& screen;
  };
  // GAME START and EXIT leave the title's group or the program, so they have their own tests.
  const Case cases[] = {{1, typeid(CL_TITLE_PRA)},
                        {2, typeid(CL_TITLE_SCORE)},
                        {3, typeid(CL_TITLE_REPLAY)},
                        {4, typeid(CL_TITLE_KEY)},
                        {5, typeid(CL_TITLE_NAME)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case starts from an empty stack so one sub-screen does not sit under the next.
    g_sceneStack.Clear();
    CL_TITLE_MAIN* title = OpenTitle();
    StepUntilReady();
    Choose(c.item);
    EXPECT_TRUE(Requested(SE_SELECT_ENTER));
    EXPECT_EQ(title->idleCounter, 1) << "a choice starts the idle count again";
    CL_SEQUENCE_DATA1* top = g_sceneStack.CurrentScene();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(typeid(*top), c.screen);
    EXPECT_EQ(g_sceneStack.sceneIndex, 1) << "over the title, in its group";
    EXPECT_EQ(top->fadeIn, 30);
    EXPECT_EQ(top->fadeOut, 30);
    EXPECT_EQ(StandInGame::made, 0);
  }
}

TEST_F(TitleMenuTest, GameStartOpensANormalGameInANewGroupAndTheTitleComesBack) {
  // Non-default values, so the test can see GAME START set each one back.
  g_gameMode = kGameModePlayback;
  g_startStage = 3;
  g_replaySlot = 7;
  OpenTitle();
  StepUntilReady();
  Step({{VB_SHOT, 1}});
  EXPECT_EQ(StandInGame::made, 1);
  EXPECT_EQ(g_startStage, 0);
  EXPECT_EQ(g_gameMode, kGameModeNormal);
  EXPECT_EQ(g_replaySlot, 0);
  EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 28);
  EXPECT_EQ(g_screenFade.holdEnd - g_screenFade.fadeInEnd, 3);
  EXPECT_EQ(g_screenFade.blocking, 0);

  // 28 fade-in frames plus 3 held frames.
  Steps(31);
  ASSERT_EQ(g_sceneStack.groupIndex, 1) << "the game's group, once the title has faded out";
  EXPECT_NE(dynamic_cast<StandInGame*>(g_sceneStack.CurrentScene()), nullptr);

  RequestCloseSceneGroup();  // the game ends
  // Bounded at 100 frames so a title that never returns fails instead of hanging.
  for (int i = 0; i < 100 && g_sceneStack.groupIndex != 0; ++i) Step();
  EXPECT_NE(Current<CL_TITLE_MAIN>(), nullptr);
  StepUntilReady();
  Steps(26);
  EXPECT_NEAR(g_sceneStack.CurrentGroup()->shared[6]->alpha, 255, 1e-9) << "items back";
}

TEST_F(TitleMenuTest, TheDemoStartsAfterSixHundredIdleFramesAndUpOrDownStartTheCountAgain) {
  struct Case {
    const char* what;
    int button, counter;  // at step 300; button -1: none
    int demoStep;
  };
  // Only up and down reset the count: a reset on step 300 moves the demo to 300 + 599 = 899, while
  // left and login leave it at 600.
  const Case cases[] = {
      {"untouched", -1, 0, 600},
      // The count restarts within step 300, which then counts as its first idle frame.
      {"down pressed", VB_DOWN, 1, 899},
      {"up held", VB_UP, 5, 899},
      {"down released", VB_DOWN, -1, 899},
      {"left pressed", VB_LEFT, 1, 600},
      {"login pressed", VB_LOGIN, 1, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_sceneStack.Clear();
    StandInGame::made = 0;
    OpenTitle();
    int step = 0;
    // The 1000-step bound ends a case whose demo never starts.
    while (StandInGame::made == 0 && step < 1000) {
      ++step;
      if (step == 300 && c.button >= 0) {
        Step({{c.button, c.counter}});
      } else {
        Step();
      }
    }
    EXPECT_EQ(step, c.demoStep);
    EXPECT_EQ(g_startStage, 0);
    EXPECT_EQ(g_gameMode, kGameModePlayback);
    EXPECT_EQ(g_replaySlot, kDemoReplaySlot);
    EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 28);
  }
}

TEST_F(TitleMenuTest, TheIdleCountStandsStillWhileASubScreenIsOpen) {
  CL_TITLE_MAIN* title = OpenTitle();
  StepUntilReady();
  Choose(2);  // the score list
  // Well past the 600 idle frames, yet the count stays where the choice left it.
  Steps(700);
  EXPECT_EQ(StandInGame::made, 0);
  EXPECT_EQ(title->idleCounter, 1);
}

TEST_F(TitleMenuTest, ExitFadesToBlackAndEndsTheProgramOnceTheTitleHasFadedOut) {
  OpenTitle();
  StepUntilReady();
  Choose(6);
  EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 28);
  // No time between the hold and the end, so the screen does not fade back from black.
  EXPECT_EQ(g_screenFade.end - g_screenFade.holdEnd, 0);
  int steps = 0;
  while (!g_sceneStack.Empty() && steps < 100) {
    Step();
    ++steps;
  }
  EXPECT_TRUE(g_sceneStack.Empty());
  EXPECT_EQ(steps, 30) << "31 ticks with the one that chose EXIT";
}

}  // namespace
}  // namespace front_test
