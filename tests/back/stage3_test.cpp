// Stage 3: the tube and its unfolding (panel positions and order), the later states driven by the
// state counter, the diamonds, and the script's events by stage-timer frame.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/back/back_stage3.h"
#include "kit/base/random.h"
#include "kit/scene.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"
#include "tests/back/back_fixture.h"

namespace back_test {
namespace {

constexpr double kPi = std::numbers::pi;

class Stage3Test : public BackTest {
 protected:
  CL_BACK3& Stage() { return dynamic_cast<CL_BACK3&>(*back_); }
  // Runs up to (and including) the frame with the given stage timer.
  void RunToTimer(int timer) {
    while (game_.timer < timer) {
      back_->Run();
      ++game_.timer;
    }
    back_->Run();
  }
  std::unique_ptr<CL_BACK> back_;
};

TEST_F(Stage3Test, PanelsFormAHeptagonalTubeAroundTheAxis) {
  back_ = Make(3);
  for (int i : {0, 3, 7, 48}) {
    const BACK_PIECE& panel = Stage().panels[i];
    const double a = (i % 7) * 2 * kPi / 7 - kPi / 2;
    EXPECT_NEAR(panel.x, 128 * std::cos(a), 1e-9) << i;
    EXPECT_NEAR(panel.y, 240 + 128 * std::sin(a), 1e-9) << i;
    EXPECT_EQ(panel.z, 256 * (i / 7)) << i;
    EXPECT_NEAR(panel.rotZ, (i % 7) * 2 * kPi / 7, 1e-12) << i;
    EXPECT_EQ(panel.active, 1);
  }
  EXPECT_FALSE(kit::scene::DefaultLightOn());  // until the tube has unfolded
  // Panel 0 sits at the bottom of the tube.
  EXPECT_NEAR(Stage().panels[0].y, 112, 1e-9);
  std::unique_ptr<CL_BACK> reduced = Make(3, 1);
  EXPECT_EQ(dynamic_cast<CL_BACK3&>(*reduced).panels[41].active, 1);
  EXPECT_EQ(dynamic_cast<CL_BACK3&>(*reduced).panels[42].active, 0);
}

TEST_F(Stage3Test, DiamondsStartSpreadAroundTheCircleWithRandomTurns) {
  kit::rng::Mt19937 reference(1234);
  for (int i = 0; i < 200; ++i) reference.Draw(1);  // the glow's draws come first
  back_ = Make(3);
  const int counters[9] = {0, 26, 53, 80, 106, 133, 160, 186, 213};
  for (int j = 0; j < 9; ++j) {
    const BACK_PIECE& diamond = Stage().diamonds[j];
    EXPECT_EQ(diamond.frameCounter, counters[j]);
    EXPECT_EQ(diamond.x, -1000);
    EXPECT_EQ(diamond.scaleY, 0.5);
    EXPECT_DOUBLE_EQ(diamond.rotY, reference.Draw(1000) * 2 * kPi / 1000) << j;
  }
}

TEST_F(Stage3Test, TheTubeFlightTwistsAndTheScriptStartsTheUnfolding) {
  back_ = Make(3);
  RunToTimer(100);
  EXPECT_EQ(Stage().state, CL_BACK3::kTubeFlight);
  EXPECT_EQ(Stage().stateCounter, 0);
  EXPECT_NEAR(Stage().scrollSpeed, 12, 1e-9);
  double x, y, z, v, h, t;
  kit::scene::GetCamera(&x, &y, &z, &v, &h, &t);
  EXPECT_EQ(x, 18);
  EXPECT_EQ(y, 190);
  EXPECT_EQ(z, 200);
  EXPECT_DOUBLE_EQ(v, kPi / 8);
  EXPECT_NEAR(t, kPi / 8 * std::sin(100 * 2 * kPi / 1000), 1e-12);

  game_.timer = CL_BACK3::kUnfoldFrame;
  back_->Run();
  EXPECT_EQ(back_->phase, 3);
  EXPECT_EQ(Stage().state, CL_BACK3::kUnfolding);
  EXPECT_EQ(Stage().scrollSpeed, 0);  // stopped at once
  EXPECT_EQ(back_->shakeMagnitude, 20);
  EXPECT_EQ(g_bgmState.fadeLength, 60);
  EXPECT_EQ(g_bgmState.next, kBgmNextStop);
  EXPECT_EQ(g_screenFade.colour, 0xFFFFFFu);
}

TEST_F(Stage3Test, PanelsUnfoldOneColumnAtATimeIntoAFlatFloor) {
  back_ = Make(3);
  back_->Run();
  back_->SetPhase(3);
  // Panel i starts at C = 20 ((i + 4) mod 7) + 1: panels 3, 10, .. first, then 4, 11, ..
  struct Case {
    int counter;
    int moved[7];  // per place i mod 7: 1 when panel i has left its place in the tube
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0}},  {2, {0, 0, 0, 1, 0, 0, 0}},   {22, {0, 0, 0, 1, 1, 0, 0}},
      {62, {0, 0, 0, 1, 1, 1, 1}}, {102, {1, 1, 0, 1, 1, 1, 1}}, {122, {1, 1, 1, 1, 1, 1, 1}},
  };
  int done = 0;
  for (const Case& c : cases) {
    RunFrames(*back_, c.counter - done);
    done = c.counter;
    ASSERT_EQ(Stage().stateCounter, c.counter);
    for (int place = 0; place < 7; ++place) {
      const BACK_PIECE& panel = Stage().panels[place];
      const double a = place * 2 * kPi / 7 - kPi / 2;
      const bool moved = std::abs(panel.y - (240 + 128 * std::sin(a))) > 1e-9;
      EXPECT_EQ(moved, c.moved[place] == 1) << "C " << c.counter << " place " << place;
    }
  }
  // Each has travelled 120 frames since its start: all on the floor, seven panels wide.
  RunFrames(*back_, 250 - done);
  for (int i : {0, 3, 6, 10, 48}) {
    const BACK_PIECE& panel = Stage().panels[i];
    EXPECT_NEAR(panel.x, 256 * ((i + 3) % 7 - 3), 1e-6) << i;
    EXPECT_NEAR(panel.y, 0, 1e-6) << i;
  }
  EXPECT_NEAR(Stage().panels[4].x, -768, 1e-6);
  EXPECT_NEAR(Stage().panels[3].x, 768, 1e-6);
}

