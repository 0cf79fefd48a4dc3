// 3-D drawing on small scenes: where models land (axes, camera angles, screen centre), which way
// a positive turn goes, fog, replaced textures the right way up, depth, lighting; and on the null
// back end the same calls counted with nothing drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "kit/model.h"
#include "kit/scene.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace gfx = kit::gfx;
namespace model = kit::model;
namespace scene = kit::scene;
using kit_test::Near;
using kit_test::Rgba;

constexpr double kPi = std::numbers::pi;
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A 100 x 100 square in the x-y plane facing the camera: texture row 0 along its top (+y) edge,
// column 0 along its left (-x) edge. One material, no texture of its own.
const char* const kSquare =
    "Metasequoia Document\nFormat Text Ver 1.0\n\n"
    "Material 1 {\n\t\"sq\" col(1 1 1 1) dif(0.8) amb(0.6) emi(0) spc(0) power(5)\n}\n"
    "Object \"sq\" {\n"
    "\tvertex 4 {\n\t\t-50 50 0\n\t\t50 50 0\n\t\t50 -50 0\n\t\t-50 -50 0\n\t}\n"
    "\tface 1 {\n\t\t4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\n\t}\n"
    "}\nEof\n";

// Pixels of a w x h image: the left half a, the right half b (or top and bottom halves).
int TwoColourImage(int w, int h, Rgba a, Rgba b, bool vertical) {
  std::vector<Rgba> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[y * w + x] = (vertical ? y < h / 2 : x < w / 2) ? a : b;
  return gfx::internal::CreateImageFromPixels(w, h, reinterpret_cast<std::uint8_t*>(pixels.data()));
}

class SceneTest : public kit_test::KitOn {
 protected:
  explicit SceneTest(kit::Backend backend = kit::Backend::Gl) : KitOn(backend) {}
  void SetUp() override {
    KitOn::SetUp();
    std::ofstream(dir_.path() / "square.mqo") << kSquare;
    square_ = model::Load("square.mqo");
    ASSERT_GE(square_, 0);
    // A plain white square, unlit, seen from the origin; the centre of the back buffer.
    model::SetTexture(square_, 0,
                      TwoColourImage(4, 4, {255, 255, 255, 255}, {255, 255, 255, 255}, false));
    scene::SetCamera(0, 0, 0, 0, 0, 0);
    scene::SetClipRange(10, 5000);
    scene::SetScreenCentre(320, 240);
    scene::SetLighting(false);
    scene::SetFog(false);
    gfx::SetBlendMode(gfx::kBlendNone, 255);
    gfx::DrawBox(0, 0, 640, 480, 0, true);
  }
  // A duplicate of the square at a place, with a texture.
  int SquareAt(double x, double y, double z, int texture = -1) {
    const int copy = model::Duplicate(square_);
    model::SetPosition(copy, x, y, z);
    if (texture >= 0) model::SetTexture(copy, 0, texture);
    return copy;
  }
  Rgba At(int x, int y) {
    if (screen_.empty()) screen_ = gfx::ReadBackBufferPixels();
    return kit_test::PixelAt(screen_, 640, x, y);
  }
  // The middle of the lit pixels of one colour channel above 128: where a square landed.
  void Centroid(int channel, double* cx, double* cy) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const Rgba c = At(x, y);
        const int v = channel == 0 ? c.r : channel == 1 ? c.g : c.b;
        if (v > 128) {
          sx += x;
          sy += y;
          ++n;
        }
      }
    *cx = n > 0 ? sx / n : -1;
    *cy = n > 0 ? sy / n : -1;
  }

  vxo::test::TempDir dir_{vxo::test::TempDir::kEnter};
  int square_ = -1;
  std::vector<std::uint8_t> screen_;
};

// focal length in pixels for a 480-pixel-high target and a 45° vertical field of view
const double kFocal = 240 / std::tan(kPi / 8);

