// The shared background: creation by stage and quality, Init's screens and random draws, the
// layer fade, the glow particles, the texture crossfade, the shake and the stretched copy, and
// the graphics quality that turns drawing off.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/back/back_stage0.h"
#include "game/back/back_stage1.h"
#include "game/back/back_stage2.h"
#include "game/back/back_stage3.h"
#include "game/back/back_title.h"
#include "kit/base/random.h"
#include "kit/model.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/tables/resource_handles.h"
#include "tests/back/back_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace back_test {
namespace {

namespace gfx = kit::gfx;
constexpr double kPi = std::numbers::pi;

using BaseTest = BackTest;

TEST_F(BaseTest, CreateBackgroundPicksTheClassByStageAndQuality) {
  struct Case {
    int stage, quality;
    const std::type_info* type;
  } cases[] = {
      {-1, 0, &typeid(CL_BACKt)}, {-1, 1, &typeid(CL_BACKt)}, {-1, 2, &typeid(CL_BACKt)},
      {0, 0, &typeid(CL_BACK0)},  {0, 1, &typeid(CL_BACK0b)}, {0, 2, &typeid(CL_BACK0b)},
      {1, 0, &typeid(CL_BACK1)},  {1, 1, &typeid(CL_BACK1b)}, {2, 0, &typeid(CL_BACK2)},
      {2, 1, &typeid(CL_BACK2b)}, {3, 0, &typeid(CL_BACK3)},  {3, 1, &typeid(CL_BACK3b)},
  };
  // The title (-1) gets the same class at every quality. Stages 0 to 3 switch to their reduced
  // class at quality 1, and stage 0 also at quality 2. Every new background starts at phase -1,
  // before Init.
  for (const Case& c : cases) {
    g_input.config.graphicsQuality = c.quality;
    std::unique_ptr<CL_BACK> back(CreateBackground(c.stage));
    ASSERT_NE(back, nullptr) << c.stage << " " << c.quality;
    EXPECT_EQ(typeid(*back), *c.type) << c.stage << " " << c.quality;
    EXPECT_EQ(back->phase, -1);
  }
  // The stages -2, 4 and 100 yield null rather than a background.
  for (int stage : {-2, 4, 100}) EXPECT_EQ(CreateBackground(stage), nullptr) << stage;
}

TEST_F(BaseTest, InitMakesTheScreensOnceAtTheQualitysSize) {
  for (int quality : {0, 1}) {
    std::unique_ptr<CL_BACK> back = Make(-1, quality);
    int w = 0, h = 0;
    // Quality 0 gives a 640 x 480 picture screen and quality 1 half of it, 320 x 240. The 384-wide
    // scratch screen and the 128-wide glow tile stay the same at both qualities.
    gfx::GetImageSize(back->pictureScreen, &w, &h);
    EXPECT_EQ(w, quality == 0 ? 640 : 320);
    EXPECT_EQ(h, quality == 0 ? 480 : 240);
    gfx::GetImageSize(back->scratchScreen, &w, &h);
    EXPECT_EQ(w, 384);
    gfx::GetImageSize(back->glowTile, &w, &h);
    EXPECT_EQ(w, 128);
    const int picture = back->pictureScreen;
    back->layerFade = 17;
    back->frameCounter = 5;
    // A second Init keeps the screens it already made but resets the fade and the frame counter.
    back->Init();
    EXPECT_EQ(back->pictureScreen, picture);
    EXPECT_EQ(back->layerFade, 0);
    EXPECT_EQ(back->frameCounter, 0);
  }
  // Every screen goes with the background.
  const int live = gfx::GetStats().liveImages;
  // Creating and destroying at once leaves the live image count unchanged, so the destructor frees
  // every image Init made.
  Make(-1).reset();
  EXPECT_EQ(gfx::GetStats().liveImages, live);
}

TEST_F(BaseTest, InitDrawsTheGlowAndThenTheStageFromTheGameGeneratorInOrder) {
  // The reference has the same seed, 1234, as SetUp's SeedGame, so replaying draws in the same
  // order reproduces what Init took from the game generator.
  kit::rng::Mt19937 reference(1234);
  std::unique_ptr<CL_BACK> back = Make(0);
  for (int i = 0; i < 3; ++i) {
    const GLOW_PARTICLE& p = back->glow[i];
    // Each particle takes four draws in this order: x, y, speed and direction. A speed draw of 35
    // gives 35 / 10 + 2 = 5.5, and a direction draw of 1 gives a quarter turn.
    const int x = reference.Draw(128);
    const int y = reference.Draw(128);
    const int speed = reference.Draw(60);
    const int direction = reference.Draw(3);
    EXPECT_EQ(p.x, x) << i;
    EXPECT_EQ(p.y, y) << i;
    EXPECT_DOUBLE_EQ(p.speed, speed / 10.0 + 2) << i;
    EXPECT_DOUBLE_EQ(p.direction, direction * kPi / 2) << i;
    // The first two particles' angles lead their direction by a quarter turn, and the third's lags
    // by one.
    EXPECT_DOUBLE_EQ(p.angle, p.direction + (i < 2 ? kPi / 2 : -kPi / 2)) << i;
    EXPECT_EQ(p.graph, i == 0   ? g_backGlowSparks[0]
                       : i == 1 ? g_backGlowSparks[1]
                                : g_backGlowStreak);
    EXPECT_EQ(p.blendMode, gfx::kBlendAdd);
  }
  // Only three particles are checked, so this discards the remaining particles' four draws each
  // and brings the reference to the buildings' draws.
  for (int i = 3 * 4; i < CL_BACK::kGlowParticleCount * 4; ++i) reference.Draw(1);
  // Then one draw per building for its height, 1.0 to 1.5.
  auto& stage = dynamic_cast<CL_BACK0&>(*back);
  for (int k = 0; k < CL_BACK0::kBuildings; ++k)
    EXPECT_DOUBLE_EQ(stage.buildings[k].scaleY, 1 + reference.Draw(100) / 200.0) << k;
  // A matching next value shows Init drew nothing after the buildings.
  EXPECT_EQ(kit::rng::GameGenerator().Next(), reference.Next());
}

TEST_F(BaseTest, TheLayerFadeFollowsThePlayerWithinItsRange) {
  std::unique_ptr<CL_BACK> back = Make(0);
  struct Step {
    int layer, frames, fade;
  } steps[] = {{0, 3, 0}, {1, 10, 10}, {0, 4, 6}, {1, 40, 30}, {0, 1, 29}, {0, 40, 0}};
  // Each frame moves the fade one step toward 0 on layer 0 and toward 30 on layer 1, held within
  // that range. After 10 frames on layer 1 the fade is 10, then 4 frames on layer 0 take it to 6,
  // and 40 frames on layer 1 stop at 30.
  for (const Step& s : steps) {
    game_.layer = s.layer;
    RunFrames(*back, s.frames);
    EXPECT_EQ(back->layerFade, s.fade) << s.layer << " " << s.frames;
    EXPECT_EQ(back->shownLayer, s.layer);
  }
  // The title's layer is fixed: the player's is never read.
  std::unique_ptr<CL_BACK> title = Make(-1);
  // With fixedLayer set, the title shows layer 1 although game_.layer is 0, so the fade climbs to
  // 5 in five frames.
  title->fixedLayer = 1;
  title->shownLayer = 1;
  game_.layer = 0;
  RunFrames(*title, 5);
  EXPECT_EQ(title->shownLayer, 1);
  EXPECT_EQ(title->layerFade, 5);
}

TEST_F(BaseTest, TheTitleRunsWithNoGame) {
  // Unlinking before Make checks that neither the title nor a stage needs the game link to
  // initialise or run.
  SetBackGameLink(nullptr);
  std::unique_ptr<CL_BACK> title = Make(-1);
  title->fixedLayer = 1;
  title->shownLayer = 1;
  title->PreRun();
  RunFrames(*title, 3);
  EXPECT_EQ(title->frameCounter, 3);
  std::unique_ptr<CL_BACK> stage = Make(3);
  RunFrames(*stage, 3);  // a stage with no game sees the REAL layer and a timer of 0
  EXPECT_EQ(stage->layerFade, 0);
}

TEST_F(BaseTest, QualityTwoDrawsNothingAndFreezesTheFrameAndShake) {
  std::unique_ptr<CL_BACK> back = Make(0, 2);
  back->shakeMagnitude = 5;
  back->shakeFramesLeft = 10;
  game_.layer = 1;
  // The log and counters are emptied first, so only the 20 frames at quality 2 are counted.
  TakeDrawLog();
  gfx::ResetStats();
  RunFrames(*back, 20);
  EXPECT_TRUE(TakeDrawLog().empty());
  EXPECT_EQ(gfx::GetStats().modelDraws, 0);
  EXPECT_EQ(back->frameCounter, 0);
  EXPECT_EQ(back->shakeFramesLeft, 10);
  // Update, tweens and the layer fade still run: the scroll change reached its end.
  EXPECT_EQ(back->phase, 0);
  EXPECT_EQ(back->layerFade, 20);
  EXPECT_EQ(dynamic_cast<CL_BACK0b&>(*back).scrollSpeed, 0);  // only Draw applies the change
  EXPECT_DOUBLE_EQ(dynamic_cast<CL_BACK0b&>(*back).scrollChange, 0.2);
}

TEST_F(BaseTest, GlowParticlesWrapWithAPeriodOf256) {
  struct Case {
    double x, y, direction, speed;
    double expectX, expectY;
  } cases[] = {
      {190, 0, 0, 5, -64, 0},            // past the right edge
      {-60, 10, kPi, 5, 192, 10},        // past the left edge
      {0, 190, kPi / 2, 5, 0, -64},      // past the bottom
      {5, -62, 3 * kPi / 2, 5, 5, 192},  // past the top
      {100, 100, 0, 2, 102, 100},        // inside: no wrap
      {192, 192, 0, 0, 192, 192},        // on the edge stays
  };
  // A particle moved past 192 is put at -64, and one moved below -64 is put at 192. For example,
  // 190 moved 5 to the right reaches 195 and lands on -64, while one sitting exactly on 192 stays
  // there.
  for (const Case& c : cases) {
    GLOW_PARTICLE p;
    p.blendMode = gfx::kBlendAdd;
    p.x = c.x;
    p.y = c.y;
    p.direction = c.direction;
    p.speed = c.speed;
    // Step draws the graph the particle holds, so a fresh target is made for it and deleted again
    // after the step, with the global reset to -1.
    p.graph = g_backGlowStreak = gfx::MakeDrawTarget(16, 64, true);
    TakeDrawLog();
    p.Step();
    const std::vector<gfx::DrawRecord> log = TakeDrawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].x0, c.expectX + 128, 1e-3);  // drawn centred on the 384 x 384 scratch
    EXPECT_NEAR(log[0].y0, c.expectY + 128, 1e-3);
    EXPECT_EQ(log[0].blendMode, gfx::kBlendAdd);
    // Step leaves the sampling at nearest after its draw.
    EXPECT_EQ(gfx::GetSampling(), gfx::kNearest);
    gfx::DeleteImage(p.graph);
    g_backGlowStreak = -1;
    EXPECT_NEAR(p.x, c.expectX, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.expectY, 1e-9) << c.x << "," << c.y;
    // Each Step advances the particle's own frame counter by one.
    EXPECT_EQ(p.frameCounter, 1);
  }
}

