// The laser batch: texture coordinates of bent and straight bands, how much of a bent trail shows,
// and the straight beam's warning cell and glows by its frame.
#include <string>
#include <vector>

#include "kit/gfx.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

using LaserBatchTest = PlayTest;

// A beam down from (240, 100) to (240, 400), 20 wide, in the given layer (the player is in REAL).
CL_LASER& StraightBeam(OBJECT_WORLD& world, int frame, int layer) {
  CL_LASER& laser = world.lasers[0];
  laser.CL_SEQUENCE_OBJECT::Clear();
  laser.active = 1;
  laser.visible = 1;
  laser.layer = static_cast<std::uint8_t>(layer);
  laser.sectionCount = 2;
  laser.sections[0] = {230, 100, 250, 100};
  laser.sections[1] = {230, 400, 250, 400};
  laser.baseX = 240;
  laser.baseY = 100;
  laser.x = 244;  // the position differs from the base only to tell the glows apart
  laser.y = 110;
  laser.beamWidth = 20;
  laser.alpha = 255;
  laser.orbitRadius = 0;
  laser.frameCounter = frame;
  return laser;
}

std::vector<kit::gfx::DrawRecord> DrawnLasers(OBJECT_WORLD& world) {
  kit::gfx::EnableDrawLog(true);
  kit::gfx::ClearDrawLog();
  world.DrawLasers();
  std::vector<kit::gfx::DrawRecord> log = kit::gfx::DrawLog();
  kit::gfx::EnableDrawLog(false);
  return log;
}

bool IsGlow(const kit::gfx::DrawRecord& r) {
  return r.op == kit::gfx::DrawOp::Rotated || r.op == kit::gfx::DrawOp::RotatedAbout;
}

struct Glow {
  float x, y;
  double scale;
};

