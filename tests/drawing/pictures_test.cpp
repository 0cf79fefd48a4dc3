// Pictures of the drawing kit on the gl back end (offscreen), kept in the screens folder for people
// to look at and compared with their golden pictures (tests/golden/<scene>.png); each test also
// checks the pixels it can predict.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archive/settings.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/sprites/object_data.h"
#include "tests/drawing/screen_kit_fixture.h"
#include "tests/support/back_buffer_picture.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

class Pictures : public drawing_test::ScreenKitTest {
 protected:
  Pictures() : ScreenKitTest(kit::Backend::Gl) {}

  void SetUp() override {
    ScreenKitTest::SetUp();
    kit::gfx::SelectDrawTarget(g_workScreen);
  }

  // Composes the work screen, captures the back buffer as name.png, reads its pixels back and
  // compares them with the golden picture of that name.
  void ComposeAndCapture(const char* name) {
    ComposeFrame();
    vxo::test::KeepAndMatchBackBuffer(name, &pixels_);
  }
  Rgba Pixel(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * 640 + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // A rotated white-and-red test card the sprites draw.
  static int MakeCard(int w, int h) {
    const int card = kit::gfx::MakeDrawTarget(w, h, true);
    kit::gfx::SelectDrawTarget(card);
    kit::gfx::DrawBox(0, 0, w, h, kit::gfx::PackColour(255, 255, 255), true);
    kit::gfx::DrawBox(0, 0, w, h / 4, kit::gfx::PackColour(255, 0, 0), true);
    kit::gfx::SelectDrawTarget(g_workScreen);
    return card;
  }

  std::vector<std::uint8_t> pixels_;
};

TEST_F(Pictures, FourFontsAndTheMeter) {
  for (int f = 0; f < 4; ++f) {
    DrawBitmapText(f, 20, 20 + 60 * f, 0, "FONT %d: VEXEL ORVANE 0123456789 +-.!?", f);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  DrawBitmapTextCentered(3, 320, 280, 1, "CENTRED");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  DrawMeterBar(255, 80, 80, 50, 100, 360);
  DrawMeterBar(-1, 0, 0, 100, 100, 380);
  ComposeAndCapture("drawing_fonts");
  const Rgba meter = Pixel(100, 361);
  EXPECT_EQ(meter.r, 255);
  EXPECT_EQ(meter.g, 80);
  EXPECT_LT(Pixel(300, 361).r, 10) << "the half meter ends at x 262";
  EXPECT_EQ(Pixel(400, 381).g, 255);
  int lit = 0;
  for (int y = 20; y < 60; ++y) {
    for (int x = 20; x < 400; ++x) lit += Pixel(x, y).r > 128;
  }
  EXPECT_GT(lit, 200) << "font 0 drew glyphs";
}

TEST_F(Pictures, FrameBoxOfEachStyle) {
  kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(30, 60, 30), true);
  for (int s = 0; s < 5; ++s) {
    kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
    DrawFrameBox(20 + 122 * s, 100, s, 110, 160, kit::gfx::PackColour(0, 0, 40));
    DrawBitmapTextCentered(1, 75 + 122 * s, 170, 0, "STYLE %d", s);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  ComposeAndCapture("drawing_frame_boxes");
  const Rgba fill = Pixel(75, 220);
  EXPECT_EQ(fill.b, 40);
  EXPECT_EQ(fill.r, 0);
  const Rgba side = Pixel(20, 180);  // left side piece of style 0
  EXPECT_EQ(side.r, 80);
  EXPECT_EQ(side.b, 255);
  const Rgba corner = Pixel(20, 100);  // its top-left corner
  EXPECT_EQ(corner.r, 255);
}

TEST_F(Pictures, SpritesRotatedScaledAndDimmed) {
  kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(0, 0, 80), true);
  const int card = MakeCard(64, 32);
  CL_SEQUENCE_OBJECT plain;
  plain.SetGraph(card);
  plain.x = 120;
  plain.y = 120;
  plain.Draw();
  CL_SEQUENCE_OBJECT turned;
  turned.SetGraph(card);
  turned.x = 320;
  turned.y = 120;
  turned.angle = 3.141592653589793 / 4;
  turned.scale = 2;
  turned.Draw();

  struct World : LayerWorld {
    int PlayerLayer() const override { return 0; }
    void SpawnAfterimage(CL_OBJECT_DATA&) override {}
  } world;
  InstallLayerWorld(&world);
  CL_OBJECT_DATA ghost;  // outside the player's layer: the alternate graph at a third
  ghost.graph = card;
  ghost.altGraph = card;
  ghost.layer = 1;
  ghost.x = 520;
  ghost.y = 120;
  ghost.Draw();
  InstallLayerWorld(nullptr);
  DrawBitmapTextCentered(1, 120, 200, 0, "PLAIN");
  DrawBitmapTextCentered(1, 320, 200, 0, "45 DEG X2");
  DrawBitmapTextCentered(1, 520, 200, 0, "DIMMED");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  ComposeAndCapture("drawing_sprites");

  const Rgba plainWhite = Pixel(120, 125);
  EXPECT_EQ(plainWhite.r, 255);
  EXPECT_EQ(plainWhite.b, 255);
  const Rgba dim = Pixel(520, 125);  // white at 85/255 over (0, 0, 80)
  EXPECT_NEAR(dim.r, 85, 2);
  EXPECT_NEAR(dim.b, 85 + 80 * 170 / 255, 2);
  // Twice as large and turned clockwise: the long axis runs down-right, the red top edge faces
  // up-right.
  const Rgba alongAxis = Pixel(320 + 39, 120 + 39);
  EXPECT_EQ(alongAxis.g, 255) << "the scaled card reaches past its own size";
  const Rgba topEdge = Pixel(320 + 20, 120 - 20);
  EXPECT_EQ(topEdge.r, 255);
  EXPECT_EQ(topEdge.g, 0);
}

// The work screen is cleared to black for the next frame after the present; that clearing goes out
// with the next frame's first drawing into the work screen, after the frame's other targets, and
// so costs no pass of its own.
TEST_F(Pictures, TheNextFrameFindsTheWorkScreenBlackWithoutAPassForItsClearing) {
  const int picture = kit::gfx::MakeDrawTarget(64, 64, true);
  kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(255, 255, 255), true);
  ComposeFrame();

