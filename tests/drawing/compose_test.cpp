// Start-up of the drawing kit and the composition of a frame.
#include <gtest/gtest.h>

#include <vector>

#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "tests/drawing/screen_kit_fixture.h"

namespace {
using kit::gfx::DrawOp;
using kit::gfx::DrawRecord;

// The target the draw log records for a draw onto the back buffer rather than onto an image.
constexpr int kBackBuffer = -2;

using Compose = drawing_test::ScreenKitTest;

// Work and snapshot screens are 640 wide. The font table holds 58 characters: digits at 0–9,
// capitals from 10, then punctuation. Lower case is absent, so 'b' gives -1. For each frame style,
// the side image is thickness wide and length tall, the top image is the same transposed, and the
// corner is 7 wide.
TEST_F(Compose, InitMakesTheScreensAndLoadsEveryImage) {
  int w = 0, h = 0;
  ASSERT_EQ(kit::gfx::GetImageSize(g_workScreen, &w, &h), 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ASSERT_EQ(kit::gfx::GetImageSize(g_snapshotScreen, &w, &h), 0);
  EXPECT_EQ(w, 640);
  const int widgetSizes[4] = {13, 13, 12, 12};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(kit::gfx::GetImageSize(g_widgetGraphs[i], &w, &h), 0);
    EXPECT_EQ(w, widgetSizes[i]);
    EXPECT_EQ(h, widgetSizes[i]);
  }
  EXPECT_NE(g_meterGraph, -1);
  EXPECT_EQ(g_bitmapFonts.length, 58);
  EXPECT_EQ(FindBitmapChar('0'), 0);
  EXPECT_EQ(FindBitmapChar('A'), 10);
  EXPECT_EQ(FindBitmapChar('@'), 46);
  EXPECT_EQ(FindBitmapChar('"'), 48);
  EXPECT_EQ(FindBitmapChar(' '), 54);
  EXPECT_EQ(FindBitmapChar('?'), 56);
  EXPECT_EQ(g_bitmapFonts.chars[57], ' ');
  EXPECT_EQ(FindBitmapChar('b'), -1);
  const int cells[4][2] = {{12, 26}, {8, 16}, {22, 38}, {22, 38}};
  for (int f = 0; f < 4; ++f) {
    EXPECT_NE(g_bitmapFonts.image[f], -1);
    EXPECT_EQ(g_bitmapFonts.cellWidth[f], cells[f][0]);
    EXPECT_EQ(g_bitmapFonts.cellHeight[f], cells[f][1]);
  }
  const int thickness[5] = {2, 3, 5, 2, 4};
  const int length[5] = {7, 7, 7, 7, 4};
  const int inset[5] = {1, 1, 1, 1, 3};
  for (int s = 0; s < 5; ++s) {
    const FRAME_STYLE& style = g_frameStyles[s];
    ASSERT_EQ(kit::gfx::GetImageSize(style.side, &w, &h), 0);
    EXPECT_EQ(w, thickness[s]);
    EXPECT_EQ(h, length[s]);
    ASSERT_EQ(kit::gfx::GetImageSize(style.top, &w, &h), 0);
    EXPECT_EQ(w, length[s]);
    EXPECT_EQ(h, thickness[s]);
    ASSERT_EQ(kit::gfx::GetImageSize(style.corner, &w, &h), 0);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(style.inset, inset[s]);
  }
}

// The shake decays before the picture is placed, so magnitude 10 becomes 9. The work screen is
// stretched from offset − 9 to offset + 640 (and + 480 vertically), so the left and top edges move
// out by 9. It is presented once, the frame counter goes to 1, and only then is the work screen
// boxed black.
TEST_F(Compose, ShakenFrameStretchesTheWorkScreenPresentsAndCounts) {
  g_screenShake.magnitude = 10;
  g_screenShake.decay = 1;
  g_screenShake.framesLeft = 5;
  kit::gfx::ResetStats();
  ComposeFrame();
  EXPECT_EQ(kit::gfx::GetStats().presents, 1);
  EXPECT_EQ(g_frameCounter, 1);
  const std::vector<DrawRecord> log = TakeDrawLog();
  ASSERT_EQ(log.size(), 2u);
  // The left and top edges move out by the magnitude; the right and bottom follow the offsets.
  const SCREEN_SHAKE& shake = g_screenShake;
  EXPECT_EQ(shake.magnitude, 9);
  EXPECT_EQ(log[0].op, DrawOp::Stretched);
  EXPECT_EQ(log[0].target, kBackBuffer);
  EXPECT_EQ(log[0].image, g_workScreen);
  EXPECT_FALSE(log[0].transparent);
  EXPECT_EQ(log[0].x0, static_cast<int>(shake.offsetX - 9));
  EXPECT_EQ(log[0].y0, static_cast<int>(shake.offsetY - 9));
  EXPECT_EQ(log[0].x1, static_cast<int>(shake.offsetX + 640));
  EXPECT_EQ(log[0].y1, static_cast<int>(shake.offsetY + 480));
  EXPECT_EQ(log[0].blendMode, 0);
  // Then the work screen is blanked for the next frame.
  EXPECT_EQ(log[1].op, DrawOp::Box);
  EXPECT_EQ(log[1].target, g_workScreen);
  EXPECT_EQ(log[1].colour, kit::gfx::PackColour(0, 0, 0));
}

// The final fade's 60 reaches the copy as blend mode 1 with parameter 60. Without shake the copy
// spans 0 … 640. The screen fade's box is drawn onto the back buffer after the copy, here at
// parameter 255, so it covers the picture.
TEST_F(Compose, FinalFadeBlendsTheCopyAndTheFadeBoxComesAfterIt) {
  g_finalFade = FINAL_FADE{0, 0, 10, 0, 60.0};
  StartScreenFade(0, 5, 5, kit::gfx::PackColour(0, 0, 0), 0);
  ComposeFrame();
  const std::vector<DrawRecord> log = TakeDrawLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].op, DrawOp::Stretched);
  EXPECT_EQ(log[0].blendMode, 1);
  EXPECT_EQ(log[0].blendParam, 60);
  EXPECT_EQ(log[0].x0, 0);
  EXPECT_EQ(log[0].x1, 640);
  EXPECT_EQ(log[1].op, DrawOp::Box);
  EXPECT_EQ(log[1].target, kBackBuffer);
  EXPECT_EQ(log[1].blendParam, 255);
}

// The copy into the snapshot screen comes before the copy to the back buffer, and the request is
// cleared. The next frame therefore leaves the snapshot screen untouched.
TEST_F(Compose, ASnapshotRequestCopiesThePictureOfTheStepThatAsked) {
  g_snapshotRequest = 1;
  ComposeFrame();
  EXPECT_EQ(g_snapshotRequest, 0);
  const std::vector<DrawRecord> log = TakeDrawLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].op, DrawOp::Stretched);
  EXPECT_EQ(log[0].target, g_snapshotScreen);
  EXPECT_EQ(log[0].image, g_workScreen);
  EXPECT_EQ(log[1].target, kBackBuffer);
  ComposeFrame();
  for (const DrawRecord& r : TakeDrawLog()) EXPECT_NE(r.target, g_snapshotScreen);
}

}  // namespace
