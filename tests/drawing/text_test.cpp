// Bitmap text, text images, the character sheet, frame boxes, meter bars and wrapped text, checked
// through the draw log on the null back end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/gfx.h"
#include "kit/text.h"
#include "shell/drawing/screen.h"
#include "tests/drawing/screen_kit_fixture.h"

namespace {
using kit::gfx::DrawOp;
using kit::gfx::DrawRecord;

using DrawingKit = drawing_test::ScreenKitTest;

// Keeps only the records of one kind, in log order, so a test can index them without the other
// draws in between.
std::vector<DrawRecord> Only(const std::vector<DrawRecord>& log, DrawOp op) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : log) {
    if (r.op == op) out.push_back(r);
  }
  return out;
}

TEST_F(DrawingKit, BitmapTextDrawsOneCellPerCharacterAndSkipsUnknownOnes) {
  // Sampling and blend are set away from their defaults to show what text drawing overrides and
  // what it leaves.
  kit::gfx::SetSampling(kit::gfx::kBilinear);
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 77);
  // The position is truncated to (100, 50), and '?' follows 'A' one 8-pixel cell later at 108;
  // lowercase 'b' has no cell in the set and draws nothing.
  DrawBitmapText(1, 100.9, 50.5, 1, "%s", "A?b");
  const std::vector<DrawRecord> glyphs = Only(TakeDrawLog(), DrawOp::Region);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].x0, 100);
  EXPECT_EQ(glyphs[0].y0, 50);
  EXPECT_EQ(glyphs[0].srcX, 10 * 8);
  EXPECT_EQ(glyphs[0].srcW, 8);
  EXPECT_EQ(glyphs[0].srcH, 16);
  EXPECT_EQ(glyphs[0].image, g_bitmapFonts.image[1]);
  EXPECT_EQ(glyphs[1].x0, 108);
  EXPECT_EQ(glyphs[1].srcX, 56 * 8);
  // Additive keeps the parameter, uses nearest sampling, and leaves the blend mode to the caller.
  EXPECT_EQ(glyphs[0].blendMode, 2);
  EXPECT_EQ(glyphs[0].blendParam, 77);
  EXPECT_EQ(glyphs[0].sampling, kit::gfx::kNearest);
  EXPECT_TRUE(glyphs[0].transparent);
  EXPECT_EQ(kit::gfx::GetSampling(), kit::gfx::kBilinear);
  int mode = -1, param = -1;
  kit::gfx::GetBlendMode(&mode, &param);
  EXPECT_EQ(mode, 2);
}

TEST_F(DrawingKit, CentredTextStartsHalfItsWidthLeft) {
  // Font 0 cells are 12 wide, so HELLO spans 60 and starts at 320 - 30 = 290; ABC in font 1 spans
  // 24, giving 308; '1' in font 2 spans 22, giving 309; empty text draws nothing.
  struct Case {
    int font;
    const char* text;
    int firstX;
  } cases[] = {{0, "HELLO", 290}, {1, "ABC", 308}, {2, "1", 309}, {3, "", 0}};
  for (const Case& c : cases) {
    DrawBitmapTextCentered(c.font, 320, 10, 0, "%s", c.text);
    const std::vector<DrawRecord> glyphs = Only(TakeDrawLog(), DrawOp::Region);
    ASSERT_EQ(glyphs.size(), std::string(c.text).size()) << c.text;
    if (!glyphs.empty()) {
      EXPECT_EQ(glyphs[0].x0, c.firstX) << c.text;
    }
  }
}

TEST_F(DrawingKit, TextLongerThanTheBufferIsCut) {
  // Formatted text is cut to 1023 characters, so 2000 ones draw 1023 glyphs; a font index beyond
  // the four loaded fonts draws nothing at all.
  const std::string longText(2000, '1');
  DrawBitmapText(1, 0, 0, 0, "%s", longText.c_str());
  EXPECT_EQ(Only(TakeDrawLog(), DrawOp::Region).size(), 1023u);
  DrawBitmapText(7, 0, 0, 0, "X");  // no such font
  EXPECT_TRUE(TakeDrawLog().empty());
}

