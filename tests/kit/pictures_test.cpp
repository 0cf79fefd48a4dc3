// Pictures on the gl back end (offscreen): the pixels the game's drawing relies on. Every scene is
// also captured into the screens folder for people to look at and compared with its golden picture
// (tests/golden/kit_<scene>.png).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/back_buffer_picture.h"
#include "tests/support/temp_dir.h"

namespace kit_test {
namespace {

namespace gfx = kit::gfx;

class Pictures : public KitOn {
 protected:
  Pictures() : KitOn(kit::Backend::Gl) {}

  // An image of solid colour, or split in two halves (left/right).
  static int Solid(int w, int h, Rgba c) { return Split(w, h, c, c); }
  static int Split(int w, int h, Rgba left, Rgba right) {
    std::vector<Rgba> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels[y * w + x] = x < w / 2 ? left : right;
    }
    return gfx::internal::CreateImageFromPixels(w, h,
                                                reinterpret_cast<std::uint8_t*>(pixels.data()));
  }
  // Fills the back buffer with one colour.
  static void Background(Rgba c) {
    gfx::SetBlendMode(gfx::kBlendNone, 255);
    gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(c.r, c.g, c.b), true);
  }
  Rgba At(int x, int y) {
    if (screen_.empty()) screen_ = gfx::ReadBackBufferPixels();
    return PixelAt(screen_, 640, x, y);
  }
  // Keeps the back buffer as the screens folder's kit_<name>.png and compares it with the golden.
  void Capture(const char* name) { vxo::test::KeepAndMatchBackBuffer(std::string("kit_") + name); }
  std::vector<std::uint8_t> screen_;
};

TEST_F(Pictures, BlendModesAndTheirClampedParameter) {
  Background({0, 0, 128, 255});
  const int red = Solid(40, 40, kRed);
  struct Case {
    int mode, param, x;
    Rgba expected;
  } cases[] = {
      {gfx::kBlendNone, 100, 20, {255, 0, 0, 255}},    // none ignores the parameter
      {gfx::kBlendAlpha, 128, 80, {128, 0, 64, 255}},  // half over the blue
      {gfx::kBlendAlpha, 300, 140, {255, 0, 0, 255}},  // clamped to 255
      {gfx::kBlendAlpha, -20, 200, {0, 0, 128, 255}},  // clamped to 0: nothing shows
      {gfx::kBlendAdd, 128, 260, {128, 0, 128, 255}},  // added at half strength
      {gfx::kBlendAdd, 999, 320, {255, 0, 128, 255}},
  };
  for (const Case& c : cases) {
    gfx::SetBlendMode(c.mode, c.param);
    gfx::DrawImage(c.x, 100, red, false);
  }
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  gfx::SetColourMultiplier(255, 128, 0);
  gfx::DrawImage(380, 100, Solid(40, 40, kWhite), false);
  gfx::SetColourMultiplier(255, 255, 255);
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(At(c.x + 20, 120), c.expected, 2))
        << "mode " << c.mode << " param " << c.param;
  }
  EXPECT_TRUE(Near(At(400, 120), {255, 128, 0, 255}, 1));
  Capture("blend_modes");
}