TEST_F(Stage3Test, TheStatesFollowEachOtherByTheStateCounter) {
  back_ = Make(3);
  back_->Run();
  back_->SetPhase(3);
  struct Step {
    int frames, state;
    double scroll;
  } steps[] = {
      {200, CL_BACK3::kUnfolding, 0},  // the scroll waits until C passes 200
      {59, CL_BACK3::kUnfolding, 11.6}, {1, CL_BACK3::kSettling, 11.8},  // C = 260
      {1, CL_BACK3::kSettling, 12},     {178, CL_BACK3::kSettling, 12},
      {1, CL_BACK3::kDiamondsIn, 12},                              // C = 180
      {199, CL_BACK3::kDiamondsIn, 12}, {1, CL_BACK3::kHold, 12},  // C = 200
      {500, CL_BACK3::kHold, 12},
  };
  for (const Step& s : steps) {
    RunFrames(*back_, s.frames);
    EXPECT_EQ(Stage().state, s.state) << s.frames;
    EXPECT_NEAR(Stage().scrollSpeed, s.scroll, 1e-9) << s.frames;
  }
  EXPECT_TRUE(kit::scene::DefaultLightOn());  // switched on as the unfolding ended
  double fogStart = 0, fogEnd = 0;
  kit::scene::GetFogRange(&fogStart, &fogEnd);
  EXPECT_EQ(fogStart, 200);  // out of the tube the fog reaches further
  EXPECT_EQ(fogEnd, 1400);
  // Camera settled: risen while C was below 60, sunk over the 180 frames of settling, twist 0.
  EXPECT_EQ(back_->camera.baseX, 0);
  EXPECT_EQ(back_->camera.baseZ, 0);
  EXPECT_NEAR(back_->camera.baseY, 190 + 59 * 10 / 3.0 - 180 * 4 / 9.0, 1e-9);
  EXPECT_EQ(back_->camera.rotZ, 0);
  EXPECT_NEAR(back_->camera.rotX, kPi / 8 + 59 * kPi / 1440, 1e-12);
  // Every diamond now circles at radius 250 round (0, 550).
  for (const BACK_PIECE& d : Stage().diamonds) {
    EXPECT_NEAR(std::hypot(d.x, d.z - 550), 250, 1e-9);
  }
}

