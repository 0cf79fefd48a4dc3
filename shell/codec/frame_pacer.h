#pragma once
// Frame pacing and the frames-per-second meter, as logic over the kit's clock (so tests run them
// on a virtual clock). The millisecond clock wraps at 2^31: every difference of two readings is
// taken modulo 2^31, so a wrap never sleeps longer than one period.
#include <cstdint>

// The pacing modes of the configuration's frame-pacing field.
enum PacingMode : int {
  kPaceVBlank = 0,       // paced by the vertical-blank wait of the present where it holds 60 Hz
  kPaceAlternating = 1,  // periods of 17 and 16 ms in turn
  kPaceHighRes = 2,      // a 16666 us budget per frame, the sub-millisecond rest carried as debt
  kPaceFixed16 = 3,      // 16 ms
};

// Game time is frames: the vertical-blank wait keeps 60 frames per second only on a display that
// refreshes at about 60 Hz and only when the wait took.
bool VBlankHoldsSixtyHz(int refreshHz, bool waitsForVBlank);

class FramePacer {
 public:
  static constexpr std::int64_t kBudgetUs = 16666;

  // Waits out the rest of this frame for the given mode. Mode 0 waits here only when the
  // vertical blank does not hold 60 Hz, and then as mode 1 does; modes other than 0-3 wait
  // nothing.
  void Pace(int mode, bool vblankHoldsSixtyHz = true);
  // The body of mode 2 after its first pass.
  void PaceHighRes();

  int alternatingPeriodMs() const { return alternatingPeriodMs_; }
  std::int64_t highResDebtUs() const { return highResDebtUs_; }

 private:
  void PaceAlternating();
  void PaceFixed16();

  int alternatingPeriodMs_ = 16;  // the first pass uses 17
  int alternatingStampMs_ = 0;
  // Mode 2 is started by its first pass. (A flag rather than a zero timestamp: the microsecond
  // clock may well read 0 on its first use.)
  bool highResStarted_ = false;
  std::int64_t highResStampUs_ = 0;
  std::int64_t highResDebtUs_ = 0;
  int fixedStampMs_ = 0;
};

// Frames per second over windows of 60 calls; 0 until the first window is complete.
class FpsMeter {
 public:
  static constexpr int kWindowCalls = 60;

  int Measure();

 private:
  bool started_ = false;
  int previousMs_ = 0;
  std::int64_t sumMs_ = 0;  // 64 bits: a long stall must not overflow the window's sum
  int calls_ = 0;
  int result_ = 0;
};
