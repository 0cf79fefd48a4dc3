// The screen fade, the final dimming and the shake, checked through the kit's drawing state and
// draw log on the null back end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "tests/drawing/kit_fixture.h"

namespace {
using kit::gfx::DrawOp;
using kit::gfx::DrawRecord;
using ::testing::ElementsAreArray;

using ScreenFade = drawing_test::KitTest;

// The blend parameter of the fade box drawn by ServiceScreenFade this frame, or -1 for none.
int FadeBoxOpacity(const std::vector<DrawRecord>& log) {
  // Returns at the first Box record, so any later boxes in the same log are ignored.
  for (const DrawRecord& r : log) {
    if (r.op == DrawOp::Box) return r.blendParam;
  }
  return -1;
}

TEST_F(ScreenFade, NormalFadeRisesHoldsAndClearsInIntegerSteps) {
  g_frameCounter = 100;
  StartScreenFade(30, 0, 30, kit::gfx::PackColour(0, 0, 0), 0);
  std::vector<int> drawn;
  for (int n = 100; n < 165; ++n) {
    g_frameCounter = n;
    // Discards what earlier frames logged, so the next read holds only this frame's fade box.
    TakeDrawLog();
    ServiceScreenFade();
    drawn.push_back(FadeBoxOpacity(TakeDrawLog()));
  }
  std::vector<int> expected;
  // The rise truncates in integers: n = 101 gives 255 - 29 x 255 / 30 = 255 - 246 = 9.
  for (int n = 100; n < 130; ++n) expected.push_back(255 - (130 - n) * 255 / 30);
  // The fall reaches 263 at n = 130 and is capped to 255; at n = 159 it is 2 x 255 / 30 = 17.
  for (int n = 130; n < 160; ++n) expected.push_back(std::min(255, (160 - n + 1) * 255 / 30));
  for (int n = 160; n < 165; ++n) expected.push_back(-1);
  EXPECT_THAT(drawn, ElementsAreArray(expected));
  EXPECT_THAT(std::vector<int>(drawn.begin(), drawn.begin() + 4), ElementsAreArray({0, 9, 17, 26}));
  EXPECT_EQ(drawn[29], 247);
  EXPECT_EQ(drawn[30], 255);  // 263, clamped by the blend setting
  EXPECT_EQ(drawn[59], 17);
  // Once the fade is over the blend state is mode 0 with parameter 255, so the fade leaves no
  // blending behind.
  int mode = -1, param = -1;
  kit::gfx::GetBlendMode(&mode, &param);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(param, 255);
}

TEST_F(ScreenFade, HoldStaysOpaqueAndTheBoxCoversTheScreen) {
  StartScreenFade(2, 5, 2, kit::gfx::PackColour(255, 0, 0), 0);
  // Frame 4 falls within the hold, so the box is drawn with blend mode 1 at 255 across the whole
  // 640 x 480 screen.
  g_frameCounter = 4;
  ServiceScreenFade();
  const std::vector<DrawRecord> log = TakeDrawLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].blendMode, 1);
  EXPECT_EQ(log[0].blendParam, 255);
  EXPECT_EQ(log[0].colour, kit::gfx::PackColour(255, 0, 0));
  EXPECT_EQ(log[0].x0, 0);
  EXPECT_EQ(log[0].y0, 0);
  EXPECT_EQ(log[0].x1, 640);
  EXPECT_EQ(log[0].y1, 480);
}

TEST_F(ScreenFade, BlockingFadePresentsNinetyOneFramesThenFadesOutNormally) {
  g_workScreen = kit::gfx::MakeDrawTarget(640, 480, false);
  g_frameCounter = 500;
  StartScreenFade(30, 60, 30, kit::gfx::PackColour(0, 0, 0), 1);
  kit::gfx::ResetStats();
  TakeDrawLog();
  // With blocking set, one call presents the rise, the hold and the hold end itself, 30 + 60 + 1 =
  // 91 frames, moving the counter from 500 to 591 and sleeping 15 ms per frame on the test clock.
  ServiceScreenFade();
  EXPECT_EQ(kit::gfx::GetStats().presents, 91);
  EXPECT_EQ(g_frameCounter, 591);
  EXPECT_EQ(clock_.TotalSleptUs(), 91 * 15 * 1000);

  // Each presented frame: the last picture unshaken at (0, 0), then the box darkening in floating
  // point; at the hold end itself the box is drawn fully opaque without blending.
  std::vector<int> boxes;
  for (const DrawRecord& r : TakeDrawLog()) {
    if (r.op == DrawOp::Image) {
      EXPECT_EQ(r.image, g_workScreen);
      EXPECT_EQ(r.x0, 0);
      EXPECT_EQ(r.blendMode, 0);
    }
    // An unblended box is recorded as 1000 so it stands apart from every opacity in 0..255.
    if (r.op == DrawOp::Box) boxes.push_back(r.blendMode == 0 ? 1000 : r.blendParam);
  }
  ASSERT_EQ(boxes.size(), 91u);
  EXPECT_EQ(boxes[0], 0);
  EXPECT_EQ(boxes[1], 8);  // 255 - 255 x 29 / 30 = 8.5, truncated
  // Frame 29 gives 255 - 255 x 1 / 30 = 246.5, truncated to 246; frames 30 to 89 are the hold.
  EXPECT_EQ(boxes[29], 246);
  EXPECT_EQ(boxes[30], 255);
  EXPECT_EQ(boxes[89], 255);
  EXPECT_EQ(boxes[90], 1000);

  // The fade stops blocking and its window is moved to the current frame, so the fade-out runs
  // from 591 to 621 as an ordinary fade.
  EXPECT_EQ(g_screenFade.blocking, 0);
  EXPECT_EQ(g_screenFade.start, 591);
  EXPECT_EQ(g_screenFade.holdEnd, 591);
  EXPECT_EQ(g_screenFade.end, 621);
  g_frameCounter = 592;
  ServiceScreenFade();
  EXPECT_EQ(FadeBoxOpacity(TakeDrawLog()), 255);  // (621 - 592 + 1) x 255 / 30
}