TEST_F(Pictures, AlphaIsWrittenWithTheColourFactorsIntoAlphaTargets) {
  const int target = gfx::MakeDrawTarget(200, 40, true);
  const int opaqueRed = Solid(40, 40, kRed);
  const int halfRed = Solid(40, 40, {255, 0, 0, 128});
  gfx::SelectDrawTarget(target);
  gfx::ClearDrawTarget();
  gfx::SetBlendMode(gfx::kBlendAdd, 255);
  gfx::DrawImage(0, 0, opaqueRed, true);  // additive glow on a cleared target keeps its alpha
  gfx::DrawImage(40, 0, halfRed, true);
  gfx::SetBlendMode(gfx::kBlendAlpha, 128);
  gfx::DrawImage(80, 0, opaqueRed, false);
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  gfx::DrawBox(120, 0, 160, 40, gfx::PackColour(0, 255, 0), true);  // boxes write alpha 1
  gfx::DrawImage(160, 0, halfRed, true);  // none + transparent still blends by the image's alpha
  const std::vector<std::uint8_t> pixels = gfx::ReadImagePixels(target);
  ASSERT_EQ(pixels.size(), 200u * 40 * 4);
  auto at = [&](int x) { return PixelAt(pixels, 200, x, 20); };
  EXPECT_TRUE(Near(at(20), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(at(60), {128, 0, 0, 64}));  // 0.5 * 0.5 of alpha, as for colour
  EXPECT_TRUE(Near(at(100), {128, 0, 0, 64}));
  EXPECT_TRUE(Near(at(140), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(at(180), {128, 0, 0, 64}));

  // The target drawn back over white shows the glow where its alpha says.
  gfx::SelectBackBuffer();
  Background(kWhite);
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  gfx::DrawImage(100, 100, target, true);
  EXPECT_TRUE(Near(At(120, 120), kRed));
  EXPECT_TRUE(Near(At(320, 120), kWhite));  // past the target's right edge
  Capture("alpha_target");
}

TEST_F(Pictures, PositiveAnglesTurnClockwiseAndFlipMirrors) {
  Background(kBlack);
  const int arrow = Split(40, 8, kRed, kGreen);  // tail red, head green
  gfx::DrawImageRotated(100, 100, 1.0, std::numbers::pi / 2, arrow, false, false);
  gfx::DrawImageRotated(200, 100, 2.0, 0.0, arrow, false, true);
  // Turned a quarter about its top-left point: the bar then hangs down-left of the pivot.
  gfx::DrawImageRotatedAbout(300, 100, 0, 0, 1.0, std::numbers::pi / 2, arrow, false, false);

  EXPECT_EQ(At(100, 112), kGreen);  // the head went down: clockwise on screen
  EXPECT_EQ(At(100, 88), kRed);
  EXPECT_EQ(At(85, 100), kBlack);   // nothing left where the unturned bar would be
  EXPECT_EQ(At(170, 100), kGreen);  // flipped and doubled: the head is on the left
  EXPECT_EQ(At(230, 100), kRed);
  EXPECT_EQ(At(296, 105), kRed);  // x' = -y, y' = x about (300, 100)
  EXPECT_EQ(At(296, 135), kGreen);
  EXPECT_EQ(At(304, 105), kBlack);
  Capture("rotation");
}

TEST_F(Pictures, BoxesAreHalfOpen) {
  Background(kBlack);
  gfx::DrawBox(10, 10, 20, 20, gfx::PackColour(255, 255, 255), true);
  gfx::DrawBox(40, 10, 50, 20, gfx::PackColour(255, 255, 255), false);
  gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(0, 0, 255), false);  // the screen's own border
  const struct {
    int x, y;
    Rgba expected;
  } cases[] = {
      {10, 10, kWhite}, {19, 19, kWhite},  {20, 19, kBlack},   {19, 20, kBlack}, {9, 10, kBlack},
      {40, 10, kWhite}, {49, 19, kWhite},  {45, 15, kBlack},   {50, 15, kBlack}, {45, 20, kBlack},
      {0, 0, kBlue},    {639, 479, kBlue}, {638, 478, kBlack},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.x, c.y), c.expected) << c.x << ", " << c.y;
  Capture("boxes");
}

TEST_F(Pictures, SubImagesSampleOnlyTheirOwnCells) {
  Background(kBlack);
  // A 2 x 2 sheet of 8 x 8 cells: red, green / blue, white.
  std::vector<Rgba> sheet(16 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x)
      sheet[y * 16 + x] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
  }
  vxo::test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(WritePng(dir.File("sheet.png"), 16, 16, sheet));
  const int image = gfx::LoadImage(dir.File("sheet.png").c_str());
  const int green = gfx::MakeSubImage(image, 8, 0, 8, 8);
  const int blue = gfx::MakeSubImage(image, 0, 8, 8, 8);
  gfx::DrawImageStretched(100, 100, 164, 164, green, false);
  gfx::DrawImage(200, 100, blue, false);
  gfx::DrawImageRegion(300, 100, 4, 4, 8, 8, image, false);  // straddles all four cells
  for (int x : {100, 131, 163}) {
    for (int y : {100, 163}) EXPECT_EQ(At(x, y), kGreen) << x << ", " << y;
  }
  EXPECT_EQ(At(164, 164), kBlack);
  EXPECT_EQ(At(200, 100), kBlue);
  EXPECT_EQ(At(207, 107), kBlue);
  EXPECT_EQ(At(300, 100), kRed);
  EXPECT_EQ(At(307, 100), kGreen);
  EXPECT_EQ(At(300, 107), kBlue);
  EXPECT_EQ(At(307, 107), kWhite);
  Capture("sub_images");
}

