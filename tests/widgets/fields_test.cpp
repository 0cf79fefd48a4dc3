// Text fields edited through the kit's text-entry fields, and number fields changed by the wheel,
// driven by the scripted mouse, wheel and keyboard through real shell frames.
#include <gtest/gtest.h>

#include <vector>

#include "kit/gfx.h"
#include "kit/input.h"
#include "kit/text_entry.h"
#include "tests/widgets/widget_fixture.h"

namespace {

using widget_test::DrewFrameBox;
using widget_test::DrewImageAt;
using widget_test::kLeftButton;
using widget_test::kRightButton;
namespace input = kit::input;
namespace text = kit::text;

constexpr int kBackspace = 0x0E;

class TextField : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    field_.x = 100;
    field_.y = 200;
    field_.width = 150;
    field_.height = 16;
    field_.maxLength = 12;
    Show(field_);
  }
  // Press and release inside the field.
  void Click(int buttons = kLeftButton) {
    Frame(110, 210, buttons);
    Frame(110, 210);
  }
  // The scripted input is delivered by the frame that follows it.
  void Type(const char* typed) {
    input::ScriptType(typed);
    Frame(110, 210);
  }
  void Press(int key) {
    input::ScriptKeyPress(key);
    Frame(110, 210);
  }
  CL_INPUT_TEXTFIELD& field_ = pools_.textFields[4];
};

TEST_F(TextField, AClickStartsEditingAndReturnCopiesTheTextBack) {
  EXPECT_EQ(field_.entry, -1) << "constructed without an entry";
  field_.text = "ab";
  Frame(110, 210, kLeftButton);
  // The press alone only marks the field pressed; no entry is made yet.
  EXPECT_EQ(field_.state, kFieldPressed);
  EXPECT_EQ(field_.entry, -1);
  Frame(110, 210);
  ASSERT_EQ(field_.state, kFieldEditing);
  ASSERT_NE(field_.entry, -1);
  EXPECT_EQ(text::ActiveEntryField(), field_.entry);
  // The release creates the entry and seeds it with the field's current text.
  EXPECT_EQ(text::EntryFieldText(field_.entry), "ab");

  Type("c\xC3\xA9");
  Press(kBackspace);
  Type("d");
  EXPECT_EQ(field_.text, "ab") << "copied back only when the input ends";
  EXPECT_EQ(field_.changed, 0);
  // The handle is saved because Return sets field_.entry to -1, and the deleted entry is checked
  // through this copy.
  const int entry = field_.entry;
  Press(input::kReturn);
  EXPECT_EQ(field_.text, "abcd");
  EXPECT_EQ(field_.changed, 1);
  EXPECT_EQ(field_.state, kFieldIdle);
  EXPECT_EQ(field_.entry, -1);
  EXPECT_EQ(text::ActiveEntryField(), -1);
  EXPECT_EQ(text::EntryFieldText(entry), "") << "the entry is deleted";
}

TEST_F(TextField, ClickingOutsideEndsTheEditAndAClickInsideWhileEditingChangesNothing) {
  field_.numericOnly = 1;
  field_.maxLength = 4;
  field_.text = "12";
  field_.activateRequest = 1;
  Frame(0, 0);
  // An activation request starts editing without a click and is cleared in the same frame.
  EXPECT_EQ(field_.activateRequest, 0);
  ASSERT_EQ(field_.state, kFieldEditing);
  const int entry = field_.entry;
  // Numeric-only with a maximum of 4 characters: starting from "12", the x is dropped and so are
  // the digits after the fourth, which leaves 1234.
  Type("3x456");
  Click();
  EXPECT_EQ(field_.entry, entry);
  EXPECT_EQ(field_.state, kFieldEditing);
  // The hit rectangle reaches 32 pixels right of the width and 12 below the height.
  Frame(282, 228, kLeftButton);
  EXPECT_EQ(field_.state, kFieldEditing);
  Frame(283, 228, kLeftButton);
  EXPECT_EQ(field_.state, kFieldIdle);
  EXPECT_EQ(field_.text, "1234") << "numeric, at most 4";
  EXPECT_EQ(field_.changed, 1);
  EXPECT_EQ(field_.entry, -1);
}

TEST_F(TextField, PressAndReleaseAreBothNeededInsideAndARightClickStartsAfresh) {
  field_.text = "old";
  Frame(110, 210, kLeftButton);
  Frame(400, 400);  // released outside
  // A release outside does not start editing; the field stays pressed.
  EXPECT_EQ(field_.state, kFieldPressed);
  EXPECT_EQ(field_.entry, -1);
  Frame(400, 400);
  Frame(400, 400, kLeftButton);  // a press outside drops it
  EXPECT_EQ(field_.state, kFieldIdle);
  Frame(400, 400);
  // A press needs a release inside to start editing; moving back in afterwards is not enough.
  Frame(110, 210);  // released elsewhere, moved inside: nothing starts
  EXPECT_EQ(field_.entry, -1);

  Click(kRightButton);
  ASSERT_EQ(field_.state, kFieldEditing);
  // A right click starts editing with the text cleared.
  EXPECT_EQ(field_.text, "");
  EXPECT_EQ(text::EntryFieldText(field_.entry), "");
  Type("new");
  Press(input::kEsc);
  EXPECT_EQ(field_.text, "new") << "any end of the input copies back";
}

