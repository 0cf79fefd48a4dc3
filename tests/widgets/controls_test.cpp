// The dispatch of the pools, push buttons, check boxes and radio buttons, driven by the scripted
// mouse through real shell frames.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "tests/widgets/widget_fixture.h"

namespace {

using widget_test::DrewFrameBox;
using widget_test::DrewImageAt;
using widget_test::DrewTransparentImageAt;
using widget_test::kLeftButton;

// A plain WidgetTest, so each test starts from the fixture's pools.
class Dispatch : public widget_test::WidgetTest {};

TEST_F(Dispatch, AllHiddenRunsNothingAndAWidgetRunsFromItsSecondVisibleFrameToOneAfterHiding) {
  TakeDrawLog();
  // Dispatching directly, without a shell frame, shows that hidden widgets draw nothing.
  DispatchWidgets(pools_);
  EXPECT_TRUE(TakeDrawLog().empty()) << "with every widget hidden nothing runs";

  CL_INPUT_BUTTON& button = pools_.buttons[6];
  button.x = 100;
  button.y = 100;
  button.width = 80;
  button.height = 24;
  button.visible = 1;
  Frame(120, 110);  // visible, not yet run
  EXPECT_EQ(button.state, kButtonIdle);
  // ShownCounter counts the frames spent visible. On the first one the button is not yet run, so
  // it stays idle even with the mouse over it.
  EXPECT_EQ(button.shownCounter, 1);
  Frame(120, 110);
  EXPECT_EQ(button.state, kButtonHover);
  EXPECT_EQ(button.shownCounter, 2);

  button.visible = 0;
  Frame(0, 0);  // run a last time: the mouse has left
  EXPECT_EQ(button.state, kButtonIdle);
  // Hiding resets the counter to 0. The last run sees the mouse at (0, 0), so the button falls
  // back to idle.
  EXPECT_EQ(button.shownCounter, 0);
  TakeDrawLog();
  Frame(120, 110);
  // The mouse is over the button again, but a hidden button that has already had its last run is
  // not run.
  EXPECT_EQ(button.state, kButtonIdle) << "hidden and run once more: no longer run";
  EXPECT_FALSE(
      DrewFrameBox(TakeDrawLog(), 2, 100, 100, 80, 24, kit::gfx::PackColour(220, 220, 220)));

  // Shown for a single frame it never ran, yet hiding it still runs it once.
  button.visible = 1;
  Frame(120, 110);
  // After a single visible frame the counter is 1 and the button was not run. The hidden frame
  // that follows runs it with the mouse inside, which gives hover.
  EXPECT_EQ(button.state, kButtonIdle);
  button.visible = 0;
  Frame(120, 110);
  EXPECT_EQ(button.state, kButtonHover);

  // A widget shown for ever stops counting at the top of the range and still runs.
  button.visible = 1;
  button.shownCounter = INT_MAX;
  // With the counter already at INT_MAX the frame must not wrap it. The button still runs and sees
  // the mouse away.
  Frame(0, 0);
  EXPECT_EQ(button.shownCounter, INT_MAX);
  EXPECT_EQ(button.state, kButtonIdle);
  button.visible = 0;
  Frame(120, 110);
  EXPECT_EQ(button.state, kButtonHover);
  EXPECT_EQ(button.shownCounter, 0);
}

TEST_F(Dispatch, DialogsRunBeforeTheControlsAndButtonsBeforeTheOtherPools) {
  pools_.dialog.width = pools_.dialog.height = 50;
  pools_.counts[0].x = 300;
  pools_.checks[0].x = 200;
  pools_.buttons[0].x = 100;
  for (CL_INPUT_BASE* w : std::vector<CL_INPUT_BASE*>{&pools_.counts[0], &pools_.checks[0],
                                                      &pools_.buttons[0], &pools_.dialog}) {
    w->visible = 1;
  }
  // The first frame only starts each widget's visible count. Its draws are thrown away so that the
  // log holds a frame in which all four ran.
  Frame(600, 400);
  TakeDrawLog();
  Frame(600, 400);
  std::vector<float> order;  // the x of each widget's first draw
  for (const kit::gfx::DrawRecord& r : TakeDrawLog()) {
    // A stretched draw, the dialog's snapshot, is logged as -1. Runs of equal x are collapsed so
    // each widget appears once, in draw order.
    const float x = r.op == kit::gfx::DrawOp::Stretched ? -1.0f : r.x0;
    if (order.empty() || order.back() != x) order.push_back(x);
  }
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), -1.0f) << "the dialog draws the snapshot first";
  auto firstAt = [&](float from, float to) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] >= from && order[i] < to) return static_cast<int>(i);
    }
    return -1;
  };
  // The widgets sit in separate x bands: buttons at 100, checks at 200 and counts at 300. FirstAt
  // returns the first order index inside [from, to), or -1.
  const int button = firstAt(100, 200), check = firstAt(200, 300), count = firstAt(300, 400);
  ASSERT_NE(button, -1);
  EXPECT_LT(button, check);
  EXPECT_LT(check, count);
}