TEST_F(Pictures, ClipLimitsDrawingAndChoosingATargetResetsIt) {
  Background(kBlack);
  gfx::SetClipRect(100, 100, 110, 120);
  gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(255, 0, 0), true);
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(109, 119), kRed);
  EXPECT_EQ(At(110, 119), kBlack);
  EXPECT_EQ(At(99, 100), kBlack);
  Capture("clip");

  gfx::SelectBackBuffer();
  screen_.clear();
  gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(0, 255, 0), true);
  EXPECT_EQ(At(0, 0), kGreen);
}

TEST_F(Pictures, TrianglesCarryVertexColourAndRepeatTheirTexture) {
  Background(kBlack);
  const gfx::Vertex shaded[3] = {
      {100, 100, 0, 0, 255, 0, 0, 255},
      {200, 100, 0, 0, 0, 255, 0, 255},
      {100, 200, 0, 0, 0, 0, 255, 255},
  };
  gfx::DrawTriangles(shaded, 3, -1, false);
  const int split = Split(2, 1, kRed, kGreen);
  // One quad with u running 0..2: the red/green image shows twice.
  const gfx::Vertex repeated[6] = {
      {300, 100, 0, 0, 255, 255, 255, 255}, {340, 100, 2, 0, 255, 255, 255, 255},
      {340, 110, 2, 1, 255, 255, 255, 255}, {300, 100, 0, 0, 255, 255, 255, 255},
      {340, 110, 2, 1, 255, 255, 255, 255}, {300, 110, 0, 1, 255, 255, 255, 255},
  };
  gfx::DrawTriangles(repeated, 6, split, false);
  EXPECT_TRUE(Near(At(101, 101), {250, 2, 2, 255}, 6));
  EXPECT_TRUE(Near(At(133, 133), {85, 85, 85, 255}, 6));
  EXPECT_EQ(At(160, 160), kBlack);  // outside the triangle
  const int xs[] = {305, 315, 325, 335};
  const Rgba expected[] = {kRed, kGreen, kRed, kGreen};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(xs[i], 105), expected[i]) << xs[i];
  Capture("triangles");
}

TEST_F(Pictures, TargetsAreSampledUprightAndTheBackBufferSurvivesPresent) {
  const int target = gfx::MakeDrawTarget(64, 64, false);
  gfx::SelectDrawTarget(target);
  gfx::DrawBox(0, 0, 64, 16, gfx::PackColour(255, 0, 0), true);  // a red band on top
  gfx::SelectBackBuffer();
  Background(kBlack);
  gfx::DrawImage(10, 10, target, false);
  gfx::Present();
  gfx::DrawImage(100, 10, target, false);  // composed over what was presented
  gfx::Present();
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(10, 40), kBlack);
  EXPECT_EQ(At(100, 10), kRed);
  EXPECT_EQ(At(100, 40), kBlack);
  Capture("upright_target");

  // Without alpha the target reads back opaque; captures of it too.
  const std::vector<std::uint8_t> pixels = gfx::ReadImagePixels(target);
  EXPECT_EQ(PixelAt(pixels, 64, 5, 40), kBlack);
}

TEST_F(Pictures, QuadsMapTheImageOntoFourCorners) {
  Background(kBlack);
  const int arrow = Split(40, 8, kRed, kGreen);
  // Top-left, top-right, bottom-right, bottom-left turned a half round: the head points left.
  gfx::DrawImageQuad(200, 120, 100, 120, 100, 100, 200, 100, arrow, false);
  EXPECT_EQ(At(110, 110), kGreen);
  EXPECT_EQ(At(190, 110), kRed);
  Capture("quad");
}

}  // namespace
}  // namespace kit_test
