// The modal dialogs: the shell frame repeats while one is open, a click on its buttons closes it
// with its result, and the main loop's scenes stand still meanwhile; a modal byte with no dialog
// that could clear it holds nothing.
#include <gtest/gtest.h>

#include <memory>

#include "kit/base/clock.h"
#include "kit/base/log.h"
#include "kit/input.h"
#include "kit/system.h"
#include "kit/text_entry.h"
#include "shell/drawing/screen.h"
#include "shell/loop/boot_to_title.h"
#include "shell/loop/input.h"
#include "shell/loop/main_loop.h"
#include "shell/scenes/scene.h"
#include "tests/support/temp_dir.h"
#include "tests/widgets/widget_fixture.h"

namespace {

using widget_test::kLeftButton;
namespace input = kit::input;

constexpr int kOkX = 200, kCancelX = 360, kButtonY = 250;

// Sets up a dialog as its owner would: the message box, button 15 (and 14) made visible, the
// snapshot asked for and the modal byte set.
void OpenDialog(WIDGET_POOLS& pools, CL_INPUT_DIALOG& dialog, bool twoButtons) {
  dialog.x = 170;
  dialog.y = 150;
  dialog.width = 300;
  dialog.height = 150;
  dialog.message = "SAVE REPLAY ?";
  dialog.twoButtons = twoButtons ? 1 : 0;
  dialog.result = 7;
  dialog.visible = 1;
  CL_INPUT_BUTTON& ok = pools.buttons[kDialogOkButton];
  ok.x = kOkX;
  ok.y = kButtonY;
  ok.width = 80;
  ok.height = 24;
  ok.label = "OK";
  ok.visible = 1;
  CL_INPUT_BUTTON& cancel = pools.buttons[kDialogCancelButton];
  cancel.x = kCancelX;
  cancel.y = kButtonY;
  cancel.width = 80;
  cancel.height = 24;
  cancel.label = "CANCEL";
  cancel.visible = 1;
  g_snapshotRequest = 1;
  pools.modal = 1;
}

// Queues a click on a button: moved there, pressed, released.
void QueueClick(int x) {
  input::ScriptQueueFrame([x] { input::ScriptMouse(x + 10, kButtonY + 10, 0); });
  input::ScriptQueueFrame([x] { input::ScriptMouse(x + 10, kButtonY + 10, kLeftButton); });
  input::ScriptQueueFrame([x] { input::ScriptMouse(x + 10, kButtonY + 10, 0); });
}

class Dialog : public widget_test::WidgetTest {};

TEST_F(Dialog, OneRunFrameLastsUntilAButtonClosesTheDialogWithItsResult) {
  const struct {
    const char* name;
    bool twoButtons;
    std::vector<int> clicks;
    int result;
    int frames;  // shell frames the one RunFrame ran
    bool cancelStaysVisible;
  } cases[] = {
      // Shown, not run; then the press and the release; the dialog reads the click the frame
      // after (it runs before the buttons).
      {"ok", false, {kOkX}, 1, 4, true},
      {"cancel is no button of a one-button dialog", false, {kCancelX, kOkX}, 1, 7, true},
      {"ok of two", true, {kOkX}, 1, 4, false},
      {"cancel", true, {kCancelX}, 0, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InitWidgetPools(pools_);
    OpenDialog(pools_, pools_.dialog, c.twoButtons);
    for (int x : c.clicks) QueueClick(x);
    const int before = g_frameCounter;
    ASSERT_EQ(RunFrame(), 0);
    EXPECT_EQ(g_frameCounter - before, c.frames);
    EXPECT_EQ(pools_.dialog.result, c.result);
    EXPECT_EQ(pools_.modal, 0);
    EXPECT_EQ(pools_.dialog.visible, 0);
    EXPECT_EQ(pools_.buttons[kDialogOkButton].visible, 0);
    // Hidden by the close, the button runs once more: no click is left in it.
    EXPECT_NE(pools_.buttons[kDialogOkButton].state, kButtonClicked);
    EXPECT_EQ(pools_.buttons[kDialogCancelButton].visible, c.cancelStaysVisible ? 1 : 0);
  }
}

TEST_F(Dialog, DrawsTheSnapshotThenItsBoxAndMessage) {
  OpenDialog(pools_, pools_.dialog, false);
  pools_.modal = 0;  // drawn, but not held: this test steps frames itself
  Frame(0, 0);
  TakeDrawLog();
  Frame(0, 0);
  const std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].op, kit::gfx::DrawOp::Stretched);
  EXPECT_EQ(log[0].image, g_snapshotScreen);
  EXPECT_FALSE(log[0].transparent);
  EXPECT_EQ((std::vector<float>{log[0].x0, log[0].y0, log[0].x1, log[0].y1}),
            (std::vector<float>{0, 0, 640, 480}));
  EXPECT_TRUE(
      widget_test::DrewFrameBox(log, 2, 170, 150, 300, 150, kit::gfx::PackColour(240, 240, 240)));
  EXPECT_TRUE(widget_test::DrewImageAt(log, 190, 166)) << "the message";
  EXPECT_FALSE(widget_test::DrewImageAt(log, 190, 182)) << "on one line";

  // Lines are broken only past 999 characters: 1000 make a second line.
  pools_.dialog.message = std::string(1000, 'A');
  Frame(0, 0);
  const std::vector<kit::gfx::DrawRecord> longLog = TakeDrawLog();
  EXPECT_TRUE(widget_test::DrewImageAt(longLog, 190, 166));
  EXPECT_TRUE(widget_test::DrewImageAt(longLog, 190, 182));
  pools_.dialog.message = std::string(999, 'A');
  Frame(0, 0);
  EXPECT_FALSE(widget_test::DrewImageAt(TakeDrawLog(), 190, 182));
}