TEST_F(SceneTest, WorldAxesLandWhereTheConventionsSay) {
  // x right, y up, +z forward; a point (x, y, z) lands at centre + focal (x / z, -y / z).
  model::Draw(SquareAt(-150, 0, 600, TwoColourImage(4, 4, kRed, kRed, false)));
  model::Draw(SquareAt(0, 120, 600, TwoColourImage(4, 4, kGreen, kGreen, false)));
  double rx, ry, gx, gy;
  Centroid(0, &rx, &ry);
  Centroid(1, &gx, &gy);
  EXPECT_NEAR(rx, 320 - kFocal * 150 / 600, 1.5);  // left of centre
  EXPECT_NEAR(ry, 240, 1.5);
  EXPECT_NEAR(gx, 320, 1.5);
  EXPECT_NEAR(gy, 240 - kFocal * 120 / 600, 1.5);  // above centre
  double px, py;
  ASSERT_TRUE(scene::Project(-150, 0, 600, &px, &py));
  EXPECT_NEAR(px, rx, 1.5);
  EXPECT_NEAR(py, ry, 1.5);
  EXPECT_FALSE(scene::Project(0, 0, -100, &px, &py));  // behind the camera
}

TEST_F(SceneTest, ScreenCentreAndTargetHeightSetThePicture) {
  // On a 320 x 240 target with the centre at (120, 120) the same view is half the size.
  const int target = gfx::MakeDrawTarget(320, 240, true);
  gfx::SelectDrawTarget(target);
  scene::SetScreenCentre(120, 120);
  model::Draw(SquareAt(-150, 0, 600, TwoColourImage(4, 4, kRed, kRed, false)));
  const std::vector<std::uint8_t> pixels = gfx::ReadImagePixels(target);
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      if (kit_test::PixelAt(pixels, 320, x, y).r > 128) {
        sx += x;
        sy += y;
        ++n;
      }
  ASSERT_GT(n, 0);
  EXPECT_NEAR(sx / n, 120 - kFocal / 2 * 150 / 600, 1.5);
  EXPECT_NEAR(sy / n, 120, 1.5);
  EXPECT_NEAR(n, std::pow(kFocal / 2 * 100 / 600, 2), n * 0.1);
}