TEST_F(BaseTest, TheGlowIsFoldedIntoOneTileAndTheTitleTilesIt) {
  std::unique_ptr<CL_BACK> back = Make(-1);
  TakeDrawLog();
  back->Run();
  const std::vector<gfx::DrawRecord> log = TakeDrawLog();
  // In one title frame, three kinds of draw are counted. Region copies from the scratch screen to
  // the glow screen make the fold, rotated draws turn the glow screen onto the tile, and the tile
  // is drawn onto the picture screen.
  int cells = 0, tileTurns = 0, titleTiles = 0;
  std::set<std::pair<int, int>> cellCorners;
  for (const gfx::DrawRecord& r : log) {
    if (r.op == gfx::DrawOp::Region && r.image == back->scratchScreen) {
      ++cells;
      EXPECT_EQ(r.target, back->glowScreen);
      EXPECT_EQ(r.blendMode, gfx::kBlendAdd);
      EXPECT_EQ(r.blendParam, 255);
      cellCorners.emplace(r.srcX, r.srcY);
      EXPECT_EQ(r.srcW, 128) << "the fold takes 128 x 128 cells";
      EXPECT_EQ(r.srcH, 128) << "the fold takes 128 x 128 cells";
      EXPECT_EQ(r.x0, 0) << "every cell is laid on the glow screen's corner (0, 0)";
      EXPECT_EQ(r.y0, 0) << "every cell is laid on the glow screen's corner (0, 0)";
    }
    if (r.op == gfx::DrawOp::Rotated && r.image == back->glowScreen) {
      EXPECT_EQ(r.target, back->glowTile);
      EXPECT_EQ(r.blendMode, gfx::kBlendAdd);
      EXPECT_EQ(r.blendParam, 155);
      EXPECT_EQ(r.x0, 64) << "the tile is the glow screen turned about its centre (64, 64)";
      EXPECT_EQ(r.y0, 64) << "the tile is the glow screen turned about its centre (64, 64)";
      EXPECT_DOUBLE_EQ(r.scale, 1) << "the tile is the glow screen at its own size";
      EXPECT_FALSE(r.flip) << "the tile turns the glow screen, never mirrors it";
      EXPECT_DOUBLE_EQ(r.angle, tileTurns++ == 0 ? 0 : kPi / 2)
          << "the tile is the glow screen upright, then a quarter turn";
    }
    if (r.op == gfx::DrawOp::Image && r.image == back->glowTile) {
      ++titleTiles;
      EXPECT_EQ(r.target, back->pictureScreen);
    }
  }
  // The 384-wide scratch screen splits into three 128-wide columns and three rows, which gives
  // nine cells.
  EXPECT_EQ(cells, 9);
  // The scratch screen's nine cells, stepping 128 across and down, all folded: no cell twice.
  const std::set<std::pair<int, int>> nineCells = {{0, 0},   {128, 0},   {256, 0},
                                                   {0, 128}, {128, 128}, {256, 128},
                                                   {0, 256}, {128, 256}, {256, 256}};
  EXPECT_EQ(cellCorners, nineCells) << "the fold takes every 128 x 128 cell of the scratch screen";
  EXPECT_EQ(tileTurns, 2);
  EXPECT_EQ(titleTiles, 25);
}