TEST_F(Stage3Test, DiamondsLeaveOneByOneWhenLaunched) {
  back_ = Make(3);
  back_->Run();
  back_->SetPhase(4);
  EXPECT_EQ(back_->phase, 5);
  EXPECT_EQ(Stage().diamonds[0].speed, 12);
  EXPECT_EQ(Stage().diamonds[1].speed, 0);
  back_->SetPhase(4);
  EXPECT_EQ(Stage().diamonds[1].speed, 0);  // 4 again after 5: still the first, still active
  RunFrames(*back_, 85);  // past 1000 after 84 frames (84 x 12 = 1008), gone in the next
  EXPECT_EQ(Stage().diamonds[0].active, 0);
  for (int launched = 1; launched < 9; ++launched) {
    back_->SetPhase(4);
    EXPECT_EQ(Stage().diamonds[launched].speed, 12) << launched;
    RunFrames(*back_, 85);
  }
  for (const BACK_PIECE& d : Stage().diamonds) EXPECT_EQ(d.active, 0);
  back_->SetPhase(4);
  EXPECT_EQ(back_->phase, 4);  // nothing left to launch: 4 stays recorded
  back_->SetPhase(4);
  EXPECT_EQ(back_->phase, 4);
}

TEST_F(Stage3Test, TheLifeBonusCountsTheThresholdsBothDefencesReach) {
  struct Case {
    double real, virtualLayer;
    int count;
  } cases[] = {{59.9, 59.9, 0}, {60, 60, 1},   {100, 100, 5}, {75, 95, 2},
               {95, 75, 2},     {100, 0, 0},   {70, 70, 2},   {80, 80, 3},
               {90, 90, 4},     {89.9, 95, 3}, {100, 99.9, 4}};
  for (const Case& c : cases) EXPECT_EQ(LifeBonusCount(c.real, c.virtualLayer), c.count);

  back_ = Make(3);
  game_.defenseReal = 100;
  game_.defenseVirtual = 85;
  game_.timer = CL_BACK3::kLifeBonusFrame;
  back_->Run();
  EXPECT_EQ(game_.lives, 3);
  EXPECT_EQ(game_.cancels, 1);
  EXPECT_EQ(game_.bonusTexts, 1);
  EXPECT_EQ(g_seTable[SE_BRIGHT].request, 1);
}

TEST_F(Stage3Test, EachScriptEventRunsOncePerStageEvenWhileTheTimerStandsStill) {
  back_ = Make(3);
  game_.defenseReal = game_.defenseVirtual = 100;
  for (int frame : {CL_BACK3::kLifeBonusFrame, CL_BACK3::kUnfoldFrame, CL_BACK3::kBossMusicFrame,
                    CL_BACK3::kSpinFrame, CL_BACK3::kWhiteoutFrame}) {
    game_.timer = frame;
    back_->shakeFramesLeft = 0;
    g_screenFade = SCREEN_FADE{};
    RunFrames(*back_, 5);  // a boss holds the timer on the frame
    if (frame == CL_BACK3::kUnfoldFrame || frame == CL_BACK3::kSpinFrame) {
      EXPECT_EQ(back_->shakeFramesLeft, 260 - 5) << frame;  // started once, not every frame
    }
  }
  EXPECT_EQ(game_.lives, 5);
  EXPECT_EQ(game_.bonusTexts, 1);
  EXPECT_EQ(Stage().state, CL_BACK3::kWhiteout);
  EXPECT_EQ(Stage().white, 2 * 5);
  // A background made for a new stage runs the script again.
  back_ = Make(3);
  game_.timer = CL_BACK3::kLifeBonusFrame;
  back_->Run();
  EXPECT_EQ(game_.lives, 10);
}