TEST_F(SceneTest, PositiveAnglesTurnTheWayTheConventionsSay) {
  struct Case {
    const char* what;
    double modelZ;                       // the square's turn about z
    double vertical, horizontal, twist;  // the camera's
    double x, y, z;                      // where the red marker square stands
    int expectX, expectY;                // -1 left/up of centre, +1 right/down, 0 on it
  } cases[] = {
      // A model turned +90° about z takes +x to +y: its right (red) half ends up on top.
      {"model about z", kPi / 2, 0, 0, 0, 0, 0, 600, 0, -1},
      // The camera looking down sees a point straight ahead above the centre.
      {"vertical", 0, 0.2, 0, 0, 0, 0, 600, 0, -1},
      // Turned towards +x, a point straight ahead is seen on the left.
      {"horizontal", 0, 0, 0.2, 0, 0, 0, 600, -1, 0},
      // A positive twist turns the picture clockwise: a point on the right goes down.
      {"twist", 0, 0, 0, kPi / 2, 200, 0, 600, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen_.clear();
    gfx::SelectBackBuffer();
    gfx::DrawBox(0, 0, 640, 480, 0, true);
    scene::SetCamera(0, 0, 0, c.vertical, c.horizontal, c.twist);
    const int marker = SquareAt(c.x, c.y, c.z, TwoColourImage(4, 4, kBlack, kRed, false));
    model::SetRotation(marker, 0, 0, c.modelZ);
    model::SetScale(marker, 0.5, 0.5, 0.5);
    model::Draw(marker);
    double x, y;
    Centroid(0, &x, &y);
    ASSERT_GE(x, 0);
    auto side = [](double v, double centre) {
      return v < centre - 8 ? -1 : v > centre + 8 ? 1 : 0;
    };
    if (c.modelZ != 0) {
      EXPECT_EQ(side(x, 320), 0);
      EXPECT_EQ(side(y, 240), -1);
      continue;
    }
    // The red half is the marker's x 0..25 (before the camera's twist).
    EXPECT_EQ(side(x, 320 + (c.twist == 0 ? kFocal * 0.5 * 25 / 600 : 0)), c.expectX);
    EXPECT_EQ(side(y, 240), c.expectY);
  }
}

TEST_F(SceneTest, FogDarkensFarFacesOnlyAndNeverTheTwoDimensionalDrawing) {
  scene::SetFog(true);
  scene::SetFogColour(0, 0, 0);
  scene::SetFogRange(800, 1200);
  const int white = TwoColourImage(4, 4, {255, 255, 255, 255}, {255, 255, 255, 255}, false);
  model::Draw(SquareAt(-200, 0, 500, white));  // before the fog starts
  model::Draw(SquareAt(0, 0, 1000, white));    // half way: half grey
  model::Draw(SquareAt(300, 0, 1500, white));  // beyond its end: black
  gfx::DrawBox(600, 10, 630, 40, gfx::PackColour(255, 255, 255), true);
  EXPECT_TRUE(Near(At(static_cast<int>(320 - kFocal * 200 / 500), 240), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(320, 240), {128, 128, 128, 255}, 3));
  EXPECT_TRUE(Near(At(static_cast<int>(320 + kFocal * 300 / 1500), 240), kBlack));
  EXPECT_TRUE(Near(At(615, 25), {255, 255, 255, 255}));
}

TEST_F(SceneTest, ADrawTargetAsTextureAppearsUpright) {
  // The target is painted red on top, blue below, by 2-D drawing, then worn by the square.
  const int target = gfx::MakeDrawTarget(64, 64, true);
  gfx::SelectDrawTarget(target);
  gfx::DrawBox(0, 0, 64, 32, gfx::PackColour(255, 0, 0), true);
  gfx::DrawBox(0, 32, 64, 64, gfx::PackColour(0, 0, 255), true);
  gfx::SelectBackBuffer();
  model::Draw(SquareAt(-100, 0, 500, target));
  // A loaded picture the same way round.
  model::Draw(SquareAt(100, 0, 500, TwoColourImage(8, 8, kRed, kBlue, true)));
  const int half = static_cast<int>(kFocal * 50 / 500);
  for (int x :
       {static_cast<int>(320 - kFocal * 100 / 500), static_cast<int>(320 + kFocal * 100 / 500)}) {
    EXPECT_TRUE(Near(At(x, 240 - half / 2), kRed)) << x;
    EXPECT_TRUE(Near(At(x, 240 + half / 2), kBlue)) << x;
  }
}

TEST_F(SceneTest, NearFacesHideFarOnesAndChoosingATargetClearsDepth) {
  model::Draw(SquareAt(0, 0, 400, TwoColourImage(4, 4, kRed, kRed, false)));
  model::Draw(SquareAt(0, 0, 800, TwoColourImage(4, 4, kGreen, kGreen, false)));  // behind
  EXPECT_TRUE(Near(At(320, 240), kRed));
  screen_.clear();
  gfx::SelectBackBuffer();  // depth cleared: the far square now covers the near one's pixels
  model::Draw(SquareAt(0, 0, 800, TwoColourImage(4, 4, kGreen, kGreen, false)));
  EXPECT_TRUE(Near(At(320, 240), kGreen));
}

TEST_F(SceneTest, ATargetsFirstModelAfterTwoDimensionalWorkAndAClearStillMeetsDepth) {
  // The target's depth is first needed here, after its colour was drawn and cleared: the near
  // square must still hide the far one, and a clear must reset the depth the models wrote.
  const int target = gfx::MakeDrawTarget(640, 480, true);
  gfx::SelectDrawTarget(target);
  gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(0, 0, 255), true);
  gfx::ClearDrawTarget();
  model::Draw(SquareAt(0, 0, 400, TwoColourImage(4, 4, kRed, kRed, false)));
  model::Draw(SquareAt(0, 0, 800, TwoColourImage(4, 4, kGreen, kGreen, false)));  // behind
  EXPECT_TRUE(Near(kit_test::PixelAt(gfx::ReadImagePixels(target), 640, 320, 240), kRed));
  gfx::ClearDrawTarget();
  model::Draw(SquareAt(0, 0, 800, TwoColourImage(4, 4, kGreen, kGreen, false)));
  EXPECT_TRUE(Near(kit_test::PixelAt(gfx::ReadImagePixels(target), 640, 320, 240), kGreen));
}