TEST_F(TextField, AnActivateRequestWhileEditingKeepsTheEntryAndWhatWasTyped) {
  Click();
  const int entry = field_.entry;
  Type("kept");
  field_.activateRequest = 1;
  Frame(110, 210);
  // The request is consumed, but the running entry and its typed text are kept.
  EXPECT_EQ(field_.activateRequest, 0);
  EXPECT_EQ(field_.entry, entry);
  EXPECT_EQ(text::EntryFieldText(entry), "kept");
  EXPECT_EQ(text::ActiveEntryField(), entry);
}

TEST_F(TextField, DrawsItsBoxAndEitherTheTextOrTheEntry) {
  field_.text = "shown";
  TakeDrawLog();
  Frame(400, 400);
  std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
  // The box is 8 wider and 8 taller than the field, 158 by 24.
  EXPECT_TRUE(DrewFrameBox(log, 1, 100, 200, 158, 24, kit::gfx::PackColour(255, 255, 255)));
  EXPECT_TRUE(DrewImageAt(log, 106, 205));
  Click();
  TakeDrawLog();
  Frame(400, 400);
  log = TakeDrawLog();
  EXPECT_TRUE(DrewImageAt(log, 106, 205));
  bool caret = false;
  for (const kit::gfx::DrawRecord& r : log) {
    // The caret is found as a one-pixel-wide box on the text's row.
    caret = caret || (r.op == kit::gfx::DrawOp::Box && r.x1 - r.x0 == 1 && r.y0 == 205);
  }
  EXPECT_TRUE(caret) << "the entry is drawn, with its caret";
}

class NumberField : public widget_test::WidgetTest {};

TEST_F(NumberField, TheWheelChangesTheValueWithinItsRangeOnlyWhileActive) {
  CL_INPUT_COUNT& count = pools_.counts[11];
  count.x = 100;
  count.y = 300;
  count.width = 40;
  count.height = 16;
  count.minimum = 0;
  count.maximum = 10;
  count.value = 9;
  Show(count);
  const struct {
    int x, buttons, wheel;
    int value, state, changed;
  } steps[] = {
      {110, 0, 3, 9, 0, 0},            // not active
      {148, kLeftButton, 0, 9, 1, 0},  // the box's far corner is inside
      {110, 0, 3, 10, 1, 0},           // 12, lowered to the maximum
      {300, 0, -4, 6, 1, 0},           // the mouse may leave; the field stays active
      {110, 0, -20, 0, 1, 0},          // raised to the minimum
      {110, kLeftButton, 2, 2, 1, 0},  // a press inside keeps it active
      {110, 0, 0, 2, 1, 0},           {110, 0, 0, 2, 1, 0},
      {149, kLeftButton, 1, 2, 0, 1},  // a press outside ends it: changed, the wheel ignored
      {110, 0, 3, 2, 0, 1},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // The wheel is scripted before the frame so that this frame reads it.
    input::ScriptWheel(steps[i].wheel);
    Frame(steps[i].x, 310, steps[i].buttons);
    EXPECT_EQ(count.value, steps[i].value) << "step " << i;
    EXPECT_EQ(count.state, steps[i].state) << "step " << i;
    EXPECT_EQ(count.changed, steps[i].changed) << "step " << i;
  }
  count.changed = 0;
  Frame(300, 300, kLeftButton);
  // A press outside an idle field leaves changed at 0.
  EXPECT_EQ(count.changed, 0) << "only a field that was active is changed";
}

TEST_F(NumberField, ActiveIsDrawnYellowAndTheColourIsRestored) {
  CL_INPUT_COUNT& count = pools_.counts[0];
  count.x = 20;
  count.y = 30;
  count.width = 40;
  count.height = 16;
  count.maximum = 99;
  count.value = 42;
  Show(count);
  for (int active = 0; active < 2; ++active) {
    SCOPED_TRACE(active);
    TakeDrawLog();
    // With active set, a press then a release makes the field active; otherwise both frames only
    // hover.
    Frame(25, 35, active ? kLeftButton : 0);
    Frame(25, 35);
    std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
    ASSERT_TRUE(DrewFrameBox(log, 1, 20, 30, 48, 24, kit::gfx::PackColour(255, 255, 255)));
    EXPECT_TRUE(DrewImageAt(log, 26, 35)) << "the value";
    for (const kit::gfx::DrawRecord& r : log) {
      if (r.op != kit::gfx::DrawOp::Box || r.colour != kit::gfx::PackColour(255, 255, 255))
        continue;
      EXPECT_EQ(r.red, 255);
      EXPECT_EQ(r.green, 255);
      // Only blue is lowered, to 150, while the field is active; red and green stay at 255.
      EXPECT_EQ(r.blue, active ? 150 : 255);
    }
    // A box drawn afterwards shows whether the colour multiplier was reset.
    kit::gfx::DrawBox(0, 0, 1, 1, 0, true);
    EXPECT_EQ(TakeDrawLog().back().blue, 255) << "the multiplier is put back";
  }
}

}  // namespace