  // A steady game frame: the play field's clip, the models' target, then the work screen.
  kit::gfx::ResetStats();
  kit::gfx::SetClipRect(0, 0, 480, 480);
  kit::gfx::SelectDrawTarget(picture);
  kit::gfx::DrawBox(0, 0, 64, 64, kit::gfx::PackColour(255, 0, 0), true);
  kit::gfx::SelectDrawTarget(g_workScreen);
  kit::gfx::DrawImage(8, 8, picture, true);
  const std::vector<std::uint8_t> work = kit::gfx::ReadImagePixels(g_workScreen);
  EXPECT_EQ(kit::gfx::GetStats().targetSwitches, 2);  // the picture, then the work screen once
  ASSERT_EQ(work.size(), 640u * 480u * 4u);
  auto at = [&work](int x, int y) {
    const std::uint8_t* p = &work[(static_cast<std::size_t>(y) * 640 + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(10, 10).r, 255);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}}) {
    const Rgba c = at(x, y);
    EXPECT_EQ(c.r + c.g + c.b, 0) << x << ", " << y << ": the white of the last frame is gone";
  }
  ComposeFrame();
  EXPECT_EQ(kit::gfx::GetStats().targetSwitches, 4);  // and the back buffer, then the window
  kit::gfx::DeleteImage(picture);
}

TEST_F(Pictures, ShakenFrameAndAFadeAtHalf) {
  kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(200, 200, 200), true);
  kit::gfx::DrawBox(300, 220, 340, 260, kit::gfx::PackColour(255, 0, 0), true);
  DrawBitmapTextCentered(2, 320, 100, 0, "SHAKE");
  g_screenShake.magnitude = 21;
  g_screenShake.decay = 1;
  g_screenShake.framesLeft = 10;
  ComposeAndCapture("drawing_shake");
  // The copy is stretched by the magnitude: the red square moved off its place or grew.
  const double ox = g_screenShake.offsetX, m = g_screenShake.magnitude;
  const double sx = (640 + m) / 640.0;
  const int redX = static_cast<int>(ox - m + 320 * sx);
  const int redY = static_cast<int>(g_screenShake.offsetY - m + 240 * (480 + m) / 480.0);
  const Rgba red = Pixel(redX, redY);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);

  g_screenShake.framesLeft = 0;
  kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(200, 200, 200), true);
  DrawBitmapTextCentered(2, 320, 100, 0, "FADE");
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  StartScreenFade(30, 0, 30, kit::gfx::PackColour(0, 0, 0), 0);
  g_frameCounter += 15;  // halfway through the fade-in: opacity 128
  ComposeAndCapture("drawing_fade_half");
  EXPECT_NEAR(Pixel(10, 400).r, 200 * 127 / 255, 2);
}

// The game's own data set, read out of its archives: the real fonts, frames, meter and the name
// entry's character sheet. Skipped until the data set has been generated into the run folder.
class RealDataPictures : public drawing_test::KitTest {
 protected:
  RealDataPictures() : KitTest(kit::Backend::Gl) {}
  void SetUp() override {
    const char* run = std::getenv("VXO_RUN_DIR");
    if (run == nullptr || !std::filesystem::exists(std::filesystem::path(run) / "data2.dat")) {
      GTEST_SKIP() << "no generated data set in VXO_RUN_DIR";
    }
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(run);
    archive::ApplyGameArchiveSettings();
    KitTest::SetUp();
    InitScreenKit();
  }
  void TearDown() override {
    if (previous_.empty()) return;
    KitTest::TearDown();
    std::filesystem::current_path(previous_);
  }
  std::filesystem::path previous_;
};

TEST_F(RealDataPictures, FontsFramesMeterAndCharacterSheet) {
  for (int f = 0; f < 4; ++f) {
    ASSERT_NE(g_bitmapFonts.image[f], -1) << "font " << f;
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
    DrawBitmapText(f, 10, 8 + 34 * f, 1, "FONT %d 0123 ABC XYZ +-*/=.%%$&_@#\";:^()!?", f);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  for (int s = 0; s < 5; ++s) {
    DrawFrameBox(10 + 90 * s, 150, s, 80, 70, kit::gfx::PackColour(0, 0, 60));
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  DrawMeterBar(255, 255, 255, 70, 100, 235);
  DrawMeterBar(255, 100, 100, 30, 100, 243);
  const int sheet = MakeCharSheetGraph();
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  kit::gfx::DrawImage(100, 250, sheet, true);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  ComposeFrame();
  std::vector<std::uint8_t> pixels;
  vxo::test::KeepAndMatchBackBuffer("drawing_real_data", &pixels);
  ASSERT_FALSE(HasFatalFailure());
  int lit = 0;
  for (int y = 8; y < 8 + 26; ++y) {
    for (int x = 10; x < 400; ++x) lit += pixels[(static_cast<std::size_t>(y) * 640 + x) * 4] > 100;
  }
  EXPECT_GT(lit, 200) << "font 0 drew glyphs";
  kit::gfx::DeleteImage(sheet);
}

}  // namespace