TEST_F(BaseTest, AStageDrawsTheGlowOnlyWhileTheLayerFadeShowsItAndItMovesAllTheSame) {
  // Two stage backgrounds from the same seed: one kept in VIRTUAL from its first frame draws the
  // pattern every frame; the other stays in REAL (nothing shows the pattern) and then switches.
  auto drawnGlow = [this](CL_BACK& back) {
    int particles = 0;
    for (const gfx::DrawRecord& r : TakeDrawLog()) {
      if (r.target == back.scratchScreen || r.target == back.glowScreen ||
          r.target == back.glowTile) {
        ++particles;
      }
    }
    return particles;
  };
  // All three glow images share one target so that the particles leave draw records. It is deleted
  // and the globals are reset at the end.
  g_backGlowSparks[0] = g_backGlowSparks[1] = g_backGlowStreak = gfx::MakeDrawTarget(16, 64, true);
  // Seeding the same value before each Make gives both backgrounds the same particles, so their
  // positions can be compared draw for draw.
  kit::rng::SeedGame(77);
  std::unique_ptr<CL_BACK> real = Make(0);
  kit::rng::SeedGame(77);
  std::unique_ptr<CL_BACK> shown = Make(0);
  shown->fixedLayer = real->fixedLayer = 1;
  shown->shownLayer = 1;
  real->shownLayer = 0;
  TakeDrawLog();
  for (int frame = 0; frame < 5; ++frame) {
    real->Run();
    EXPECT_EQ(drawnGlow(*real), 0) << frame;
    shown->Run();
    // While the pattern shows, each frame draws 50 particles, folds 9 cells and makes 2 tile
    // turns.
    EXPECT_EQ(drawnGlow(*shown), 50 + 9 + 2) << frame;
  }
  real->shownLayer = 1;
  real->Run();
  std::vector<gfx::DrawRecord> realLog = TakeDrawLog();
  shown->Run();
  std::vector<gfx::DrawRecord> shownLog = TakeDrawLog();
  auto particleDraws = [](const std::vector<gfx::DrawRecord>& log, int scratch) {
    std::vector<std::pair<float, float>> at;
    for (const gfx::DrawRecord& r : log) {
      if (r.target == scratch) at.emplace_back(r.x0, r.y0);
    }
    return at;
  };
  const auto realAt = particleDraws(realLog, real->scratchScreen);
  ASSERT_EQ(realAt.size(), 50u);
  // Identical positions after the switch show that the hidden background kept moving its particles
  // while it drew none.
  EXPECT_EQ(realAt, particleDraws(shownLog, shown->scratchScreen));
  // There were six Runs in all, and each stepped particle 0 once, whether hidden or shown.
  EXPECT_EQ(real->glow[0].frameCounter, 6);
  gfx::DeleteImage(g_backGlowStreak);
  g_backGlowSparks[0] = g_backGlowSparks[1] = g_backGlowStreak = -1;
}

