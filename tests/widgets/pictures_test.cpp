// Pictures of every widget on the gl back end (offscreen), composed by real shell frames and kept
// in the screens folder for people to look at; each is compared with its golden picture and the
// pixels it can predict are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gfx.h"
#include "kit/input.h"
#include "shell/drawing/screen.h"
#include "tests/support/back_buffer_picture.h"
#include "tests/widgets/widget_fixture.h"

namespace {

using widget_test::kLeftButton;

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class WidgetPictures : public widget_test::WidgetTest {
 protected:
  WidgetPictures() : WidgetTest(kit::Backend::Gl) {}

  // A backdrop drawn into the work screen for the next frame to compose.
  static void Backdrop() {
    kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(40, 60, 90), true);
    for (int i = 0; i < 8; ++i) {
      kit::gfx::DrawBox(i * 80, 0, i * 80 + 40, 480, kit::gfx::PackColour(60, 90, 130), true);
    }
  }
  void Capture(const char* name) { vxo::test::KeepAndMatchBackBuffer(name, &pixels_); }
  Rgb Pixel(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * 640 + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Dark pixels (text) in a rectangle.
  int DarkPixels(int x0, int y0, int x1, int y1) const {
    int dark = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) dark += Pixel(x, y).r < 80;
    }
    return dark;
  }

  std::vector<std::uint8_t> pixels_;
};

