#include "shell/codec/frame_pacer.h"

#include "kit/base/clock.h"

namespace clk = kit::clock;

bool VBlankHoldsSixtyHz(int refreshHz, bool waitsForVBlank) {
  return waitsForVBlank && refreshHz >= 59 && refreshHz <= 61;
}

void FramePacer::Pace(int mode, bool vblankHoldsSixtyHz) {
  switch (mode) {
    case kPaceVBlank:
      // On a faster display, or without the wait, the clock paces as in mode 1.
      if (!vblankHoldsSixtyHz) PaceAlternating();
      break;
    case kPaceAlternating:
      PaceAlternating();
      break;
    case kPaceHighRes:
      if (!highResStarted_) {
        clk::SleepMs(16);
        highResStampUs_ = clk::NowUs();
        highResStarted_ = true;
      } else {
        PaceHighRes();
      }
      break;
    case kPaceFixed16:
      PaceFixed16();
      break;
    default:
      break;  // any other value runs unpaced
  }
}

void FramePacer::PaceAlternating() {
  alternatingPeriodMs_ = alternatingPeriodMs_ == 16 ? 17 : 16;
  const int wait = alternatingPeriodMs_ - clk::ElapsedMs(clk::NowMs(), alternatingStampMs_);
  if (wait > 0) clk::SleepMs(wait);
  alternatingStampMs_ = clk::NowMs();
}

void FramePacer::PaceHighRes() {
  highResDebtUs_ += kBudgetUs - (clk::NowUs() - highResStampUs_);
  if (highResDebtUs_ >= 1000) {
    // Only whole milliseconds can be slept; the rest stays as debt. Oversleeping is not repaid.
    const std::int64_t ms = highResDebtUs_ / 1000;
    clk::SleepMs(static_cast<int>(ms));
    highResDebtUs_ -= ms * 1000;
  }
  if (highResDebtUs_ < 0) highResDebtUs_ = 0;  // a late frame is not caught up
  highResStampUs_ = clk::NowUs();
}

void FramePacer::PaceFixed16() {
  const int wait = 16 - clk::ElapsedMs(clk::NowMs(), fixedStampMs_);
  if (wait > 0) clk::SleepMs(wait);
  fixedStampMs_ = clk::NowMs();
}

int FpsMeter::Measure() {
  if (!started_) {
    previousMs_ = clk::NowMs();
    started_ = true;
  }
  sumMs_ += clk::ElapsedMs(clk::NowMs(), previousMs_);
  if (++calls_ == kWindowCalls) {
    result_ = sumMs_ == 0 ? 0 : static_cast<int>(60000 / sumMs_);
    sumMs_ = 0;
    calls_ = 0;
  }
  previousMs_ = clk::NowMs();
  return result_;
}