TEST_F(BaseTest, AShakeMovesTheStretchedCopyAndDropsAtOnceWhenItEnds) {
  // The stretched copy goes to g_workScreen, so the test makes one and deletes it at the end.
  g_workScreen = gfx::MakeDrawTarget(640, 480, false);
  std::unique_ptr<CL_BACK> back = Make(-1);
  RunFrames(*back, 3);
  back->shakeMagnitude = 20;
  back->shakeDecay = 0;
  back->shakeFramesLeft = 2;
  for (int frame = 3; frame < 6; ++frame) {
    TakeDrawLog();
    back->Run();
    // With shakeFramesLeft at 2, frames 3 and 4 shake at magnitude 20 and frame 5 at 0: the shake
    // drops all at once when its count runs out.
    const double m = frame < 5 ? 20 : 0;
    // The offsets swing with periods of 7.5 and 5.5 frames of the frame counter. At frame 3, x =
    // cos(4π/5) × 20 ≈ -16.18.
    const double x = std::cos(frame * 4 * kPi / 15) * m, y = std::cos(frame * 4 * kPi / 11) * m;
    EXPECT_DOUBLE_EQ(back->shakeX, x) << frame;
    EXPECT_DOUBLE_EQ(back->shakeY, y) << frame;
    const gfx::DrawRecord copy = TakeDrawLog().back();
    ASSERT_EQ(copy.op, gfx::DrawOp::Stretched);
    EXPECT_EQ(copy.image, back->pictureScreen);
    EXPECT_EQ(copy.target, g_workScreen);
    EXPECT_EQ(copy.sampling, gfx::kBilinear);
    // The copy is enlarged by m on every side so that the shifted picture still covers the 640 x
    // 480 work screen. With x = -16.18, x0 = int(-36.18) = -36.
    EXPECT_EQ(copy.x0, static_cast<int>(x - m)) << frame;
    EXPECT_EQ(copy.y0, static_cast<int>(y - m)) << frame;
    EXPECT_EQ(copy.x1, static_cast<int>(x + 640 + 2 * m)) << frame;
    EXPECT_EQ(copy.y1, static_cast<int>(y + 480 + 2 * m)) << frame;
  }
  EXPECT_EQ(back->shakeMagnitude, 0);
  EXPECT_EQ(gfx::GetSampling(), gfx::kNearest);
  // A decaying shake loses its decay every frame.
  back->shakeMagnitude = 20;
  // A decay of 1/3 per frame over 30 frames takes the magnitude from 20 down to 10. Over the same
  // 30 frames the frame count falls from 60 to 30.
  back->shakeDecay = 1.0 / 3;
  back->shakeFramesLeft = 60;
  RunFrames(*back, 30);
  EXPECT_NEAR(back->shakeMagnitude, 10, 1e-9);
  EXPECT_EQ(back->shakeFramesLeft, 30);
  gfx::DeleteImage(g_workScreen);
  g_workScreen = -1;
}