class Button : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    button_.x = 100;
    button_.y = 100;
    button_.width = 80;
    button_.height = 24;
    button_.label = "OK";
    Show(button_);
  }
  // A reference into slot 3 of the fixture's pools, so Frame dispatches the same button the test
  // inspects.
  CL_INPUT_BUTTON& button_ = pools_.buttons[3];
};

TEST_F(Button, ClickedOnlyByAReleaseInsideAfterAPressThatStayedInside) {
  // Each step gives whether the mouse is inside, whether the left button is held, and the state
  // expected after that frame.
  struct Step {
    bool inside;
    int buttons;
    int state;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"click", {{true, 0, 1}, {true, 1, 2}, {true, 1, 2}, {true, 0, 3}, {true, 0, 1}}},
      {"released outside", {{true, 1, 2}, {false, 1, 0}, {false, 0, 0}, {true, 0, 1}}},
      {"dragged out and back", {{true, 1, 2}, {false, 1, 0}, {true, 1, 1}, {true, 0, 1}}},
      {"pressed outside", {{false, 1, 0}, {true, 1, 1}, {true, 0, 1}}},
      {"leaving after a click", {{true, 1, 2}, {true, 0, 3}, {false, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two idle frames away from the button settle it before each case, so nothing carries over
    // from the previous case.
    Frame(0, 0);
    Frame(0, 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // The rectangle's far edges belong to it.
      Frame(s.inside ? 180 : 181, s.inside ? 124 : 100, s.buttons != 0 ? kLeftButton : 0);
      EXPECT_EQ(button_.state, s.state) << "step " << i;
    }
  }
}

TEST_F(Button, PressedDrawsSunkenWithTheLabelOnePixelLower) {
  TakeDrawLog();
  Frame(110, 110);
  std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
  // When not pressed, the frame box uses 2 and a light grey, and the label sits at (117, 106).
  EXPECT_TRUE(DrewFrameBox(log, 2, 100, 100, 80, 24, kit::gfx::PackColour(220, 220, 220)));
  EXPECT_TRUE(DrewImageAt(log, 117, 106));
  Frame(110, 110, kLeftButton);
  log = TakeDrawLog();
  // When pressed, the box uses 3 and a darker grey, and the label moves down to y 107.
  EXPECT_TRUE(DrewFrameBox(log, 3, 100, 100, 80, 24, kit::gfx::PackColour(160, 160, 160)));
  EXPECT_TRUE(DrewImageAt(log, 117, 107));
  EXPECT_FALSE(DrewImageAt(log, 117, 106));
}

class CheckAndRadio : public widget_test::WidgetTest {};

TEST_F(CheckAndRadio, ACheckBoxTogglesOnEachPressInside) {
  CL_INPUT_CHECK& check = pools_.checks[9];
  check.x = 50;
  check.y = 60;
  check.width = 100;
  check.height = 13;
  check.label = "FOG";
  check.textColour = static_cast<int>(kit::gfx::PackColour(255, 255, 255));
  Show(check);
  // (A press in the frame right after a release counts from -1, so idle frames stand between.)
  const struct {
    int x, buttons;
    int checked;
  } steps[] = {{60, 0, 0},           {60, kLeftButton, 1}, {60, kLeftButton, 1},
               {60, 0, 1},           {60, 0, 1},           {60, kLeftButton, 0},
               {60, 0, 0},           {60, 0, 0},           {151, kLeftButton, 0},
               {60, kLeftButton, 0}, {60, 0, 0},           {60, 0, 0},
               {150, kLeftButton, 1}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Frame(steps[i].x, 65, steps[i].buttons);
    EXPECT_EQ(check.checked, steps[i].checked) << "step " << i;
  }
  TakeDrawLog();
  Frame(0, 0);
  std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
  // Now checked, the box is drawn transparently with graph 1 at its origin, and the label is drawn
  // 17 pixels to its right.
  EXPECT_TRUE(DrewTransparentImageAt(log, 50, 60, g_widgetGraphs[1]));
  EXPECT_TRUE(DrewImageAt(log, 67, 60)) << "the label";
  Frame(0, 0);
  TakeDrawLog();
  Frame(60, 65, kLeftButton);
  // The press unchecks it and the same frame already draws graph 0, so the toggle comes before the
  // draw.
  EXPECT_TRUE(DrewImageAt(TakeDrawLog(), 50, 60, g_widgetGraphs[0]));
}

TEST_F(CheckAndRadio, ARadioButtonClearsItsWholeGroupWhereverItSits) {
  struct Setup {
    int index, group, y;
    std::uint8_t checked, visible;
  };
  const Setup setups[] = {
      {0, 1, 100, 1, 1},  {5, 1, 130, 0, 1},
      {9, 2, 160, 1, 1},  {12, 1, 400, 1, 0},  // hidden, far down the pool: still of the group
      {3, -1, 190, 1, 1},                      // the group of every radio button nobody grouped
  };
  for (const Setup& s : setups) {
    CL_INPUT_RADIO& r = pools_.radios[s.index];
    r.x = 40;
    r.y = s.y;
    r.width = 120;
    r.height = 12;
    r.group = s.group;
    // Not `= "R"`: inlined into this loop at -O3, GCC 12 takes that copy for an overlapping one.
    r.label.assign(1, 'R');
    r.checked = s.checked;
    r.visible = s.visible;
  }
  // One idle frame comes first because a widget is not run on its first visible frame, and without
  // it the press would be lost.
  Frame(0, 0);
  // The point (50, 135) lies inside radio 5, which spans y 130 to 142.
  Frame(50, 135, kLeftButton);
  const struct {
    int index;
    std::uint8_t checked, changed;
  } expected[] = {{0, 0, 0}, {5, 1, 1}, {9, 1, 0}, {12, 0, 0}, {3, 1, 0}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(pools_.radios[e.index].checked, e.checked);
    EXPECT_EQ(pools_.radios[e.index].changed, e.changed);
  }
  EXPECT_EQ(pools_.radios[6].group, -1) << "constructed ungrouped";

  TakeDrawLog();
  Frame(50, 135, kLeftButton);  // held: no second click
  std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
  EXPECT_TRUE(DrewTransparentImageAt(log, 40, 130, g_widgetGraphs[3]));
  // While checked, radio 5 is drawn transparently with graph 3. The unchecked radio 0 is drawn
  // with graph 2.
  EXPECT_TRUE(DrewImageAt(log, 40, 100, g_widgetGraphs[2]));
  EXPECT_TRUE(DrewImageAt(log, 57, 130)) << "the label";
}

}  // namespace
