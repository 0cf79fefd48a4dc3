// Frame pacing and the frames-per-second meter on the virtual clock.
#include "shell/codec/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/base/clock.h"

namespace {

namespace clk = kit::clock;

// The millisecond clock starts at 1,000,000 and wraps at 2^31.
constexpr std::int64_t kUsToWrap = (std::int64_t{1} << 31) * 1000 - 1000000LL * 1000;

// The fixture's VirtualClock is installed before each test and removed after it, so kit::clock
// reads and sleeps run on virtual time.
class FramePacerTest : public ::testing::Test {
 protected:
  void SetUp() override { clk::Install(&clock_); }
  void TearDown() override { clk::Install(nullptr); }

  // One pass: the frame's own work takes workUs, then the pacer runs. Returns the time slept.
  std::int64_t Pass(int mode, std::int64_t workUs, bool vblankHoldsSixtyHz = true) {
    // The frame's work is simulated by advancing the clock. The sleep count is reset after that,
    // so TotalSleptUs reports only what the pacer slept.
    clock_.Advance(workUs);
    clock_.ResetSleepCount();
    pacer_.Pace(mode, vblankHoldsSixtyHz);
    return clock_.TotalSleptUs();
  }

  clk::VirtualClock clock_;
  FramePacer pacer_;
};

// The first pass only takes a stamp. Later passes make each frame last the current period, which
// alternates between 16 and 17 ms.
TEST_F(FramePacerTest, AlternatingModeTakes17And16MsAndNeverSleepsOnItsFirstPass) {
  EXPECT_EQ(Pass(kPaceAlternating, 5000), 0);
  EXPECT_EQ(clock_.SleepCalls(), 0);
  EXPECT_EQ(pacer_.alternatingPeriodMs(), 17);

  std::vector<int> periods;
  std::vector<int> frameLengths;
  int previous = clk::NowMs();
  for (int pass = 0; pass < 5; ++pass) {
    Pass(kPaceAlternating, 5000);
    periods.push_back(pacer_.alternatingPeriodMs());
    // ElapsedMs measures each frame from stamp to stamp. frameLengths matching periods therefore
    // shows that work plus sleep fills each period exactly.
    frameLengths.push_back(clk::ElapsedMs(clk::NowMs(), previous));
    previous = clk::NowMs();
  }
  EXPECT_EQ(periods, (std::vector<int>{16, 17, 16, 17, 16}));
  EXPECT_EQ(frameLengths, periods);

  // A 30 ms frame is already past the period, so the pacer returns at once.
  EXPECT_EQ(Pass(kPaceAlternating, 30000), 0) << "a late frame does not sleep";
}

TEST_F(FramePacerTest, HighResModeCarriesItsSubMillisecondDebt) {
  struct Step {
    const char* what;
    std::int64_t workUs;
    std::int64_t sleptUs;
    std::int64_t debtUs;
  };
  // Each pass adds what the frame fell short of about 16666 µs to the debt and sleeps only whole
  // milliseconds of it. In the last step, 666 µs of debt plus 6666 µs short gives 7332: the pacer
  // sleeps 7000 and keeps 332. A frame far over the period drops the debt to zero.
  const Step steps[] = {
      {"first pass sleeps 16 ms and starts", 3000, 16000, 0},
      {"16000 us frame: 666 us of debt, no sleep", 16000, 0, 666},
      {"next one: 1332 us, sleeps 1 ms, keeps 332", 16000, 1000, 332},
      {"a 40 ms frame resets the debt", 40000, 0, 0},
      {"back on time: debt builds again", 16000, 0, 666},
      {"a 10 ms frame sleeps its whole milliseconds", 10000, 7000, 332},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(Pass(kPaceHighRes, s.workUs), s.sleptUs);
    EXPECT_EQ(pacer_.highResDebtUs(), s.debtUs);
  }
}

TEST_F(FramePacerTest, HighResModeStartsEvenWhenTheClockReadsZero) {
  // The microsecond clock counts from its first reading: the first stamp is 0 here.
  EXPECT_EQ(Pass(kPaceHighRes, 0), 16000);
  // The first pass stamps time 0 and sleeps 16 ms. The second pass must then pace against that
  // stamp, which gives the same 666 µs of debt as above.
  EXPECT_EQ(Pass(kPaceHighRes, 16000), 0) << "the second pass is paced, not started again";
  EXPECT_EQ(pacer_.highResDebtUs(), 666);
}

TEST_F(FramePacerTest, FixedModeTakes16Ms) {
  // The first pass only takes the stamp. After it, a 5 ms frame sleeps 11 ms to fill 16, and a 20
  // ms frame sleeps nothing.
  EXPECT_EQ(Pass(kPaceFixed16, 5000), 0);
  EXPECT_EQ(Pass(kPaceFixed16, 5000), 11000);
  EXPECT_EQ(Pass(kPaceFixed16, 20000), 0);
}

TEST_F(FramePacerTest, OtherModesNeitherWaitNorSleep) {
  // Mode 0 runs here with the default holding vertical-blank wait. 7 and -1 lie outside the named
  // modes, and 4 is included too; none of them may sleep.
  for (int mode : {0, 7, -1, 4}) {
    SCOPED_TRACE(mode);
    for (int pass = 0; pass < 3; ++pass) {
      EXPECT_EQ(Pass(mode, 1000), 0);
      EXPECT_EQ(clock_.SleepCalls(), 0);
    }
  }
}

TEST(VBlankPacing, HoldsOnlyAtAbout60HzWithTheWaitOn) {
  struct Case {
    int refreshHz;
    bool waits;
    bool holds;
  } cases[] = {{60, true, true},  {59, true, true},  {61, true, true},   {60, false, false},
               {58, true, false}, {62, true, false}, {120, true, false}, {144, true, false},
               {30, true, false}, {0, true, false}};
  // Among these cases, the wait holds only at 59, 60 and 61 Hz with the wait on. 58, 62, 120, 144,
  // 30 and 0 Hz fail, as does 60 Hz with the wait off.
  for (const Case& c : cases) {
    EXPECT_EQ(VBlankHoldsSixtyHz(c.refreshHz, c.waits), c.holds) << c.refreshHz << " " << c.waits;
  }
}

// Mode 0 where the vertical blank does not hold 60 Hz: the clock paces it exactly as mode 1.
TEST_F(FramePacerTest, VBlankModeWithoutAHoldingWaitPacesAsTheAlternatingMode) {
  FramePacer alternating;
  std::vector<std::int64_t> slept, expected;
  for (int pass = 0; pass < 6; ++pass) {
    // With false, mode 0 is paced by the clock. After 4 ms of work, the first pass sleeps nothing,
    // and later passes sleep 12 or 13 ms to fill periods of 16 or 17 ms.
    slept.push_back(Pass(kPaceVBlank, 4000, false));
    EXPECT_EQ(pacer_.alternatingPeriodMs(), pass % 2 == 0 ? 17 : 16);
  }
  EXPECT_EQ(slept, (std::vector<std::int64_t>{0, 12000, 13000, 12000, 13000, 12000}));
  // And with a holding wait nothing sleeps here.
  for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(Pass(kPaceVBlank, 4000, true), 0);
}

// The millisecond clock wraps at 2^31. A stamp taken 3 ms before the wrap, followed by a 5 ms
// frame, must count as 5 ms elapsed, so the pass sleeps the period less 5 ms.
TEST_F(FramePacerTest, AClockWrapNeverSleepsLongerThanOnePeriod) {
  for (int mode : {kPaceAlternating, kPaceFixed16}) {
    SCOPED_TRACE(mode);
    clk::Install(&clock_);  // the millisecond clock starts again at 1,000,000
    FramePacer pacer;
    pacer.Pace(mode);
    // A single advance to just before the wrap, so that the second Pace sees one very long frame
    // and stamps there.
    clock_.Advance(kUsToWrap - 3000);
    pacer.Pace(mode);  // a long frame: stamps 3 ms before the wrap
    const int stamp = clk::NowMs();
    ASSERT_EQ(stamp, 0x7FFFFFFF - 2);
    clock_.Advance(5000);
    ASSERT_EQ(clk::NowMs(), 2) << "the millisecond clock has wrapped";
    clock_.ResetSleepCount();
    pacer.Pace(mode);
    const int period = mode == kPaceFixed16 ? 16 : 17;
    EXPECT_EQ(clock_.TotalSleptUs(), (period - 5) * 1000);
    EXPECT_EQ(clk::ElapsedMs(clk::NowMs(), stamp), period);
  }
}

// Reuses the fixture's virtual clock.
class FpsMeterTest : public FramePacerTest {};

// Measure gives 0 until 60 calls complete a window. The first window spans 58 × 17 + 14 = 1000 ms
// and gives 60. The next 60 gaps of 20 ms span 1200 ms and give 50. Both results fit 60 frames
// over the elapsed time.
TEST_F(FpsMeterTest, ZeroUntil60CallsThenFramesPerSecond) {
  FpsMeter meter;
  // 60 calls spanning 1000 ms: 59 gaps, 58 of 17 ms and one of 14.
  for (int call = 1; call <= 59; ++call) {
    EXPECT_EQ(meter.Measure(), 0) << "call " << call;
    clock_.Advance(call == 59 ? 14000 : 17000);
  }
  EXPECT_EQ(meter.Measure(), 60);
  // The next window: 60 gaps of 20 ms.
  for (int call = 1; call <= 59; ++call) {
    clock_.Advance(20000);
    EXPECT_EQ(meter.Measure(), 60) << "the last result stands until the window completes";
  }
  clock_.Advance(20000);
  EXPECT_EQ(meter.Measure(), 50);
}

TEST_F(FpsMeterTest, MeasuresAcrossAClockWrap) {
  clk::NowMs();                            // sets the clock's origin
  clock_.Advance(kUsToWrap - 500 * 1000);  // 500 ms before the wrap
  // The meter starts 500 ms before the wrap, so its 1000 ms window ends after the wrap and the
  // elapsed time has to be measured across it.
  FpsMeter meter;
  for (int call = 1; call <= 59; ++call) {
    meter.Measure();
    clock_.Advance(call == 59 ? 14000 : 17000);
  }
  EXPECT_LT(clk::NowMs(), 1000) << "the window spans the wrap";
  EXPECT_EQ(meter.Measure(), 60);
}

// With no time passing, the elapsed time is 0, and the meter must still return 0.
TEST_F(FpsMeterTest, AllCallsInOneMillisecondGiveZero) {
  FpsMeter meter;
  int result = -1;
  for (int call = 0; call < 60; ++call) result = meter.Measure();
  EXPECT_EQ(result, 0);
}

}  // namespace