TEST_F(DrawingKit, TextImagesAndTheCharacterSheetHaveTheirSizes) {
  // Font 2 cells are 22 x 38 and "STAGE 3" has seven characters, so the image is 154 x 38 and
  // receives one glyph per character.
  const int caption = MakeTextGraph(2, 1, "STAGE %d", 3);
  int w = 0, h = 0;
  ASSERT_EQ(kit::gfx::GetImageSize(caption, &w, &h), 0);
  EXPECT_EQ(w, 22 * 7);
  EXPECT_EQ(h, 38);
  const std::vector<DrawRecord> glyphs = Only(TakeDrawLog(), DrawOp::Region);
  ASSERT_EQ(glyphs.size(), 7u);
  EXPECT_EQ(glyphs[0].target, caption);
  // Glyphs go into the image with blend mode 2 at 255, and afterwards the blend state is back at
  // mode 0.
  EXPECT_EQ(glyphs[0].blendMode, 2);
  EXPECT_EQ(glyphs[0].blendParam, 255);
  int mode = -1, param = -1;
  kit::gfx::GetBlendMode(&mode, &param);
  EXPECT_EQ(mode, 0);

  // The sheet lays the 58 font-3 cells ten to a row on a 44 x 38 grid, 10 x 44 = 440 wide and 6 x
  // 38 = 228 high, so cell 57 lands in row 5, column 7.
  const int sheet = MakeCharSheetGraph();
  ASSERT_EQ(kit::gfx::GetImageSize(sheet, &w, &h), 0);
  EXPECT_EQ(w, 440);
  EXPECT_EQ(h, 228);
  const std::vector<DrawRecord> cells = Only(TakeDrawLog(), DrawOp::Region);
  ASSERT_EQ(cells.size(), 58u);
  EXPECT_EQ(cells[57].x0, 44 * 7);  // cell 57: column 7, row 5
  EXPECT_EQ(cells[57].y0, 38 * 5);
  EXPECT_EQ(cells[57].srcX, 57 * 22);
  EXPECT_EQ(cells[57].image, g_bitmapFonts.image[3]);
  kit::gfx::DeleteImage(caption);
  kit::gfx::DeleteImage(sheet);
}

TEST_F(DrawingKit, MeterBarSpansFromFiftyFiveByValue) {
  // The bar starts at x 55 and spans 415 pixels at full value: 50 of 100 gives 55 + 207.5,
  // truncated to 262; -5 stops at 55; 150 reaches 55 + 622.5, that is 677; a max of 0 draws
  // nothing, and a red of -1 draws at 255.
  struct Case {
    int red;
    double value, max;
    int right;  // -1: nothing drawn
    int expectRed;
  } cases[] = {
      {200, 50, 100, 262, 200}, {-1, 100, 100, 470, 255}, {10, -5, 100, 55, 10},
      {10, 150, 100, 677, 10},  {10, 5, 0, -1, 0},
  };
  for (const Case& c : cases) {
    DrawMeterBar(c.red, 20, 30, c.value, c.max, 300);
    const std::vector<DrawRecord> bars = Only(TakeDrawLog(), DrawOp::Stretched);
    if (c.right == -1) {
      EXPECT_TRUE(bars.empty());
      continue;
    }
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].x0, 55);
    EXPECT_EQ(bars[0].y0, 300);
    EXPECT_EQ(bars[0].x1, c.right) << c.value << "/" << c.max;
    EXPECT_EQ(bars[0].y1, 304);
    EXPECT_EQ(bars[0].red, c.expectRed);
    EXPECT_EQ(bars[0].image, g_meterGraph);
    EXPECT_FALSE(bars[0].transparent);
  }
}

