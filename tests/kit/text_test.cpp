// The default font and the on-screen text list.
#include <gtest/gtest.h>

#include "kit/gfx.h"
#include "kit/text.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/back_buffer_picture.h"

namespace kit_test {
namespace {

namespace gfx = kit::gfx;
namespace text = kit::text;

// The suite runs once per back end. TearDown empties the on-screen list, which is drawn on every
// Present until cleared, so lines left by one test do not show in the next.
class Text : public KitOnEach {
 protected:
  void TearDown() override {
    text::ClearScreenLines();
    KitOnEach::TearDown();
  }
};

// A string's width is its characters' widths added up, so four W measure four times one W. Empty
// and null strings both measure 0, and doubling the size widens a W.
TEST_P(Text, WidthsComeFromTheFontOnBothBackEnds) {
  text::SetDefaultFont("any face", 13, 1, -1);
  const int one = text::StringWidth("W");
  EXPECT_GT(one, 3);
  EXPECT_EQ(text::StringWidth("WWWW"), 4 * one);
  EXPECT_EQ(text::StringWidth(""), 0);
  EXPECT_EQ(text::StringWidth(nullptr), 0);
  text::SetDefaultFont("any face", 26, 1, -1);
  EXPECT_GT(text::StringWidth("W"), one);
}

TEST_P(Text, ScreenLinesSplitAtLineFeedsAndDrawOverEveryPresent) {
  text::AddScreenLine("read error\n");
  text::AddScreenLine("read ");
  text::AddScreenLine("error\nagain");
  // A line feed ends a line, and text after the last feed stays open. So 'read ' and 'error' join
  // into one line, and 'again' waits for more.
  EXPECT_EQ(text::ScreenLines(), (std::vector<std::string>{"read error", "read error", "again"}));

  gfx::ResetStats();
  gfx::Present();
  // The counts add up across presents since ResetStats. Three lines draw three primitives on each
  // Present, and an empty list adds none.
  EXPECT_EQ(gfx::GetStats().primitives, 3);  // one string image a line
  gfx::Present();
  EXPECT_EQ(gfx::GetStats().primitives, 6);
  text::ClearScreenLines();
  EXPECT_TRUE(text::ScreenLines().empty());
  gfx::Present();
  EXPECT_EQ(gfx::GetStats().primitives, 6);
}

// The name function gives each instance the suffix Gl or Null.
INSTANTIATE_TEST_SUITE_P(BothBackends, Text,
                         ::testing::Values(kit::Backend::Null, kit::Backend::Gl),
                         [](const auto& info) {
                           return info.param == kit::Backend::Gl ? "Gl" : "Null";
                         });

// Pictures are read back from the GL back buffer, so this suite runs on Gl alone.
class TextPictures : public KitOn {
 protected:
  TextPictures() : KitOn(kit::Backend::Gl) {}
};

TEST_F(TextPictures, StringsDrawInTheirColourWithAnEdge) {
  gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(0, 0, 80), true);
  text::SetDefaultFont("any face", 26, 1, -1);
  text::DrawString(20, 20, "VEXEL ORVANE", gfx::PackColour(255, 255, 0),
                   gfx::PackColour(255, 0, 0));
  text::DrawString(20, 60, "plain", gfx::PackColour(255, 255, 255), 0);
  const std::vector<std::uint8_t> pixels = gfx::ReadBackBufferPixels();
  int yellow = 0, red = 0, white = 0;
  // Counts the clearly yellow, red and white pixels of the top-left 300 x 100 area over the dark
  // blue fill. This takes in the yellow text and red edge of the first string, and the white of
  // the second, which is drawn with 0 as its edge colour.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) {
      const Rgba c = PixelAt(pixels, 640, x, y);
      if (c.r > 240 && c.g > 240 && c.b < 20) ++yellow;
      if (c.r > 240 && c.g < 20 && c.b < 20) ++red;
      if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
    }
  }
  EXPECT_GT(yellow, 100);
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 50);
  vxo::test::KeepAndMatchBackBuffer("kit_text");

  // The on-screen list is drawn over the window's copy only, never into the back buffer.
  const std::vector<std::uint8_t> before = gfx::ReadBackBufferPixels();
  text::AddScreenLine("read error\n");
  gfx::Present();
  EXPECT_EQ(gfx::ReadBackBufferPixels(), before);
}

}  // namespace
}  // namespace kit_test