TEST_F(SceneTest, AmbientAlwaysTheDefaultLightOnlyWhenOn) {
  // The square faces the camera (normal along z); the default light travels along (0, -1, 1)/√2,
  // so it falls on the square at cos 45°. Material: diffuse 0.8, ambient 0.6.
  scene::SetLighting(true);
  const scene::Colour half{0.5F, 0.5F, 0.5F, 0};
  const scene::Colour none{0, 0, 0, 0};
  struct Case {
    bool light;
    scene::Colour diffuse, ambient;
    int expected;
  } cases[] = {
      {false, half, half, static_cast<int>(255 * 0.6 * 0.5)},
      {true, half, none, static_cast<int>(255 * 0.8 * 0.5 * std::sqrt(0.5))},
      {true, half, half, static_cast<int>(255 * (0.6 * 0.5 + 0.8 * 0.5 * std::sqrt(0.5)))},
  };
  const int white = TwoColourImage(4, 4, {255, 255, 255, 255}, {255, 255, 255, 255}, false);
  for (const Case& c : cases) {
    screen_.clear();
    gfx::SelectBackBuffer();  // a fresh depth buffer for each case
    scene::SetDefaultLight(c.light);
    scene::SetDefaultLightColours(c.diffuse, none, c.ambient);
    model::Draw(SquareAt(0, 0, 500, white));
    const int v = c.expected;
    EXPECT_TRUE(Near(At(320, 240),
                     {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                      static_cast<std::uint8_t>(v), 255},
                     3))
        << c.light;
  }
}

TEST_F(SceneTest, OpaqueTexturesIgnoreTheirAlphaTranslucentOnesBlend) {
  const int clear = TwoColourImage(4, 4, {255, 0, 0, 0}, {255, 0, 0, 0}, false);
  gfx::DrawBox(0, 0, 640, 480, gfx::PackColour(0, 0, 255), true);
  const int left = SquareAt(-100, 0, 500);
  model::SetTexture(left, 0, clear, true);
  const int right = SquareAt(100, 0, 500);
  model::SetTexture(right, 0, clear, false);
  model::Draw(left);
  model::Draw(right);
  EXPECT_TRUE(Near(At(static_cast<int>(320 - kFocal * 100 / 500), 240), kBlue));
  EXPECT_TRUE(Near(At(static_cast<int>(320 + kFocal * 100 / 500), 240), kRed));
}

class NullSceneTest : public SceneTest {
 protected:
  NullSceneTest() : SceneTest(kit::Backend::Null) {}
};

TEST_F(NullSceneTest, ModelDrawsAreCountedAndNothingElseHappens) {
  gfx::SelectBackBuffer();  // sends the 2-D drawing of SetUp
  gfx::ResetStats();
  const int copy = SquareAt(0, 0, 500);
  model::Draw(copy);
  model::Draw(copy);
  model::Draw(-1);
  model::Draw(12345);
  const gfx::Stats stats = gfx::GetStats();
  EXPECT_EQ(stats.modelDraws, 2);
  EXPECT_EQ(stats.drawCalls, 2);  // one material each
  EXPECT_TRUE(gfx::ReadBackBufferPixels().empty());
}

}  // namespace