TEST_F(Stage3Test, TheBossMusicStartsAtItsFrameOneTrackBelowTheStagesBossTrack) {
  game_.bossMusic = 7;
  back_ = Make(3);
  game_.timer = 2739;
  back_->Run();
  EXPECT_EQ(g_bgmState.current, -1) << "not before its frame";
  game_.timer = 2740;
  back_->Run();
  EXPECT_EQ(g_bgmState.current, 6);
  EXPECT_TRUE(g_bgmState.playing);
}

// Both changes of phase flash the screen white: no fade-in, no hold, a 30-frame fade-out, and the
// game runs on under it.
TEST_F(Stage3Test, PhaseChangesFlashWhiteWithoutStoppingTheGame) {
  back_ = Make(3);
  for (const int frame : {2420, 4120}) {
    SCOPED_TRACE(frame);
    game_.timer = frame - 1;
    back_->Run();
    g_screenFade = SCREEN_FADE{};
    game_.timer = frame;
    back_->Run();
    const SCREEN_FADE& fade = g_screenFade;
    EXPECT_EQ(fade.fadeInEnd - fade.start, 0);
    EXPECT_EQ(fade.holdEnd - fade.fadeInEnd, 0);
    EXPECT_EQ(fade.end - fade.holdEnd, 30);
    EXPECT_EQ(fade.colour, 0xFFFFFFu);
    EXPECT_EQ(fade.blocking, 0);
  }
}

TEST_F(Stage3Test, TheSpinDipsEveryPanelAndBringsItBackChanged) {
  back_ = Make(3);
  RunToTimer(10);
  game_.timer = CL_BACK3::kSpinFrame;
  kit::scene::SetDefaultLight(true);  // as the unfolding leaves it
  back_->Run();
  EXPECT_EQ(Stage().state, CL_BACK3::kSpinAndDip);
  // Panel i starts at C = 20 ((i + 3) mod 7) + 1: panel 4 first.
  RunFrames(*back_, 60);
  EXPECT_NEAR(Stage().panels[4].y, -600 * std::sin(60 * kPi / 120), 1e-9);
  EXPECT_NEAR(Stage().panels[5].y, -600 * std::sin(40 * kPi / 120), 1e-9);
  RunFrames(*back_, 199);  // C = 260
  EXPECT_EQ(Stage().state, CL_BACK3::kSpinAndDip);
  RunFrames(*back_, 1);
  EXPECT_EQ(Stage().state, CL_BACK3::kHoldAfterSpin);
  EXPECT_TRUE(kit::scene::DefaultLightOn());  // the full version leaves the light on

  back_ = Make(3, 1);
  game_.timer = CL_BACK3::kSpinFrame;
  kit::scene::SetDefaultLight(true);
  RunFrames(*back_, 261);
  EXPECT_EQ(Stage().state, CL_BACK3::kHoldAfterSpin);
  EXPECT_FALSE(kit::scene::DefaultLightOn());  // the reduced one switches it off
}

TEST_F(Stage3Test, TheWhiteoutFillsTheFieldWithinNinetyFrames) {
  back_ = Make(3);
  game_.timer = CL_BACK3::kWhiteoutFrame;
  for (int frame = 1; frame <= 100; ++frame) {
    TakeDrawLog();
    back_->Run();
    int last = -1;
    for (const kit::gfx::DrawRecord& r : TakeDrawLog())
      if (r.op == kit::gfx::DrawOp::Box && r.colour == 0xFFFFFFu) last = r.blendParam;
    EXPECT_EQ(last, std::min(frame * 2 * 255 / 180, 255)) << frame;
  }
}

}  // namespace
}  // namespace back_test