TEST_F(Dialog, TheSecondDialogAlsoHidesItsTextFieldAndDeletesItsEntry) {
  OpenDialog(pools_, pools_.dialog2, true);
  CL_INPUT_TEXTFIELD& field = pools_.textFields[kDialogTextField];
  field.x = 190;
  field.y = 240;
  field.width = 150;
  field.height = 16;
  field.maxLength = 10;
  field.visible = 1;
  field.activateRequest = 1;
  // OK lies within the field's hit rectangle, so clicking it does not end the edit first.
  int entry = -1;
  input::ScriptQueueFrame([] { input::ScriptMouse(0, 0, 0); });
  input::ScriptQueueFrame([] { input::ScriptMouse(0, 0, 0); });
  input::ScriptQueueFrame([&] {
    entry = field.entry;
    input::ScriptType("NAME");
  });
  QueueClick(kOkX);
  ASSERT_EQ(RunFrame(), 0);
  EXPECT_NE(entry, -1) << "the field was editing";
  EXPECT_EQ(pools_.dialog2.result, 1);
  EXPECT_EQ(pools_.modal, 0);
  EXPECT_EQ(field.visible, 0);
  EXPECT_EQ(field.entry, -1);
  EXPECT_EQ(kit::text::ActiveEntryField(), -1);
  EXPECT_EQ(kit::text::EntryFieldText(entry), "") << "the entry is deleted";
  Frame(0, 0);  // the field's last run after hiding does not edit through a dead handle
  EXPECT_EQ(field.entry, -1);
  EXPECT_EQ(field.state, kFieldIdle);
}

TEST_F(Dialog, AModalByteWithNoDialogThatCanCloseHoldsNothing) {
  const struct {
    const char* name;
    bool dialog, dialog2, ok, enabled;
  } cases[] = {
      {"no dialog", false, false, true, true},
      {"no OK button", true, false, false, true},
      {"widgets off", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InitWidgetPools(pools_);
    OpenDialog(pools_, pools_.dialog, false);
    pools_.dialog.visible = c.dialog ? 1 : 0;
    pools_.dialog2.visible = c.dialog2 ? 1 : 0;
    pools_.buttons[kDialogOkButton].visible = c.ok ? 1 : 0;
    pools_.enabled = c.enabled ? 1 : 0;
    const int before = g_frameCounter;
    ASSERT_EQ(RunFrame(), 0);
    EXPECT_EQ(g_frameCounter - before, 1);
    EXPECT_FALSE(ModalDialogHolds(pools_));
  }
  // Either dialog holds.
  InitWidgetPools(pools_);
  pools_.enabled = 1;
  OpenDialog(pools_, pools_.dialog2, false);
  EXPECT_TRUE(ModalDialogHolds(pools_));
  pools_.modal = 0;
  EXPECT_FALSE(ModalDialogHolds(pools_));
}

TEST_F(Dialog, ClosingTheWindowEndsTheHold) {
  OpenDialog(pools_, pools_.dialog, false);
  input::ScriptQueueFrame([] {});
  input::ScriptQueueFrame([] { kit::PostQuit(); });
  const int before = g_frameCounter;
  EXPECT_EQ(RunFrame(), -1);
  EXPECT_EQ(g_frameCounter - before, 1) << "the pump that saw the quit presents nothing";
}

// The whole program: a scene opens a dialog in its third step; no scene steps until it closes.
class DialogScene : public CL_SEQUENCE_DATA1 {
 public:
  explicit DialogScene(std::vector<int>* frames) : frames_(frames) {}
  void Draw() override { frames_->push_back(g_frameCounter); }
  void Update() override {
    const int steps = static_cast<int>(frames_->size());
    if (steps == 3) {
      OpenDialog(g_widgetPools, g_widgetPools.dialog, true);
      QueueClick(kCancelX);
    }
    if (steps == 4) resultAfter = g_widgetPools.dialog.result;
    if (steps == 8) RequestCloseSceneGroup();
  }
  static inline int resultAfter = -1;

 private:
  std::vector<int>* frames_;
};

TEST(ModalHold, TheScenesStandStillWhileTheDialogIsOpenAndGoOnAfter) {
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  kit::clock::VirtualClock clock;
  kit::log::SetQuiet(true);
  kit::clock::Install(&clock);
  kit::SetBackend(kit::Backend::Null);
  g_sceneStack.Clear();
  g_input = INPUT_STATE{};
  InitWidgetPools(g_widgetPools);
  std::vector<int> frames;
  SetFirstSceneFactory([&frames] { return std::make_unique<DialogScene>(&frames); });
  DialogScene::resultAfter = -1;
  ASSERT_EQ(kit::Start(), 0);  // so the script below outlives the start inside WinMain
  input::ScriptBegin();

  ASSERT_EQ(WinMain(), 0);

  ASSERT_GE(frames.size(), 5u);
  EXPECT_EQ(frames[1] - frames[0], 1);
  EXPECT_EQ(frames[2] - frames[1], 1);
  EXPECT_EQ(frames[3] - frames[2], 4) << "four shell frames while the dialog was open";
  EXPECT_EQ(frames[4] - frames[3], 1);
  EXPECT_EQ(DialogScene::resultAfter, 0) << "the scene reads the cancel when it steps again";
  EXPECT_EQ(g_widgetPools.modal, 0);

  SetFirstSceneFactory(nullptr);
  g_sceneStack.Clear();
  InitWidgetPools(g_widgetPools);
  kit::clock::Install(nullptr);
  kit::log::SetQuiet(false);
}

}  // namespace