TEST_F(WidgetPictures, EveryControl) {
  const char* labels[] = {"START", "OPTIONS", "QUIT"};
  for (int i = 0; i < 3; ++i) {
    CL_INPUT_BUTTON& b = pools_.buttons[i];
    b.x = 40 + 140 * i;
    b.y = 40;
    b.width = 120;
    b.height = 28;
    b.label = labels[i];
    b.visible = 1;
  }
  CL_INPUT_TEXTFIELD& name = pools_.textFields[0];
  name.x = 40;
  name.y = 110;
  name.width = 200;
  name.height = 16;
  name.maxLength = 20;
  name.text = "VEXEL ORVANE";
  name.visible = 1;
  CL_INPUT_TEXTFIELD& typing = pools_.textFields[1];
  typing = name;
  typing.x = 320;
  typing.text = "";
  typing.activateRequest = 1;
  const char* checkLabels[] = {"FOG", "DIM OTHER LAYER"};
  for (int i = 0; i < 2; ++i) {
    CL_INPUT_CHECK& c = pools_.checks[i];
    c.x = 40;
    c.y = 180 + 30 * i;
    c.width = 150;
    c.height = 13;
    c.textColour = static_cast<int>(kit::gfx::PackColour(255, 255, 255));
    c.label = checkLabels[i];
    c.checked = i == 1 ? 1 : 0;
    c.visible = 1;
  }
  const char* radioLabels[] = {"WINDOW", "FULL SCREEN", "16 BIT"};
  for (int i = 0; i < 3; ++i) {
    CL_INPUT_RADIO& r = pools_.radios[i];
    r.x = 320;
    r.y = 180 + 30 * i;
    r.width = 150;
    r.height = 12;
    r.textColour = static_cast<int>(kit::gfx::PackColour(255, 255, 160));
    r.label = radioLabels[i];
    r.group = i < 2 ? 0 : 1;
    r.checked = i == 0 ? 1 : 0;
    r.visible = 1;
  }
  for (int i = 0; i < 2; ++i) {
    CL_INPUT_COUNT& n = pools_.counts[i];
    n.x = 40 + 140 * i;
    n.y = 300;
    n.width = 60;
    n.height = 16;
    n.maximum = 99;
    n.value = 12 + 30 * i;
    n.visible = 1;
  }
  Frame(0, 0);
  Frame(0, 0);  // the typing field starts editing
  kit::input::ScriptType("NAME \xE6\x97\xA5\xE6\x9C\xAC");
  Frame(330, 215, kLeftButton);  // the second radio button; the click ends the edit
  Frame(330, 215);
  Frame(0, 0);
  Frame(190, 305, kLeftButton);  // the second number field, up by 5
  Frame(190, 305);
  kit::input::ScriptWheel(5);
  Frame(190, 305);
  Frame(200, 50, kLeftButton);  // the second button pressed; the number field ends
  // One mouse cannot hold a button and keep the others active: their owner starts them again.
  typing.activateRequest = 1;
  pools_.counts[1].state = 1;
  Backdrop();
  Frame(200, 50, kLeftButton);
  Capture("widgets_controls");

  EXPECT_EQ(Pixel(100, 60), (Rgb{220, 220, 220})) << "an idle button";
  EXPECT_EQ(Pixel(240, 60), (Rgb{160, 160, 160})) << "the pressed button";
  EXPECT_EQ(Pixel(230, 128), (Rgb{255, 255, 255})) << "a text field";
  EXPECT_GT(DarkPixels(46, 115, 200, 128), 20) << "its text";
  EXPECT_GT(DarkPixels(326, 115, 480, 128), 20) << "the typed text";
  EXPECT_EQ(Pixel(240, 318), (Rgb{255, 255, 150})) << "the active number field";
  EXPECT_EQ(Pixel(100, 318), (Rgb{255, 255, 255})) << "the idle one";
  EXPECT_EQ(Pixel(45, 215), (Rgb{100, 255, 100})) << "a checked box";
  EXPECT_EQ(Pixel(45, 185), (Rgb{200, 200, 200})) << "a clear one";
  EXPECT_EQ(Pixel(325, 215), (Rgb{255, 120, 200})) << "the chosen radio button";
  EXPECT_EQ(Pixel(325, 185), (Rgb{100, 100, 255})) << "one of its group";
  EXPECT_EQ(pools_.counts[1].value, 47);
  EXPECT_EQ(typing.state, kFieldEditing);
  EXPECT_EQ(typing.text, "NAME \xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(pools_.radios[1].checked, 1);
  EXPECT_EQ(pools_.radios[0].checked, 0);
}

// A dialog as its owner opens it, stepped frame by frame here (its modal byte left clear).
void OpenDialog(WIDGET_POOLS& pools, CL_INPUT_DIALOG& dialog, const char* message) {
  dialog.x = 140;
  dialog.y = 140;
  dialog.width = 360;
  dialog.height = 170;
  dialog.message = message;
  dialog.twoButtons = 1;
  dialog.visible = 1;
  const char* labels[2] = {"CANCEL", "OK"};
  for (int i = 0; i < 2; ++i) {
    CL_INPUT_BUTTON& b = pools.buttons[kDialogCancelButton + i];
    b.x = 340 - 130 * i;
    b.y = 260;
    b.width = 110;
    b.height = 28;
    b.label = labels[i];
    b.visible = 1;
  }
  g_snapshotRequest = 1;
}

TEST_F(WidgetPictures, TheDialogOverTheSnapshot) {
  Backdrop();
  OpenDialog(pools_, pools_.dialog, "SAVE REPLAY ?\nThe replay of this game goes into slot 3.");
  Frame(0, 0);  // the snapshot of the backdrop is taken
  Frame(230, 270);
  Capture("widgets_dialog");
  EXPECT_EQ(Pixel(20, 20), (Rgb{60, 90, 130})) << "the snapshot behind";
  EXPECT_EQ(Pixel(150, 240), (Rgb{240, 240, 240})) << "the dialog's box";
  EXPECT_EQ(Pixel(400, 274), (Rgb{220, 220, 220})) << "a button";
  EXPECT_GT(DarkPixels(160, 156, 480, 190), 100) << "the message on two lines";
}

TEST_F(WidgetPictures, TheSecondDialogWithItsTextField) {
  Backdrop();
  OpenDialog(pools_, pools_.dialog2, "NAME ENTRY");
  CL_INPUT_TEXTFIELD& field = pools_.textFields[kDialogTextField];
  field.x = 160;
  field.y = 190;
  field.width = 300;
  field.height = 16;
  field.maxLength = 16;
  field.text = "PILOT";
  field.visible = 1;
  field.activateRequest = 1;
  Frame(0, 0);
  Frame(0, 0);
  kit::input::ScriptType(" 01");
  Frame(0, 0);
  Capture("widgets_dialog2");
  EXPECT_EQ(Pixel(450, 210), (Rgb{255, 255, 255})) << "the text field";
  EXPECT_GT(DarkPixels(166, 195, 300, 208), 20) << "its text and caret";
}

}  // namespace
