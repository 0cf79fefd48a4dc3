// Images, handles, batching and the draw log, the same on both back ends.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "kit/png_codec.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace {

using kit::Backend;
namespace gfx = kit::gfx;
using kit_test::Rgba;
namespace render = kit::render;

class Images : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    kit::SetBackend(GetParam());
    kit::SetWaitVBlank(false);
    ASSERT_EQ(kit::Start(), 0);
    ASSERT_TRUE(vxo::test::WriteSolidPng(dir_.File("sheet.png"), 64, 32, 255, 0, 0, 255));
  }
  void TearDown() override { kit::Shutdown(); }
  vxo::test::TempDir dir_;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Gl ? "Gl" : "Null";
}

TEST_P(Images, LoadGivesTheRealSizeAndSubImagesTheirOwn) {
  const int sheet = gfx::LoadImage(dir_.File("sheet.png").c_str());
  ASSERT_GE(sheet, 0);
  int w = 0, h = 0;
  EXPECT_EQ(gfx::GetImageSize(sheet, &w, &h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);

  const int cell = gfx::MakeSubImage(sheet, 16, 8, 12, 20);
  ASSERT_GE(cell, 0);
  EXPECT_NE(cell, sheet);
  gfx::GetImageSize(cell, &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 20);
  // A rectangle reaching outside the image has nothing to share.
  EXPECT_EQ(gfx::MakeSubImage(sheet, 60, 0, 8, 8), -1);
  EXPECT_EQ(gfx::MakeSubImage(-1, 0, 0, 8, 8), -1);
  // Nor one whose far edge is past the int range (it must not wrap round to "inside").
  EXPECT_EQ(gfx::MakeSubImage(sheet, 1, 0, INT_MAX, 8), -1);
  EXPECT_EQ(gfx::MakeSubImage(sheet, 0, 1, 8, INT_MAX), -1);
  EXPECT_EQ(gfx::MakeSubImage(sheet, INT_MAX, 0, 8, 8), -1);

  // The sub-image keeps the texture when its parent goes.
  gfx::DeleteImage(sheet);
  EXPECT_EQ(gfx::GetImageSize(sheet, &w, &h), -1);
  EXPECT_EQ(gfx::GetImageSize(cell, &w, &h), 0);
  EXPECT_EQ(gfx::GetStats().liveImages, 1);
}

// Each is named once on stderr with the reason, however often it is loaded.
TEST_P(Images, MissingAndCorruptFilesGiveMinusOneAndAreNamedOnce) {
  const std::vector<std::uint8_t> whole = vxo::test::ReadFileBytes(dir_.File("sheet.png"));
  vxo::test::WriteFileBytes(
      dir_.File("truncated.png"),
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
  std::vector<std::uint8_t> flipped = whole;
  flipped[whole.size() - 20] ^= 0xFF;  // inside the image data: the checksum fails
  vxo::test::WriteFileBytes(dir_.File("flipped.png"), flipped);
  vxo::test::WriteFileBytes(dir_.File("text.png"),
                            std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
  vxo::test::WriteFileBytes(dir_.File("empty.png"), {});
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing.png", "no such file"},
      {"truncated.png", "not a readable PNG (file ends early)"},
      {"flipped.png", "not a readable PNG ("},
      {"text.png", "not a readable PNG (no PNG signature)"},
      {"empty.png", "not a readable PNG (no PNG signature)"},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.File(c.name);
    for (int attempt = 0; attempt < 2; ++attempt) {
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(gfx::LoadImage(path.c_str()), -1) << c.name;
      const std::string said = ::testing::internal::GetCapturedStderr();
      if (attempt == 0) {
        EXPECT_EQ(said.rfind("kit: cannot load " + path + ": " + c.reason, 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
      } else {
        EXPECT_EQ(said, "") << c.name << " named again";
      }
    }
  }
  EXPECT_EQ(gfx::LoadImage(nullptr), -1);
  EXPECT_EQ(gfx::GetStats().liveImages, 0);
}

// A PNG of its signature, a header claiming width x height RGBA pixels, and next to no data.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    put32(static_cast<std::uint32_t>(data.size()));
    const std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < out.size(); ++i) {
      crc ^= out[i];
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(~crc);
  };
  std::vector<std::uint8_t> header;
  for (const std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9C});  // the start of a stream that never comes
  chunk("IEND", {});
  return out;
}

TEST_P(Images, PicturesLargerThanTheGameCanUseAreRefusedFromTheirHeader) {
  static_assert(kit::png::kMaxPictureSide == 4096);
  const int limit = static_cast<int>(kit::png::kMaxPictureSide);
  vxo::test::WriteFileBytes(dir_.File("huge.png"), PngHeaderOnly(16384, 16384));
  ASSERT_TRUE(vxo::test::WriteSolidPng(dir_.File("wide.png"), limit + 1, 1, 0, 0, 0, 255));
  ASSERT_TRUE(vxo::test::WriteSolidPng(dir_.File("tall.png"), 1, limit + 1, 0, 0, 0, 255));
  for (const char* name : {"huge.png", "wide.png", "tall.png"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(gfx::LoadImage(dir_.File(name).c_str()), -1) << name;
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("larger than the 4096 x 4096 allowed"), std::string::npos) << log;
    EXPECT_NE(log.find(name), std::string::npos) << log;
  }
  EXPECT_EQ(gfx::GetStats().liveImages, 0);

  ASSERT_TRUE(vxo::test::WriteSolidPng(dir_.File("edge.png"), limit, 1, 0, 0, 0, 255));
  const int edge = gfx::LoadImage(dir_.File("edge.png").c_str());
  int w = 0, h = 0;
  EXPECT_EQ(gfx::GetImageSize(edge, &w, &h), 0);
  EXPECT_EQ(w, limit);
}

TEST_P(Images, EveryCallOnMinusOneDoesNothing) {
  gfx::ResetStats();
  gfx::EnableDrawLog(true);
  gfx::ClearDrawLog();
  const gfx::Vertex triangle[3] = {};
  for (int bad : {-1, 12345}) {
    gfx::DrawImage(0, 0, bad, true);
    gfx::DrawImageStretched(0, 0, 10, 10, bad, true);
    gfx::DrawImageRotated(5, 5, 1, 1, bad, true, false);
    gfx::DrawImageRotatedAbout(5, 5, 0, 0, 1, 1, bad, true, false);
    gfx::DrawImageQuad(0, 0, 1, 0, 1, 1, 0, 1, bad, true);
    gfx::DrawImageRegion(0, 0, 0, 0, 4, 4, bad, true);
    gfx::DrawTriangles(triangle, 3, bad == -1 ? 777 : bad, true);
    gfx::SelectDrawTarget(bad);
    gfx::DeleteImage(bad);
    gfx::internal::UpdateImagePixels(bad, nullptr);
    int w = 7, h = 7;
    EXPECT_EQ(gfx::GetImageSize(bad, &w, &h), -1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(gfx::CaptureImage(bad, dir_.File("x.png").c_str()), -1);
    EXPECT_TRUE(gfx::ReadImagePixels(bad).empty());
  }
  EXPECT_TRUE(gfx::DrawLog().empty());
  EXPECT_EQ(gfx::GetStats().primitives, 0);
  gfx::EnableDrawLog(false);
}

TEST_P(Images, SharedStateDrawsBatchIntoOneCall) {
  const int sheet = gfx::LoadImage(dir_.File("sheet.png").c_str());
  const int a = gfx::MakeSubImage(sheet, 0, 0, 16, 16);
  const int b = gfx::MakeSubImage(sheet, 16, 0, 16, 16);
  const int other = gfx::internal::CreateImageFromPixels(4, 4, nullptr);
  gfx::ResetStats();

  gfx::SetBlendMode(gfx::kBlendAlpha, 200);
  for (int i = 0; i < 100; ++i) {
    gfx::DrawImageRotated(100.0f + i, 100, 1.0, 0.1 * i, i % 2 ? a : b, true, false);
    gfx::SetColourMultiplier(i, 255, 255);  // carried per vertex: no new batch
  }
  gfx::Present();
  EXPECT_EQ(gfx::GetStats().drawCalls, 1);
  EXPECT_EQ(gfx::GetStats().primitives, 100);
  EXPECT_EQ(gfx::GetStats().presents, 1);

  // Each change of texture, blend or sampling starts a new batch; setting a state back and forth
  // between draws does not.
  gfx::ResetStats();
  gfx::DrawImage(0, 0, a, true);
  gfx::DrawImage(0, 0, other, true);  // texture
  gfx::SetBlendMode(gfx::kBlendAdd, 200);
  gfx::DrawImage(0, 0, other, true);  // blend
  gfx::SetSampling(gfx::kBilinear);
  gfx::DrawImage(0, 0, other, true);  // sampling
  gfx::SetSampling(gfx::kNearest);
  gfx::SetSampling(gfx::kBilinear);
  gfx::DrawImage(0, 0, other, true);  // same as before
  gfx::Present();
  EXPECT_EQ(gfx::GetStats().drawCalls, 4);
}

TEST_P(Images, DrawTargetsAndTheirSelection) {
  const int target = gfx::MakeDrawTarget(128, 64, true);
  ASSERT_GE(target, 0);
  int w = 0, h = 0;
  gfx::GetImageSize(target, &w, &h);
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 64);
  EXPECT_EQ(gfx::MakeDrawTarget(0, 10, true), -1);

  gfx::EnableDrawLog(true);
  gfx::ClearDrawLog();
  gfx::SelectDrawTarget(target);
  gfx::DrawBox(0, 0, 10, 10, gfx::PackColour(1, 2, 3), true);
  gfx::DeleteImage(target);  // deleting the current target falls back to the back buffer
  gfx::DrawBox(0, 0, 10, 10, gfx::PackColour(1, 2, 3), true);
  ASSERT_EQ(gfx::DrawLog().size(), 2u);
  EXPECT_EQ(gfx::DrawLog()[0].target, target);
  EXPECT_EQ(gfx::DrawLog()[0].colour, 0x010203u);
  EXPECT_EQ(gfx::DrawLog()[1].target, -2);
  gfx::EnableDrawLog(false);
}

TEST_P(Images, SynchronisationPointsAreCountedWhereTheWorkGoesNotWhereTheTargetIs) {
  gfx::ResetStats();
  const int a = gfx::MakeDrawTarget(32, 32, true);
  const int b = gfx::MakeDrawTarget(32, 32, false);
  EXPECT_EQ(gfx::GetStats().targetSwitches, 2);  // each new target is cleared where it is made
  EXPECT_EQ(gfx::GetStats().uploads, 0);
  gfx::Present();
  gfx::ResetStats();
  auto box = [] { gfx::DrawBox(0, 0, 4, 4, gfx::PackColour(9, 9, 9), true); };
  struct Step {
    const char* what;
    std::function<void()> run;
    long long switches, flushes;
  } steps[] = {
      {"choosing targets without drawing",
       [&] {
         gfx::SelectDrawTarget(a);
         gfx::SelectDrawTarget(b);
         gfx::SelectBackBuffer();
         gfx::Present();
       },
       1, 1},  // only the present's copy to the window
      {"drawing into one target around a choice of another",
       [&] {
         gfx::SelectDrawTarget(a);
         box();
         gfx::SelectDrawTarget(b);
         gfx::SelectDrawTarget(a);
         box();
         gfx::SetClipRect(0, 0, 8, 8);
         box();
         gfx::SelectBackBuffer();
       },
       1, 0},
      {"a clear waits for the target's next work", [&] { gfx::ClearDrawTarget(); }, 0, 0},
      {"leaving a target none of whose work has gone out holds it",
       [&] {
         box();
         gfx::SelectDrawTarget(b);
       },
       0, 0},
      {"drawing the one into the other",
       [&] {
         gfx::DrawImage(0, 0, a, true);
         gfx::SelectDrawTarget(a);
         gfx::DrawImage(0, 0, b, true);
         gfx::Present();
       },
       4, 1},  // b, a, the held back buffer the present copies, then the window
  };
  for (const Step& step : steps) {
    const gfx::Stats before = gfx::GetStats();
    step.run();
    EXPECT_EQ(gfx::GetStats().targetSwitches - before.targetSwitches, step.switches) << step.what;
    EXPECT_EQ(gfx::GetStats().flushes - before.flushes, step.flushes) << step.what;
  }
  EXPECT_EQ(gfx::GetStats().reads, 0);
  EXPECT_EQ(gfx::GetStats().uploads, 0);

  std::vector<std::uint8_t> pixels(2 * 2 * 4, 7);
  const int image = gfx::internal::CreateImageFromPixels(2, 2, pixels.data());
  gfx::internal::UpdateImagePixels(image, pixels.data());
  gfx::internal::UpdateImagePixels(image, nullptr);  // nothing to send
  EXPECT_GE(gfx::LoadImage(dir_.File("sheet.png").c_str()), 0);
  EXPECT_EQ(gfx::GetStats().uploads, 3);
  gfx::ReadImagePixels(a);
  gfx::ReadBackBufferPixels();
  int w = 0, h = 0;
  gfx::ReadWindowPixels(&w, &h);
  EXPECT_EQ(gfx::GetStats().reads, 3);
}

// Column-major 4 x 4 and 3 x 3 identities: a model drawn with them lands in clip space as given.
render::MeshDraw IdentityDraw() {
  render::MeshDraw draw{};
  for (int i = 0; i < 4; ++i) draw.modelView[i * 5] = 1;
  for (int i = 0; i < 3; ++i) draw.normalMatrix[i * 4] = 1;
  return draw;
}

// Blanking (a clear, boxes) of a target none of whose work has gone out waits when drawing moves
// elsewhere, so that it joins the target's next pass; whatever depends on it sends it first. Each
// case starts with target a holding a clear and a green box (a itself is still transparent: it has
// only been cleared where it was made), and counts the switches of its steps.
TEST_P(Images, HeldBlankingWaitsForItsTargetAndGoesFirstWhenOtherWorkNeedsIt) {
  const bool gl = kit::CurrentBackend() == Backend::Gl;
  auto fill = [](std::uint32_t colour, int size) { gfx::DrawBox(0, 0, size, size, colour, true); };
  const std::uint32_t kBlueBox = gfx::PackColour(0, 0, 255);
  constexpr Rgba kTransparent{0, 0, 0, 0};
  struct Case {
    const char* what;
    std::function<void(int a, int b)> run;
    long long switches;
    Rgba aCorner;  // what a shows at (1, 1) at the end (gl); its centre stays green
    // What b shows at its centre (gl). Where b drew from a, a's held green must have gone out
    // first; sampled before it, a would still be transparent and b would show nothing.
    Rgba bCentre;
  };
  const Case cases[] = {
      {"other targets' work and a present leave it held",
       [&](int, int b) {
         gfx::SelectDrawTarget(b);
         fill(kBlueBox, 8);
         gfx::SelectBackBuffer();
         gfx::Present();
       },
       2, kit_test::kGreen, kTransparent},  // b, the window
      {"drawn again, it joins the target's pass",
       [&](int a, int b) {
         gfx::SelectDrawTarget(b);
         fill(kBlueBox, 8);
         gfx::SelectDrawTarget(a);
         fill(kBlueBox, 4);
         gfx::SelectBackBuffer();
       },
       2, kit_test::kBlue, kTransparent},  // b, then a once
      {"sampled by a draw",
       [&](int a, int b) {
         gfx::SelectDrawTarget(b);
         gfx::DrawImage(0, 0, a, true);
         gfx::SelectBackBuffer();
       },
       2, kit_test::kGreen, kit_test::kGreen},  // a, then b
      {"sampled by a model",
       [&](int a, int b) {
         // One unlit triangle over the whole of b, every corner sampling the middle of a.
         const render::MeshVertex triangle[3] = {{-1, -1, 0, 0, 0, 1, 0.5f, 0.5f},
                                                 {3, -1, 0, 0, 0, 1, 0.5f, 0.5f},
                                                 {-1, 3, 0, 0, 0, 1, 0.5f, 0.5f}};
         const int mesh = gfx::internal::CreateMesh(triangle, 3);
         render::MeshPart part;
         part.count = 3;
         ASSERT_TRUE(gfx::internal::ImageTexture(a, &part.texture, part.uvRect));
         render::SceneUniforms scene{};
         for (int i = 0; i < 4; ++i) scene.projection[i * 5] = 1;
         scene.lighting = false;
         gfx::SelectDrawTarget(b);
         gfx::internal::DrawMesh(mesh, IdentityDraw(), scene, &part, 1);
         gfx::internal::DestroyMesh(mesh);
       },
       2, kit_test::kGreen, kit_test::kGreen},
      {"read back", [&](int a, int) { gfx::ReadImagePixels(a); }, 1, kit_test::kGreen,
       kTransparent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int a = gfx::MakeDrawTarget(32, 32, true);
    const int b = gfx::MakeDrawTarget(32, 32, true);
    gfx::SelectDrawTarget(a);
    gfx::ClearDrawTarget();
    fill(gfx::PackColour(0, 255, 0), 32);
    gfx::SelectDrawTarget(b);  // a's work is held here
    gfx::Present();            // which does not need it
    const gfx::Stats before = gfx::GetStats();
    ASSERT_NO_FATAL_FAILURE(c.run(a, b));
    EXPECT_EQ(gfx::GetStats().targetSwitches - before.targetSwitches, c.switches);
    if (gl) {
      EXPECT_EQ(kit_test::PixelAt(gfx::ReadImagePixels(b), 32, 16, 16), c.bCentre);
      const std::vector<std::uint8_t> pixels = gfx::ReadImagePixels(a);
      EXPECT_EQ(kit_test::PixelAt(pixels, 32, 16, 16), kit_test::kGreen);
      EXPECT_EQ(kit_test::PixelAt(pixels, 32, 1, 1), c.aCorner);
    }
    gfx::SelectBackBuffer();
    gfx::DeleteImage(a);
    gfx::DeleteImage(b);
  }

  // A copy of an image is not held: it goes out where drawing leaves its target.
  {
    const int a = gfx::MakeDrawTarget(32, 32, true);
    const int b = gfx::MakeDrawTarget(32, 32, true);
    gfx::Present();
    gfx::SelectDrawTarget(a);
    gfx::DrawImage(0, 0, b, true);
    const gfx::Stats before = gfx::GetStats();
    gfx::SelectDrawTarget(b);
    EXPECT_EQ(gfx::GetStats().targetSwitches - before.targetSwitches, 1);
    gfx::SelectBackBuffer();
    gfx::DeleteImage(a);
    gfx::DeleteImage(b);
  }

  // Held work of a target that goes away is dropped; held work of the back buffer goes out before
  // the present copies it and before it is read.
  const int a = gfx::MakeDrawTarget(32, 32, true);
  gfx::SelectDrawTarget(a);
  fill(kBlueBox, 32);
  gfx::SelectBackBuffer();
  gfx::Stats before = gfx::GetStats();
  gfx::DeleteImage(a);
  EXPECT_EQ(gfx::GetStats().targetSwitches - before.targetSwitches, 0);
  EXPECT_EQ(gfx::GetStats().drawCalls - before.drawCalls, 0);
  for (const bool present : {true, false}) {
    const int b = gfx::MakeDrawTarget(32, 32, true);
    gfx::Present();
    gfx::SelectBackBuffer();
    fill(gfx::PackColour(255, 0, 0), 640);
    gfx::SelectDrawTarget(b);
    before = gfx::GetStats();
    if (present) {
      gfx::Present();
    } else {
      gfx::ReadBackBufferPixels();
    }
    EXPECT_EQ(gfx::GetStats().targetSwitches - before.targetSwitches, present ? 2 : 1);
    if (gl) {
      EXPECT_EQ(kit_test::PixelAt(gfx::ReadBackBufferPixels(), 640, 320, 240), kit_test::kRed);
    }
    gfx::DeleteImage(b);
  }

  // A change of clip holds the batch built so far as a change of target does, with its own clip.
  const int c = gfx::MakeDrawTarget(32, 32, true);
  const int d = gfx::MakeDrawTarget(32, 32, true);
  gfx::Present();
  gfx::SelectDrawTarget(c);
  gfx::ClearDrawTarget();
  fill(kBlueBox, 32);
  gfx::SetClipRect(0, 0, 4, 4);
  before = gfx::GetStats();
  gfx::SelectDrawTarget(d);
  fill(kBlueBox, 8);
  gfx::SelectDrawTarget(c);
  gfx::SetClipRect(0, 0, 4, 4);
  fill(gfx::PackColour(255, 0, 0), 32);
  gfx::SelectBackBuffer();
  EXPECT_EQ(gfx::GetStats().targetSwitches - before.targetSwitches, 2);  // d, then c once
  if (gl) {
    const std::vector<std::uint8_t> pixels = gfx::ReadImagePixels(c);
    EXPECT_EQ(kit_test::PixelAt(pixels, 32, 1, 1), kit_test::kRed);
    EXPECT_EQ(kit_test::PixelAt(pixels, 32, 16, 16), kit_test::kBlue);
  }
}

TEST_P(Images, TheLogKeepsTheStateInForce) {
  const int sheet = gfx::LoadImage(dir_.File("sheet.png").c_str());
  gfx::EnableDrawLog(true);
  gfx::ClearDrawLog();
  gfx::SetBlendMode(gfx::kBlendAdd, 999);
  gfx::SetColourMultiplier(10, 20, 300);
  gfx::SetSampling(gfx::kBilinear);
  gfx::DrawImageRotated(1.5f, 2.5f, 2.0, 0.25, sheet, true, true);
  gfx::DrawImageRegion(3, 4, 5, 6, 7, 8, sheet, false);
  ASSERT_EQ(gfx::DrawLog().size(), 2u);
  const gfx::DrawRecord& r = gfx::DrawLog()[0];
  EXPECT_EQ(r.op, gfx::DrawOp::Rotated);
  EXPECT_EQ(r.image, sheet);
  EXPECT_FLOAT_EQ(r.x0, 1.5f);
  EXPECT_DOUBLE_EQ(r.scale, 2.0);
  EXPECT_DOUBLE_EQ(r.angle, 0.25);
  EXPECT_EQ(r.blendMode, gfx::kBlendAdd);
  EXPECT_EQ(r.blendParam, 255);
  EXPECT_EQ(r.blue, 255);
  EXPECT_EQ(r.green, 20);
  EXPECT_EQ(r.sampling, gfx::kBilinear);
  const gfx::DrawRecord& region = gfx::DrawLog()[1];
  EXPECT_EQ(region.op, gfx::DrawOp::Region);
  EXPECT_EQ(region.srcX, 5);
  EXPECT_EQ(region.srcH, 8);
  EXPECT_FALSE(region.transparent);
  gfx::EnableDrawLog(false);
  gfx::ClearDrawLog();
}

TEST_P(Images, StateReadsBackClamped) {
  const struct {
    int mode, param, expected;
  } cases[] = {{gfx::kBlendAlpha, -5, 0}, {gfx::kBlendAdd, 300, 255}, {gfx::kBlendNone, 128, 128}};
  for (const auto& c : cases) {
    gfx::SetBlendMode(c.mode, c.param);
    int mode = -1, param = -1;
    gfx::GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(param, c.expected);
  }
  gfx::SetSampling(gfx::kBilinear);
  EXPECT_EQ(gfx::GetSampling(), gfx::kBilinear);
  gfx::SetSampling(gfx::kNearest);
  EXPECT_EQ(gfx::GetSampling(), gfx::kNearest);
  EXPECT_EQ(gfx::PackColour(300, -1, 0x12), 0xFF0012u);
}

TEST_P(Images, ShutdownReleasesEverythingAndTheKitStartsAgain) {
  for (int round = 0; round < 3; ++round) {
    const int sheet = gfx::LoadImage(dir_.File("sheet.png").c_str());
    ASSERT_GE(sheet, 0);
    gfx::MakeSubImage(sheet, 0, 0, 8, 8);
    gfx::MakeDrawTarget(32, 32, false);
    EXPECT_EQ(gfx::GetStats().liveImages, 3);
    kit::Shutdown();
    EXPECT_FALSE(kit::IsStarted());
    EXPECT_EQ(gfx::GetStats().liveImages, 0);
    EXPECT_EQ(gfx::GetImageSize(sheet, nullptr, nullptr), -1);
    EXPECT_EQ(gfx::LoadImage(dir_.File("sheet.png").c_str()), -1);  // not started
    ASSERT_EQ(kit::Start(), 0);
  }
}

TEST_P(Images, PixelImagesUpdateInPlace) {
  std::vector<std::uint8_t> pixels(2 * 2 * 4, 0);
  const int image = gfx::internal::CreateImageFromPixels(2, 2, pixels.data());
  ASSERT_GE(image, 0);
  pixels.assign(pixels.size(), 200);
  gfx::internal::UpdateImagePixels(image, pixels.data());
  const std::vector<std::uint8_t> read = gfx::ReadImagePixels(image);
  if (kit::CurrentBackend() == Backend::Gl) {
    EXPECT_EQ(read, pixels);
  } else {
    EXPECT_TRUE(read.empty());  // no pixels on the null back end
  }
  EXPECT_EQ(gfx::internal::CreateImageFromPixels(0, 2, nullptr), -1);
}

INSTANTIATE_TEST_SUITE_P(BothBackends, Images, ::testing::Values(Backend::Null, Backend::Gl),
                         BackendName);

}  // namespace