// A model with one 200 x 128 texture (two glow tiles wide, one high), bound as the stage 2 floor.
class CrossfadeTest : public BackTest {
 protected:
  // Writes a one-triangle Metasequoia model whose single material uses a 200 x 128 white PNG. It
  // loads the model from the temporary folder and puts it in slot 5 of g_backModels, where stage 2
  // finds it.
  void SetUp() override {
    BackTest::SetUp();
    std::ofstream(dir_.path() / "tile.mqo")
        << "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 1 {\n\t\"t\" col(1 1 1 1) "
           "tex(\"tile.png\")\n}\nObject \"t\" {\n\tvertex 3 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t0 0 "
           "1\n\t}\n\tface 1 {\n\t\t3 V(0 1 2) M(0) UV(0 0 1 0 0 1)\n\t}\n}\nEof\n";
    std::vector<std::uint8_t> pixels(200 * 128 * 4, 255);
    ASSERT_TRUE(vxo::test::WritePng(dir_.path() / "tile.png", 200, 128, pixels));
    g_backModels[5] = kit::model::Load("tile.mqo");
    ASSERT_GE(g_backModels[5], 0);
  }
  void TearDown() override {
    // The slot is cleared before TearDown shuts the kit down, so it never keeps a handle from a
    // closed kit.
    g_backModels[5] = -1;
    BackTest::TearDown();
  }
  // kEnter makes the temporary folder current, which lets Load find tile.mqo by its bare name.
  vxo::test::TempDir dir_{vxo::test::TempDir::kEnter};
};

