// Models through the kit: loading through the file layer, textures relative to the model's
// folder, duplicates with their own textures and sampling, and what -1 and bad files give.
#include "kit/model.h"

#include <gtest/gtest.h>

#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "tests/kit_media/fixtures/files_on_disk.h"

namespace kit::model {
namespace {

using kit_media_test::FilesOnDisk;
using kit_media_test::SolidPng;

// Three materials and three faces. "wall" names its texture with a backslash-separated path, which
// is found under the model's own folder at back/tex/wall.png. "lost" names a file that does not
// exist, and "plain" names no texture. The quad is split into two triangles, and the M(1) triangle
// is the third face.
const char* const kTwoMaterialQuad =
    "Metasequoia Document\nFormat Text Ver 1.0\n\n"
    "Material 3 {\n"
    "\t\"wall\" col(1 1 1 1) tex(\"tex\\\\wall.png\")\n"
    "\t\"lost\" col(1 1 1 1) tex(\"missing.png\")\n"
    "\t\"plain\" col(1 0 0 1)\n"
    "}\n"
    "Object \"quad\" {\n"
    "\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n"
    "\tface 2 {\n\t\t4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\n\t\t3 V(0 1 2) M(1)\n\t}\n"
    "}\nEof\n";

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    SetBackend(Backend::Null);
    ASSERT_EQ(Start(), 0);
    // The texture is written beside the model's folder before the model, so it is on disk when
    // Load resolves the material's path.
    files_.Write("back/tex/wall.png", SolidPng(8, 4, 0x808080FFu));
    path_ = files_.Write("back/quad.mqo", std::string(kTwoMaterialQuad));
  }
  void TearDown() override {
    Shutdown();
    log::SetQuiet(false);
  }

  FilesOnDisk files_{"kit_media_models"};
  std::string path_;
};

TEST_F(ModelTest, LoadsGeometryAndOneTexturePerMaterial) {
  const int model = Load(path_.c_str());
  ASSERT_GE(model, 0);
  EXPECT_EQ(VertexCount(model), 4);
  EXPECT_EQ(FaceCount(model), 3);  // the quad's two triangles and one more
  // There is one texture slot per material, including the slots that have no image; an index past
  // the last slot reads -1.
  ASSERT_EQ(TextureCount(model), 3);
  int width = 0, height = 0;
  EXPECT_EQ(gfx::GetImageSize(TextureImage(model, 0), &width, &height), 0);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 4);
  EXPECT_EQ(TextureImage(model, 1), -1);  // the file is missing: the model loads all the same
  EXPECT_EQ(TextureImage(model, 2), -1);  // no texture named
  EXPECT_EQ(TextureImage(model, 3), -1);
}

TEST_F(ModelTest, SamplingIsKeptPerTextureAndBadValuesAreIgnored) {
  const int model = Load(path_.c_str());
  // Sampling starts as bilinear; a value that is not a known sampling mode, here 7, leaves the
  // slot unchanged, and an index past the slots reads 0.
  EXPECT_EQ(GetTextureSampling(model, 0), gfx::kBilinear);
  SetTextureSampling(model, 0, gfx::kNearest);
  SetTextureSampling(model, 1, 7);
  EXPECT_EQ(GetTextureSampling(model, 0), gfx::kNearest);
  EXPECT_EQ(GetTextureSampling(model, 1), gfx::kBilinear);
  EXPECT_EQ(GetTextureSampling(model, 9), 0);
}

TEST_F(ModelTest, DuplicatesShareGeometryButChooseTheirOwnTextures) {
  const int model = Load(path_.c_str());
  const int own = TextureImage(model, 0);
  const int target = gfx::MakeDrawTarget(8, 4, true);
  SetTextureSampling(model, 0, gfx::kNearest);

  const int copy = Duplicate(model);
  ASSERT_GE(copy, 0);
  EXPECT_NE(copy, model);
  EXPECT_EQ(FaceCount(copy), 3);
  // A duplicate takes over the original's geometry and its sampling settings. SetTexture on the
  // copy changes only the copy, and -1 puts back the image the copy shared from the load.
  EXPECT_EQ(GetTextureSampling(copy, 0), gfx::kNearest);  // taken over from the original
  SetTexture(copy, 0, target);
  EXPECT_EQ(TextureImage(copy, 0), target);
  EXPECT_EQ(TextureImage(model, 0), own);
  SetTexture(copy, 0, -1);  // gives the copy its own texture back
  EXPECT_EQ(TextureImage(copy, 0), own);

  // The loaded images live as long as any model that shares them.
  Delete(model);
  // A deleted handle answers like an unknown one, with no texture slots.
  EXPECT_EQ(TextureCount(model), 0);
  int width = 0, height = 0;
  EXPECT_EQ(gfx::GetImageSize(own, &width, &height), 0);
  Delete(copy);
  EXPECT_EQ(gfx::GetImageSize(own, &width, &height), -1);
}

TEST_F(ModelTest, MissingOrMalformedFilesAndNoHandleGiveNothing) {
  // The one face indexes vertex 7 in an object that has a single vertex, so the whole file is
  // refused as not a model.
  const std::string bad = files_.Write(
      "bad.mqo", std::string("Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n"
                             "vertex 1 {\n0 0 0\n}\nface 1 {\n3 V(0 0 7)\n}\n}\nEof\n"));
  // Logging is turned back on so stderr can be captured. For the malformed file, only the prefix
  // up to "not a model: " is checked, since the reason that follows is the parser's own.
  log::SetQuiet(false);
  for (const auto& [path, said] :
       {std::pair<std::string, std::string>{"kit_media_models/none.mqo", ": no such file\n"},
        {bad, ": not a model: "}}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Load(path.c_str()), -1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("kit: cannot load " + path + said), std::string::npos) << log;
  }
  log::SetQuiet(true);
  EXPECT_EQ(Load(nullptr), -1);
  EXPECT_EQ(Duplicate(-1), -1);
  EXPECT_EQ(TextureCount(-1), 0);
  EXPECT_EQ(TextureImage(-1, 0), -1);
  EXPECT_EQ(VertexCount(-1), 0);
  SetTexture(-1, 0, 3);
  Delete(-1);
}

}  // namespace
}  // namespace kit::model