// The glows of a straight beam by its frame: growing at the origin while it warns, shrinking from
// 1.8 to the beam's width over frames 1-26 while the far end shows, then at its position and its
// far end; all flickering by 0.1 with the frame modulo 3. w / 32 = 0.625 here.
TEST_F(LaserBatchTest, AStraightBeamsGlowsFollowItsFrame) {
  struct Case {
    int frame;
    std::vector<Glow> glows;
  };
  const Case cases[] = {
      {-11, {{240, 100, 49 * 1.8 / 60}}},
      {0, {{240, 100, 1.8}}},
      {13, {{240, 100, 1.8 - (1.8 - 0.625) * 13 / 26}, {240, 400, 0.625}}},
      {26, {{240, 100, 0.625 - 0.1 + 0.2}, {240, 400, 0.625 + 0.1}}},
      {27, {{244, 110, 0.625 - 0.1}, {240, 400, 0.625 - 0.1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    StraightBeam(World(), c.frame, 0);
    std::vector<Glow> glows;
    for (const kit::gfx::DrawRecord& r : DrawnLasers(World())) {
      if (!IsGlow(r)) continue;
      EXPECT_EQ(r.image, g_laserGlowImage) << "the player's layer glows with c.png";
      EXPECT_DOUBLE_EQ(r.angle, 0) << "glows are not turned";
      glows.push_back({r.x0, r.y0, r.scale});
    }
    ASSERT_EQ(glows.size(), c.glows.size());
    for (std::size_t i = 0; i < glows.size(); ++i) {
      EXPECT_FLOAT_EQ(glows[i].x, c.glows[i].x) << "glow " << i;
      EXPECT_FLOAT_EQ(glows[i].y, c.glows[i].y) << "glow " << i;
      EXPECT_NEAR(glows[i].scale, c.glows[i].scale, 1e-9) << "glow " << i;
    }
  }
}

// While it warns, a beam in the player's layer shows the warning cell of its frame (the frame
// halved towards zero, from cell 30) centred on its origin; one in the other layer shows none and
// glows with b.png.
TEST_F(LaserBatchTest, AWarningBeamShowsItsCellOnlyInThePlayersLayer) {
  for (const int layer : {0, 1}) {
    SCOPED_TRACE("laser layer " + std::to_string(layer));
    StraightBeam(World(), -11, layer);
    int cells = 0, glows = 0;
    for (const kit::gfx::DrawRecord& r : DrawnLasers(World())) {
      if (r.op == kit::gfx::DrawOp::Region) {
        ++cells;
        EXPECT_EQ(r.image, g_laserEffectImage);
        EXPECT_EQ(r.srcX, 64 * (-5 + 30));
        EXPECT_EQ(r.srcW, 64);
        EXPECT_EQ(r.srcH, 64);
        EXPECT_FLOAT_EQ(r.x0, 240 - 32);
        EXPECT_FLOAT_EQ(r.y0, 100 - 32);
      } else if (IsGlow(r)) {
        ++glows;
        EXPECT_EQ(r.image, layer == 0 ? g_laserGlowImage : g_laserBImage);
      }
    }
    EXPECT_EQ(cells, layer == 0 ? 1 : 0);
    EXPECT_EQ(glows, 1);
  }
}

// Texture rows: a bent band runs down the first column from v 0 (player's layer) or 0.25 (other),
// a quarter of the texture over its whole length; a straight beam takes column frame mod 8 (half
// the texture further in the other layer) from v 0.5, its rows growing with the beam.
TEST_F(LaserBatchTest, BandsTakeTheirTextureRowsByKindLayerAndFrame) {
  struct Case {
    const char* name;
    int sections, frame, layer;
    float u0, u1, v0, vEnd;
    int segments;
  };
  const Case cases[] = {
      {"bent, player's layer", 6, 100, 0, 0, 0.0625f, 0, 0.25f, 5},
      {"bent, other layer", 6, 100, 1, 0, 0.0625f, 0.25f, 0.5f, 5},
      {"bent, still growing", 10, 7, 0, 0, 0.0625f, 0, 0.25f, 5},
      {"bent, young: four sections", 10, 2, 0, 0, 0.0625f, 0, 0.25f, 3},
      {"straight, player's layer", 2, 21, 0, 5 * 0.0625f, 6 * 0.0625f, 0.5f,
       0.5f + 0.5f * 21 * 0.015f, 1},
      {"straight, other layer", 2, 21, 1, 0.5f + 5 * 0.0625f, 0.5f + 6 * 0.0625f, 0.5f,
       0.5f + 0.5f * 21 * 0.015f, 1},
      {"straight, warning", 2, -11, 0, -3 * 0.0625f, -2 * 0.0625f, 0.5f, 0.5f, 1},
      {"straight, grown", 2, 90, 0, 2 * 0.0625f, 3 * 0.0625f, 0.5f, 1.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CL_LASER& laser = StraightBeam(World(), c.frame, c.layer);
    laser.sectionCount = c.sections;
    for (int i = 0; i < c.sections; ++i) {
      laser.sections[i] = {230, 100.0f + 10 * i, 250, 100.0f + 10 * i};
    }
    DrawnLasers(World());
    const auto batch = World().LaserBatch();
    ASSERT_EQ(batch.size(), static_cast<std::size_t>(6 * c.segments));
    EXPECT_FLOAT_EQ(batch[0].u, c.u0);
    EXPECT_FLOAT_EQ(batch[1].u, c.u1);
    EXPECT_FLOAT_EQ(batch[0].v, c.v0);
    EXPECT_NEAR(batch[batch.size() - 4].v, c.vEnd, 1e-6) << "v at the last section";
    EXPECT_FLOAT_EQ(batch[batch.size() - 4].y, 100.0f + 10 * c.segments);
  }
}

// A beam's first frame in the player's layer sets off the impact flash, always made in REAL, on
// its origin, for 20 frames; a beam in the other layer sets off none.
TEST_F(LaserBatchTest, AStraightBeamFlashesOnItsFrameZeroInThePlayersLayerOnly) {
  Frame();
  struct Case {
    int playerLayer, laserLayer;
    bool flash;
  };
  for (const Case& c : {Case{0, 1, false}, Case{0, 0, true}, Case{1, 1, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "player in " << c.playerLayer << ", laser in " << c.laserLayer);
    Player().layer = static_cast<std::uint8_t>(c.playerLayer);
    StraightBeam(World(), 0, c.laserLayer);
    std::vector<std::uint8_t> before;
    for (const CL_EFECT_DATA& e : World().effects.effects) before.push_back(e.active);
    World().DrawLasers();
    std::vector<const CL_EFECT_DATA*> lit;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const CL_EFECT_DATA& e = World().effects.effects[i];
      if (e.active != 0 && before[i] == 0) lit.push_back(&e);
    }
    ASSERT_EQ(lit.size(), c.flash ? 1u : 0u);
    if (!c.flash) continue;
    EXPECT_EQ(lit[0]->layer, 0) << "the flash is made in REAL";
    EXPECT_EQ(lit[0]->lifetime, 20);
    EXPECT_DOUBLE_EQ(lit[0]->baseX, 240);
    EXPECT_DOUBLE_EQ(lit[0]->baseY, 100);
  }
}

}  // namespace
}  // namespace game_test
