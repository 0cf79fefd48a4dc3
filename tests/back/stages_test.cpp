// The title and stages 0-2 (and stage 3's common parts): scroll speeds and piece positions after
// n frames, camera paths, phases driven by the boss and the stage timer, fog and overlay values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/back/back_stage0.h"
#include "game/back/back_stage1.h"
#include "game/back/back_stage2.h"
#include "game/back/back_stage3.h"
#include "kit/scene.h"
#include "tests/back/back_fixture.h"

namespace back_test {
namespace {

namespace gfx = kit::gfx;
constexpr double kPi = std::numbers::pi;
constexpr double kLookDown = 0.9519977738150889;

using StagesTest = BackTest;

template <typename T>
T& As(std::unique_ptr<CL_BACK>& back) {
  return dynamic_cast<T&>(*back);
}

TEST_F(StagesTest, StageZeroScrollsItsPiecesAndWrapsThem) {
  // The speed rises by 0.2 a frame to 12 in 60 frames; a piece that passes z -128 moves 1792 on.
  std::unique_ptr<CL_BACK> back = Make(0);
  auto& stage = As<CL_BACK0>(back);
  struct Case {
    int frames;
    double speed, building0, road48, building1x;
  } cases[] = {
      {1, 0.2, -0.2, 1536 - 0.2, -16},
      {36, 7.2, 1792 - 133.2, 1536 - 133.2, -16},  // building 0 has wrapped in frame 36
      {60, 12, 1792 - 366, 1536 - 366, -16},
      {100, 12, 1792 - 366 - 480, 1536 - 366 - 480, -16},
  };
  int done = 0;
  for (const Case& c : cases) {
    RunFrames(*back, c.frames - done);
    done = c.frames;
    EXPECT_NEAR(stage.scrollSpeed, c.speed, 1e-9) << c.frames;
    EXPECT_NEAR(stage.buildings[0].z, c.building0, 1e-6) << c.frames;
    EXPECT_NEAR(stage.road[48].z, c.road48, 1e-6) << c.frames;
    EXPECT_EQ(stage.buildings[1].x, c.building1x);
    EXPECT_EQ(stage.buildings[0].frameCounter, c.frames);
  }
  EXPECT_EQ(stage.road[48].x, 256 * 6 - 528);
  EXPECT_EQ(stage.road[48].y, 0);
}

TEST_F(StagesTest, StageZeroPhasesFollowTheBoss) {
  std::unique_ptr<CL_BACK> full = Make(0);
  std::unique_ptr<CL_BACK> reduced = Make(0, 1);
  struct Step {
    int timer;
    bool bossActive;
    int bossKind, frames, fullPhase, reducedPhase;
    double fullSpeed;  // after the frames
  } steps[] = {
      {0, false, 0, 100, 0, 0, 12},
      {500, true, 0, 150, 1, 1, 0},     // the mid-boss stops the scroll in 110 frames
      {1000, false, 0, 120, 2, 2, 12},  // and it resumes after it
      {2000, true, 1, 10, 3, 1, 12},    // the main boss keeps the full scroll going
      {2100, false, 1, 5, 3, 2, 12},    // after it only the reduced one returns to phase 2
  };
  for (const Step& s : steps) {
    game_.timer = s.timer;
    game_.bossActive = s.bossActive;
    game_.bossKind = s.bossKind;
    RunFrames(*full, s.frames);
    RunFrames(*reduced, s.frames);
    EXPECT_EQ(full->phase, s.fullPhase) << s.timer;
    EXPECT_EQ(reduced->phase, s.reducedPhase) << s.timer;
    EXPECT_NEAR(As<CL_BACK0>(full).scrollSpeed, s.fullSpeed, 1e-9) << s.timer;
  }
}

TEST_F(StagesTest, StageZeroCameraSinksBeforeTheMidBossAndDriftsForTheMainBoss) {
  std::unique_ptr<CL_BACK> back = Make(0);
  CL_CAMERA& camera = back->camera;
  game_.timer = 1000;  // at the mid-boss frame: the camera sinks by 0.35 a frame to 640
  RunFrames(*back, 100);
  EXPECT_NEAR(camera.baseY, 1040 - 35, 1e-9);
  RunFrames(*back, 2000);
  EXPECT_LE(camera.baseY, 640);
  EXPECT_GT(camera.baseY, 640 - 0.35);

  std::unique_ptr<CL_BACK> drift = Make(0);
  game_.timer = 0;
  game_.bossActive = true;
  game_.bossKind = 1;
  struct Case {
    int frames;
    double y, z;
  } cases[] = {{1, 1038, 0}, {2, 1038, -2}, {3, 1036, -2}, {4, 1036, 0}, {200, 900, 0}};
  int done = 0;
  for (const Case& c : cases) {
    RunFrames(*drift, c.frames - done);
    done = c.frames;
    EXPECT_NEAR(drift->camera.baseY, c.y, 1e-9) << c.frames;
    EXPECT_NEAR(drift->camera.baseZ, c.z, 1e-9) << c.frames;
  }
  // Levelled out: the turn of -rotX / 150 ran its 150 frames (and the one the tween ends in).
  EXPECT_NEAR(drift->camera.rotX, -kLookDown / 150, 1e-9);
  double x, y, z, v, h, t;
  kit::scene::GetCamera(&x, &y, &z, &v, &h, &t);
  EXPECT_EQ(y, drift->camera.y);
  EXPECT_EQ(v, drift->camera.rotX);
}

TEST_F(StagesTest, FogAndOverlaysFollowTheLayerFade) {
  struct Case {
    int stage, quality, fade;
    double fogStart, fogEnd;
    int black, white, size;
  } cases[] = {
      {0, 0, 0, 200, 1400, 120, 0, 640},
      {0, 0, 15, 775, 1400, 84, 40, 640},
      {0, 0, 30, 1350, 1400, 0, 0, 640},
      {0, 1, 15, 775, 1400, 84, 40, 320},
      {1, 0, 10, 200 + 10 * 1150 / 30.0, 1400, 100, 34, 480},
      {1, 1, 30, 1350, 1400, 0, 0, 240},
      {2, 0, 15, 775, 1400, 75, 40, 480},
      {2, 1, 15, 775, 1400, 75, 40, 480},
      {3, 0, 15, 675, 1200, 120, 40, 480},  // the tube flight
      {3, 1, 15, 575, 1000, 120, 40, 480},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CL_BACK> back = Make(c.stage, c.quality);
    game_.layer = c.fade > 0 ? 1 : 0;
    RunFrames(*back, c.fade > 0 ? c.fade - 1 : 0);
    TakeDrawLog();
    back->Run();
    ASSERT_EQ(back->layerFade, c.fade);
    double start = 0, end = 0;
    kit::scene::GetFogRange(&start, &end);
    EXPECT_NEAR(start, c.fogStart, 1e-9) << c.stage << "/" << c.quality << " f " << c.fade;
    EXPECT_EQ(end, c.fogEnd) << c.stage << "/" << c.quality;
    // The last boxes drawn into the picture: black then white over the play field.
    std::vector<gfx::DrawRecord> boxes;
    for (const gfx::DrawRecord& r : TakeDrawLog())
      if (r.op == gfx::DrawOp::Box && r.target == back->pictureScreen) boxes.push_back(r);
    ASSERT_GE(boxes.size(), 2u);
    const gfx::DrawRecord& black = boxes[boxes.size() - 2];
    const gfx::DrawRecord& white = boxes.back();
    EXPECT_EQ(black.blendParam, c.black) << c.stage << "/" << c.quality << " f " << c.fade;
    EXPECT_EQ(black.colour, 0u);
    EXPECT_EQ(white.blendParam, c.white) << c.stage << "/" << c.quality << " f " << c.fade;
    EXPECT_EQ(white.colour, 0xFFFFFFu);
    EXPECT_EQ(white.x1, c.size);
  }
}

// Stage 1's fog draws in by as much as the camera's base has moved forward (base z b): it starts
// at 200 + f (1150 - b) / 30 and ends at 1400 - b, at both qualities.
TEST_F(StagesTest, StageOneFogDrawsInAsTheCameraMovesForward) {
  struct Case {
    int quality, fade;
    double baseZ;
  } cases[] = {{0, 10, 100}, {0, 30, 299}, {1, 0, 50}, {1, 20, 200}, {0, 30, -60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "quality " << c.quality << " f " << c.fade << " b " << c.baseZ);
    std::unique_ptr<CL_BACK> back = Make(1, c.quality);
    game_.layer = c.fade > 0 ? 1 : 0;
    RunFrames(*back, c.fade > 0 ? c.fade - 1 : 0);
    back->camera.baseZ = c.baseZ;
    back->Run();
    ASSERT_EQ(back->layerFade, c.fade);
    double start = 0, end = 0;
    kit::scene::GetFogRange(&start, &end);
    EXPECT_NEAR(start, 200 + c.fade * (1150 - c.baseZ) / 30, 1e-9);
    EXPECT_NEAR(end, 1400 - c.baseZ, 1e-9);
  }
  // The boss moves the camera's base forward by one a frame, up to 300.
  game_.layer = 0;
  game_.bossActive = true;
  std::unique_ptr<CL_BACK> back = Make(1);
  RunFrames(*back, 320);
  double start = 0, end = 0;
  kit::scene::GetFogRange(&start, &end);
  EXPECT_EQ(back->camera.baseZ, 300);
  EXPECT_NEAR(end, 1100, 1e-9);
}

TEST_F(StagesTest, StageOneClosesInOnFullSpeedPastTheMidBossWhateverThePhases) {
  std::unique_ptr<CL_BACK> back = Make(1);
  auto& stage = As<CL_BACK1>(back);
  game_.bossActive = true;  // the mid-boss: phase 1 asks the scroll to stop, walls rise
  RunFrames(*back, 200);
  EXPECT_EQ(back->phase, 1);
  EXPECT_NEAR(stage.scrollSpeed, 0, 1e-9);
  for (const BACK_PIECE& wall : stage.walls) EXPECT_EQ(wall.active, 1);
  EXPECT_EQ(back->camera.baseZ, 200);  // moving in by 1 a frame up to 300
  game_.timer = game_.midBossFrame + 161;
  RunFrames(*back, 300);
  EXPECT_EQ(back->phase, 1);
  EXPECT_GT(stage.scrollSpeed, 11.5);
  EXPECT_EQ(back->camera.baseZ, 300);
}

TEST_F(StagesTest, StageOneClearsItsGroundAndTurnsTheCameraAfterTheMidBoss) {
  std::unique_ptr<CL_BACK> back = Make(1);
  auto& stage = As<CL_BACK1>(back);
  RunFrames(*back, 60);
  game_.timer = game_.midBossFrame + 2;  // the mid-boss (kind 0) has gone
  RunFrames(*back, 1);
  EXPECT_EQ(back->phase, 2);
  EXPECT_EQ(stage.clearing, 1);
  RunFrames(*back, 179);
  EXPECT_NEAR(back->camera.baseY, 100, 1e-9);  // down by 3 a frame, held at 100
  RunFrames(*back, 100);
  // A full turn and a little more, come to rest; tipped down to look straight down and back.
  EXPECT_NEAR(back->camera.rotZ, 6.314601233715483, 0.05);
  EXPECT_NEAR(back->camera.rotSpeedZ, 0, 1e-9);
  // 150 frames at 12 cover the 1792 of depth: every ground tile and rock is gone for good.
  for (const BACK_PIECE& tile : stage.ground) EXPECT_EQ(tile.active, 0);
  for (const BACK_PIECE& rock : stage.rocks) EXPECT_EQ(rock.active, 0);
  for (const BACK_PIECE& rail : stage.rails) EXPECT_EQ(rail.active, 1);
  // The main boss gone: back to phase 0 (which has no rock or ground to bring back).
  game_.bossKind = 1;
  RunFrames(*back, 1);
  EXPECT_EQ(back->phase, 0);
  for (const BACK_PIECE& tile : stage.ground) EXPECT_EQ(tile.active, 0);
}

// Stage 1 scrolls every kind of piece by the same speed (12 after 60 frames: 846 in 100 frames)
// and wraps each that passes z -128 by 1792; inactive pieces stay where they are.
TEST_F(StagesTest, StageOneScrollsEveryKindOfPieceAndWrapsItBy1792) {
  std::unique_ptr<CL_BACK> back = Make(1);
  const auto& stage = As<CL_BACK1>(back);
  RunFrames(*back, 100);
  EXPECT_NEAR(stage.rails[0].z, 1792 - 846, 1e-6);
  EXPECT_NEAR(stage.rocks[0].z, 1792 - 846, 1e-6);
  EXPECT_NEAR(stage.ground[0].z, 1792 - 846, 1e-6);
  EXPECT_EQ(stage.walls[0].z, 2000) << "the walls stand still until they are made active";
}

TEST_F(StagesTest, StageOnePiecesStartWhereTheyStand) {
  std::unique_ptr<CL_BACK> full = Make(1);
  std::unique_ptr<CL_BACK> reduced = Make(1, 1);
  const auto& f = As<CL_BACK1>(full);
  EXPECT_EQ(f.rails[1].x, 350);
  EXPECT_EQ(f.rails[1].y, 3);
  EXPECT_EQ(f.rails[3].z, 256);
  EXPECT_DOUBLE_EQ(f.rails[0].rotY, kPi / 2);
  EXPECT_EQ(f.rocks[0].x, -185);
  EXPECT_EQ(f.rocks[1].x, 665);
  EXPECT_EQ(f.walls[6].z, 2000 + 256 * 6);
  EXPECT_EQ(f.walls[0].scaleX, 0.5);
  EXPECT_EQ(f.walls[0].scaleZ, 1);
  EXPECT_EQ(f.walls[0].active, 0);
  EXPECT_EQ(f.ground[34].x, 256 * 4 - 272);
  for (const BACK_PIECE& rock : As<CL_BACK1>(reduced).rocks) EXPECT_EQ(rock.active, 0);
  EXPECT_FALSE(kit::scene::DefaultLightOn());
}

TEST_F(StagesTest, StageTwoSplitsWhenTheSwayIsAtItsCentre) {
  std::unique_ptr<CL_BACK> back = Make(2);
  auto& stage = As<CL_BACK2>(back);
  // The sway counts only once the speed is above 1 (from the sixth frame).
  RunFrames(*back, 5);
  EXPECT_EQ(stage.swayCounter, 0);
  RunFrames(*back, 145);
  EXPECT_EQ(stage.swayCounter, 145);
  double x, y, z, v, h, t;
  kit::scene::GetCamera(&x, &y, &z, &v, &h, &t);
  EXPECT_NEAR(x, 240 + 80 * std::sin(145 * kPi / 100), 1e-9);
  EXPECT_EQ(h, 0);
  game_.timer = game_.bossFrame - 270;
  RunFrames(*back, 54);
  EXPECT_EQ(stage.split, 0);  // 199: not yet
  RunFrames(*back, 1);
  EXPECT_EQ(stage.split, 0);  // reached 200 in this Draw; Update sees it next frame
  EXPECT_EQ(stage.swayCounter, 200);
  const double tile0x = stage.tiles[0][0].x, tile6x = stage.tiles[2][6].x;
  const double baseY = back->camera.baseY;
  RunFrames(*back, 1);
  EXPECT_EQ(back->phase, 1);
  EXPECT_EQ(stage.split, 1);
  EXPECT_EQ(stage.tiles[0][0].x, tile0x - 12);  // column 0 of layer 0 moves left by 12
  EXPECT_EQ(stage.tiles[2][6].x, tile6x + 4);   // column 6 of layer 2 right by 4
  EXPECT_EQ(back->camera.baseY, baseY + 4);
  RunFrames(*back, 200);
  EXPECT_EQ(stage.swayCounter, 200);  // stopped
  EXPECT_EQ(back->camera.baseY, 1040);
  EXPECT_DOUBLE_EQ(back->camera.rotX, kPi / 2);
}

TEST_F(StagesTest, StageTwoLayersScrollAtTheirOwnRates) {
  std::unique_ptr<CL_BACK> back = Make(2);
  auto& stage = As<CL_BACK2>(back);
  int active[3] = {};
  for (int layer = 0; layer < 3; ++layer)
    for (const BACK_PIECE& tile : stage.tiles[layer]) active[layer] += tile.active;
  EXPECT_EQ(active[0], 49);
  EXPECT_EQ(active[1], 33);
  EXPECT_EQ(active[2], 33);
  EXPECT_EQ(stage.tiles[1][1].active, 0);  // (50 + 1) mod 3 = 0
  EXPECT_EQ(stage.tiles[2][2].active, 0);  // (100 + 2) mod 3 = 0
  EXPECT_EQ(stage.tiles[2][10].y, 200);
  RunFrames(*back, 10);  // total 0.2 x 55 = 11
  EXPECT_NEAR(stage.tiles[0][48].z, 1536 - 11 * 2 / 3.0, 1e-9);
  EXPECT_NEAR(stage.tiles[1][48].z, 1536 - 11 * 3 / 3.0, 1e-9);
  EXPECT_NEAR(stage.tiles[2][48].z, 1536 - 11 * 4 / 3.0, 1e-9);

  std::unique_ptr<CL_BACK> reduced = Make(2, 1);
  auto& small = As<CL_BACK2b>(reduced);
  EXPECT_EQ(small.tiles[0][0].y, 150);
  EXPECT_EQ(small.tiles[1][0].active, 0);
  RunFrames(*reduced, 10);
  EXPECT_NEAR(small.tiles[0][48].z, 1536 - 11, 1e-9);
}

TEST_F(StagesTest, ARepeatedPhaseTakesNoTweenSlot) {
  std::unique_ptr<CL_BACK> back = Make(0);
  back->Run();
  auto busy = [&] {
    int n = 0;
    for (const TWEEN_SLOT& slot : back->tweens) n += slot.active;
    return n;
  };
  const int before = busy();
  for (int i = 0; i < 5; ++i) back->SetPhase(0);
  EXPECT_EQ(busy(), before);
  back->SetPhase(1);
  EXPECT_EQ(busy(), before + 1);
  EXPECT_EQ(back->phase, 1);
  back->SetPhase(42);  // unknown: recorded only
  EXPECT_EQ(back->phase, 42);
  EXPECT_EQ(busy(), before + 1);
}

TEST_F(StagesTest, ScrollSpeedChangesReachTheirTargetExactly) {
  struct Case {
    int stage, frames;
    double target;
  } cases[] = {{0, 110, 0}, {1, 180, 0}, {3, 1, 0}, {0, 0, 5}, {1, 7, 3}};
  for (const Case& c : cases) {
    std::unique_ptr<CL_BACK> back = Make(c.stage);
    RunFrames(*back, 80);  // at 12
    double* speed = c.stage == 0   ? &As<CL_BACK0>(back).scrollSpeed
                    : c.stage == 1 ? &As<CL_BACK1>(back).scrollSpeed
                                   : &As<CL_BACK3>(back).scrollSpeed;
    if (c.stage == 0) As<CL_BACK0>(back).SetScrollSpeed(c.frames, c.target);
    if (c.stage == 1) As<CL_BACK1>(back).SetScrollSpeed(c.frames, c.target);
    if (c.stage == 3) As<CL_BACK3>(back).SetScrollSpeed(c.frames, c.target);
    const int frames = c.frames > 0 ? c.frames : 1;
    RunFrames(*back, frames - 1);
    EXPECT_NE(*speed, c.target) << c.stage << " " << c.frames;
    RunFrames(*back, 1);
    EXPECT_NEAR(*speed, c.target, 1e-9) << c.stage << " " << c.frames;
    RunFrames(*back, 20);
    EXPECT_NEAR(*speed, c.target, 1e-9) << c.stage << " " << c.frames;
  }
}

}  // namespace
}  // namespace back_test