TEST_F(CrossfadeTest, RenderScreensStandInForTheTexturesAndMixTheTwoLooks) {
  const int loaded = g_backModels[5];
  const int own = kit::model::TextureImage(loaded, 0);
  std::unique_ptr<CL_BACK> back = Make(2);
  ASSERT_EQ(back->modelCount, 1);
  const TEXTURE_ENTRY& texture = back->models[0].textures[0];
  EXPECT_EQ(texture.graph, own);
  EXPECT_EQ(texture.width, 200);
  EXPECT_EQ(texture.height, 128);
  // After Make, the loaded model's texture 0 is replaced by the entry's render screen, while the
  // entry's graph keeps the original image.
  EXPECT_EQ(kit::model::TextureImage(loaded, 0), texture.screen);
  // Each tile wears the render screen, sampled by the quality.
  const int tile = dynamic_cast<CL_BACK2&>(*back).tiles[0][0].model;
  EXPECT_EQ(kit::model::TextureImage(tile, 0), texture.screen);
  EXPECT_EQ(kit::model::GetTextureSampling(tile, 0), gfx::kBilinear);

  struct Case {
    int fade;
    int glowTiles, glowParam, ownParam;  // -1: not drawn
  } cases[] = {{0, 0, -1, 255}, {15, 2, 127, 128}, {29, 2, 246, 9}, {30, 2, 255, -1}};
  // The glow's parameter is fade × 255 / 30 and the own texture's is the rest of 255. Fade 15
  // gives 127 and 128, and fade 29 gives 246 and 9. At fade 0 the glow is skipped, and at fade 30
  // the own texture is skipped.
  for (const Case& c : cases) {
    back->layerFade = c.fade;
    TakeDrawLog();
    back->CrossfadeTextures();
    int glow = 0, ownDraws = 0;
    for (const gfx::DrawRecord& r : TakeDrawLog()) {
      ASSERT_EQ(r.target, texture.screen);
      if (r.image == back->glowTile) {
        ++glow;
        EXPECT_EQ(r.blendParam, c.glowParam);
        // Two tiles, at x 0 and 128, cover the 200-wide texture.
        EXPECT_EQ(static_cast<int>(r.x0) % 128, 0);
        EXPECT_LE(r.x0, 128);
        EXPECT_LE(r.y0, 128);
      } else if (r.image == own) {
        ++ownDraws;
        EXPECT_EQ(r.blendParam, c.ownParam);
      }
    }
    EXPECT_EQ(glow, c.glowTiles) << c.fade;
    EXPECT_EQ(ownDraws, c.ownParam < 0 ? 0 : 1) << c.fade;
  }
  // The REAL look does not change: back at fade 0 the screen is painted once more, then left.
  for (int frame : {0, 1, 2}) {
    back->layerFade = 0;
    TakeDrawLog();
    back->CrossfadeTextures();
    EXPECT_EQ(TakeDrawLog().size(), frame == 0 ? 1u : 0u) << frame;
  }
  back->layerFade = 1;
  TakeDrawLog();
  back->CrossfadeTextures();
  EXPECT_EQ(TakeDrawLog().size(), 3u);
  // Destroyed: the loaded model wears its own texture again.
  back.reset();
  EXPECT_EQ(kit::model::TextureImage(loaded, 0), own);
}

TEST_F(CrossfadeTest, TheReducedQualitySamplesSharp) {
  // At quality 1 the tiles sample nearest instead of bilinear.
  std::unique_ptr<CL_BACK> back = Make(2, 1);
  const int tile = dynamic_cast<CL_BACK2&>(*back).tiles[0][0].model;
  EXPECT_EQ(kit::model::GetTextureSampling(tile, 0), gfx::kNearest);
}

}  // namespace
}  // namespace back_test