TEST_F(ScreenFade, BlockingFadeStopsWhenTheProgramIsAskedToEnd) {
  g_workScreen = kit::gfx::MakeDrawTarget(640, 480, false);
  StartScreenFade(30, 60, 30, 0, 1);
  // A pending quit request makes the blocking fade return before presenting any frame and clears
  // its blocking flag.
  kit::PostQuit();
  kit::gfx::ResetStats();
  ServiceScreenFade();
  EXPECT_EQ(kit::gfx::GetStats().presents, 0);
  EXPECT_EQ(g_screenFade.blocking, 0);
}

TEST_F(ScreenFade, FinalFadeFallsHoldsAndReturns) {
  // Judging by the expected values: 30 frames falling from 255 to 100, 10 frames held at 100 and
  // 30 frames rising back.
  g_finalFade = FINAL_FADE{0, 30, 10, 30, 100.0};
  std::vector<int> opacity;
  for (int c = 0; c < 72; ++c) {
    UpdateGlobalFade();
    int mode = -1, param = -1;
    kit::gfx::GetBlendMode(&mode, &param);
    // Blended frames record their parameter and unblended ones its negative, so 255 with blending
    // off shows as -255.
    opacity.push_back(mode == 1 ? param : -param);
  }
  std::vector<int> expected;
  // c = 1 gives 255 - 5.1667 = 249.83, truncated to 249, and c = 29 gives 105.
  for (int c = 0; c < 30; ++c) expected.push_back(static_cast<int>(255 - 155.0 / 30 * c));
  for (int c = 30; c < 40; ++c) expected.push_back(100);
  // c = 41 gives 5.1667 + 100 = 105, and c = 69 gives 29 x 5.1667 + 100 = 249.8, truncated to 249.
  for (int c = 40; c < 70; ++c) expected.push_back(static_cast<int>((c - 40) * (155.0 / 30) + 100));
  expected.push_back(-255);  // blend off from 70 on
  expected.push_back(-255);
  EXPECT_THAT(opacity, ElementsAreArray(expected));
  EXPECT_THAT(std::vector<int>(opacity.begin(), opacity.begin() + 4),
              ElementsAreArray({255, 249, 244, 239}));
  EXPECT_EQ(opacity[29], 105);
  EXPECT_EQ(opacity[41], 105);
  EXPECT_EQ(opacity[69], 249);
  // The counter advances once per call, 72 in all, and that includes the calls after the fade
  // ended.
  EXPECT_EQ(g_finalFade.counter, 72);
}

TEST_F(ScreenFade, ShakeDecaysAndThenResets) {
  g_screenShake.magnitude = 10;
  g_screenShake.decay = 1;
  g_screenShake.framesLeft = 5;
  std::vector<double> magnitudes;
  for (int i = 0; i < 6; ++i) {
    // Each call takes the decay off the magnitude while frames are left; when none are left the
    // magnitude and both offsets go to zero, which is the sixth value.
    UpdateShake();
    magnitudes.push_back(g_screenShake.magnitude);
    // The offset stays within the current magnitude, with a little slack for floating-point
    // rounding.
    EXPECT_LE(std::abs(g_screenShake.offsetX), g_screenShake.magnitude * 1.001 + 1e-9);
  }
  EXPECT_THAT(magnitudes, ElementsAreArray({9.0, 8.0, 7.0, 6.0, 5.0, 0.0}));
  EXPECT_EQ(g_screenShake.offsetX, 0);
  EXPECT_EQ(g_screenShake.offsetY, 0);
}

// A 60-frame shake advances the game's generator by exactly 120 draws, x before y in each frame,
// and a finished shake draws nothing more.
TEST_F(ScreenFade, ShakeDrawsTwoOffsetsPerFrameFromTheGameGenerator) {
  kit::rng::SeedGame(77);
  kit::rng::Mt19937 mirror(77);
  g_screenShake.magnitude = 10;
  g_screenShake.decay = 0.1;
  g_screenShake.framesLeft = 60;
  // The mirror, seeded the same, repeats the shake's two draws per frame, x first, and r - 1000
  // scaled by magnitude / 1000 must equal each offset exactly.
  for (int i = 0; i < 60; ++i) {
    UpdateShake();
    const int r1 = mirror.Draw(2001);
    const int r2 = mirror.Draw(2001);
    ASSERT_EQ(g_screenShake.offsetX, g_screenShake.magnitude / 1000 * (r1 - 1000)) << i;
    ASSERT_EQ(g_screenShake.offsetY, g_screenShake.magnitude / 1000 * (r2 - 1000)) << i;
  }
  // Two more calls after the 60 frames must leave the generator untouched, so its state still
  // matches the mirror's.
  UpdateShake();
  UpdateShake();
  EXPECT_EQ(kit::rng::GameGenerator().StateHash(), mirror.StateHash());
  // The next game draw is the 121st of the seed.
  EXPECT_EQ(kit::rng::DrawGame(1000000), mirror.Draw(1000000));
}

}  // namespace
