// The conventions every menu shares: captions and their fonts, the item fades, the two cursor
// highlights.
#include <gtest/gtest.h>

#include <cmath>

#include "front/menu/menu_base.h"
#include "kit/gfx.h"
#include "tests/front/menu_fixture.h"

namespace front_test {
namespace {

using MenuConventionsTest = MenuTest;

TEST_F(MenuConventionsTest, CaptionsUseFontTwoForMenusAndThreeForTitlesAndReplaceTheOldImage) {
  struct Case {
    bool title;
    int font;
  };
  // A plain menu captions in font 2 and a title menu in font 3.
  for (const Case& c : {Case{false, 2}, Case{true, 3}}) {
    SCOPED_TRACE(c.font);
    std::unique_ptr<CL_MENU_BASE> menu =
        c.title ? std::make_unique<CL_TITLE_BASE>() : std::make_unique<CL_MENU_BASE>();
    // The sprite goes into slot 3, becomes the current item, is centred on (320, 165), and starts
    // with additive blending and full alpha.
    CL_SEQUENCE_OBJECT* item = MakeItemSprite(*menu, 3, 320, 165);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu->own[3], item);
    EXPECT_EQ(menu->currentItem, item);
    EXPECT_EQ(item->baseX, 320);
    EXPECT_EQ(item->baseY, 165);
    EXPECT_EQ(item->blendMode, kit::gfx::kBlendAdd);
    EXPECT_EQ(item->alpha, 255);

    // The live-image count is taken before the first caption, so that any images the captions
    // leave behind can be counted.
    const int live = kit::gfx::GetStats().liveImages;
    menu->SetCaption("RESET");
    const int first = item->graph;
    EXPECT_EQ(item->ownsGraph, 1);
    // "RESET" is five cells wide and one cell high in the chosen font.
    EXPECT_EQ(item->width, 5 * g_bitmapFonts.cellWidth[c.font]);
    EXPECT_EQ(item->height, g_bitmapFonts.cellHeight[c.font]);
    menu->SetCaption("NO");
    EXPECT_EQ(item->width, 2 * g_bitmapFonts.cellWidth[c.font]);
    int w = 0, h = 0;
    EXPECT_EQ(kit::gfx::GetImageSize(first, &w, &h), -1) << "the old caption image is deleted";
    // The second caption deletes the first caption's image, so one image more than before remains
    // alive.
    EXPECT_EQ(kit::gfx::GetStats().liveImages, live + 1);
  }
}

TEST_F(MenuConventionsTest, ItemsFadeInAndOutOverFourteenFramesAfterTheirDelay) {
  CL_SEQUENCE_OBJECT in;
  CL_SEQUENCE_OBJECT out;
  FadeInItem(in, 4);
  FadeOutItem(out, 4);
  struct Case {
    int steps;
    double in;
  };
  const double speed = 255.0 / 14;
  // Both fades wait for their delay of 4 and then move 255/14 a frame. Step 5 gives one increment,
  // step 14 gives ten, and step 18 (delay plus 14) reaches 255, where alpha stops. The fade-out
  // mirrors this as 255 minus the fade-in.
  const Case cases[] = {{1, 0}, {4, 0}, {5, speed}, {14, 10 * speed}, {18, 255}, {40, 255}};
  int done = 0;
  for (const Case& c : cases) {
    for (; done < c.steps; ++done) {
      in.Step();
      out.Step();
    }
    SCOPED_TRACE(c.steps);
    EXPECT_NEAR(in.alpha, c.in, 1e-9);
    EXPECT_NEAR(out.alpha, 255 - c.in, 1e-9);
  }
}

TEST_F(MenuConventionsTest, TheHighlightBoxBlinksOverTheCursorItem) {
  CL_SEQUENCE_OBJECT item;
  item.x = 320;
  item.y = 215;
  item.width = 110;
  item.height = 38;
  // An even and an odd frame check both sides of the blink.
  for (int frame : {4, 5}) {
    TakeDrawLog();
    DrawHighlightBox(&item, frame);
    const std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].op, kit::gfx::DrawOp::Box);
    EXPECT_EQ(log[0].blendMode, kit::gfx::kBlendAlpha);
    // An odd frame draws at 200 and an even frame at 0.
    EXPECT_EQ(log[0].blendParam, frame % 2 == 1 ? 200 : 0);
    EXPECT_EQ(log[0].colour, kit::gfx::PackColour(0, 255, 0));
    // The box spans half the width (55) on each side and half the height (19) up, plus 3 more
    // pixels at the bottom.
    EXPECT_EQ(log[0].x0, 320 - 55);
    EXPECT_EQ(log[0].y0, 215 - 19);
    EXPECT_EQ(log[0].x1, 320 + 55);
    EXPECT_EQ(log[0].y1, 215 + 19 + 3);
  }
  int mode = -1, param = -1;
  // After drawing, the blend state returns to none with parameter 255.
  kit::gfx::GetBlendMode(&mode, &param);
  EXPECT_EQ(mode, kit::gfx::kBlendNone);
  EXPECT_EQ(param, 255);
}

TEST_F(MenuConventionsTest, TheTitleBandsLieBehindEveryItemAndTheGreenBoxBehindTheCursorOne) {
  CL_SEQUENCE_OBJECT items[3];
  SceneObjects slots{};
  for (int k = 0; k < 3; ++k) {
    items[k].x = 320;
    items[k].y = 200 + 36 * k;
    items[k].width = 80;
    items[k].height = 16;
    items[k].alpha = 100.7 + k;
    slots[k] = &items[k];
  }
  // Three items, with the cursor on item 1 and frame 7 (odd).
  DrawHighlightBands(slots, 3, 1, 7);
  const std::vector<kit::gfx::DrawRecord> log = TakeDrawLog();
  ASSERT_EQ(log.size(), 4u) << "three bands and one cursor box";
  for (int k = 0; k < 3; ++k) {
    // The cursor box is drawn right after the cursor item's band, so the bands are log entries 0,
    // 1 and 3 and the box is entry 2.
    const kit::gfx::DrawRecord& band = log[k < 2 ? k : 3];
    SCOPED_TRACE(k);
    EXPECT_EQ(band.colour, kit::gfx::PackColour(0, 0, 0));
    // Each band's blend parameter is its item's alpha truncated: 100.7 gives 100, 101.7 gives 101
    // and 102.7 gives 102.
    EXPECT_EQ(band.blendParam, 100 + k);
    EXPECT_EQ(band.x0, 0);
    EXPECT_EQ(band.x1, 640);
    // A band runs across the full 640 width, from half the item's height plus 2 above its centre
    // to half plus 3 below.
    EXPECT_EQ(band.y0, 200 + 36 * k - 8 - 2);
    EXPECT_EQ(band.y1, 200 + 36 * k + 8 + 3);
  }
  const kit::gfx::DrawRecord& cursor = log[2];
  EXPECT_EQ(cursor.colour, kit::gfx::PackColour(0, 255, 0));
  EXPECT_EQ(cursor.blendParam, 101) << "odd frame: the item's own alpha, truncated";
  // The cursor box is the item's width plus 2 on each side and is centred on item 1's y of 236.
  EXPECT_EQ(cursor.x0, 320 - 40 - 2);
  EXPECT_EQ(cursor.x1, 320 + 40 + 2);
  EXPECT_EQ(cursor.y0, 236 - 8 - 2);
  EXPECT_EQ(cursor.y1, 236 + 8 + 3);
}

}  // namespace
}  // namespace front_test