TEST_F(DrawingKit, FrameBoxFillsInsideTheInsetAndPlacesTheEightPieces) {
  // The fill box is inset by 3 on every side, from (103, 53) to (300 - 3, 170 - 3).
  DrawFrameBox(100, 50, 4, 200, 120, kit::gfx::PackColour(0, 0, 0));
  const std::vector<DrawRecord> log = TakeDrawLog();
  // One fill box, two sides, two top pieces and four corners, in that order.
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0].op, DrawOp::Box);
  EXPECT_EQ(log[0].x0, 103);
  EXPECT_EQ(log[0].y0, 53);
  EXPECT_EQ(log[0].x1, 297);
  EXPECT_EQ(log[0].y1, 167);
  const FRAME_STYLE& style = g_frameStyles[4];
  // Left side from (x, y + 7) to (x + a, bottom - 7), right side turned round.
  EXPECT_EQ(log[1].op, DrawOp::Quad);
  EXPECT_EQ(log[1].image, style.side);
  EXPECT_EQ(log[1].x0, 100);
  // The left side begins 7 below the top, past the corner (50 + 7 = 57); the right side is turned
  // round, so it is recorded from its far end, (300, 170 - 7).
  EXPECT_EQ(log[1].y0, 57);
  EXPECT_EQ(log[2].x0, 300);
  EXPECT_EQ(log[2].y0, 163);
  EXPECT_EQ(log[3].image, style.top);
  // The top piece begins at (106, 50); the bottom one, turned round, is recorded from (293, 170).
  EXPECT_EQ(log[3].x0, 106);
  EXPECT_EQ(log[3].y0, 50);
  EXPECT_EQ(log[4].x0, 293);
  EXPECT_EQ(log[4].y0, 170);
  const float corners[4][2] = {{100, 50}, {300, 50}, {300, 170}, {100, 170}};
  // The corners go clockwise from the top-left, each turned a further quarter turn about its own
  // point and drawn with nearest sampling.
  for (int i = 0; i < 4; ++i) {
    const DrawRecord& r = log[5 + i];
    EXPECT_EQ(r.op, DrawOp::RotatedAbout);
    EXPECT_EQ(r.image, style.corner);
    EXPECT_EQ(r.x0, corners[i][0]);
    EXPECT_EQ(r.y0, corners[i][1]);
    EXPECT_DOUBLE_EQ(r.angle, M_PI / 2 * i);
    EXPECT_EQ(r.sampling, kit::gfx::kNearest);
  }
}

TEST_F(DrawingKit, WrappedTextBreaksAtTheLimitAndAtLineFeeds) {
  // Centred lines sit at x - width / 2, so their positions tell which text each line holds.
  struct Case {
    const char* text;
    int lineLength;
    std::vector<std::string> lines;
  } cases[] = {
      // A full line takes the character that stopped it along.
      {"ABCDEFGHIJKL", 5, {"ABCDE", "FGHIJ", "KL"}},
      {"AB\nCD", 10, {"AB", "CD"}},
      {"ABCD\nEF", 5, {"ABCD", "EF"}},
      {"ABCDE\nF", 5, {"ABCDE", "", "F"}},
      {"", 5, {""}},
      // A character of several bytes is never split: the one that stops a full line goes whole
      // with it, and one that reaches past the limit stays whole on its line.
      {"ABCD\u00e9F", 5, {"ABCD\u00e9", "F"}},
      {"ABCD\u3042\u3044", 5, {"ABCD\u3042", "\u3044"}},
      {"ABC\u00e9DEF", 5, {"ABC\u00e9D", "EF"}},
  };
  // When a line fills exactly before a line feed, the feed then ends a second, empty line, as in
  // "ABCDE\nF".
  for (const Case& c : cases) {
    // Lines start at y 100 and move down 16 pixels, the height of a font 1 cell; an empty line
    // draws no image but still takes its 16 pixels.
    DrawWrappedText(320, 100, 1, c.lineLength, kit::gfx::PackColour(255, 255, 255), "%s", c.text);
    std::vector<DrawRecord> drawn = Only(TakeDrawLog(), DrawOp::Image);
    int y = 100;
    size_t nonEmpty = 0;
    for (const std::string& line : c.lines) {
      if (!line.empty()) {
        ASSERT_LT(nonEmpty, drawn.size()) << c.text;
        EXPECT_EQ(drawn[nonEmpty].y0, y) << c.text << " / " << line;
        EXPECT_EQ(drawn[nonEmpty].x0, 320 - kit::text::StringWidth(line.c_str()) / 2)
            << c.text << " / " << line;
        ++nonEmpty;
      }
      y += 16;
    }
    // Empty lines draw no image, so the number of images equals the number of non-empty lines.
    EXPECT_EQ(drawn.size(), nonEmpty) << c.text;
  }
}

}  // namespace
