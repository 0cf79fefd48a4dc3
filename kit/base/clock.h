#pragma once
// The kit's one clock. Everything that paces, sleeps or reads the date goes through here, so a
// test can swap in VirtualClock and run the whole program as fast as the CPU allows, exactly
// repeatably.
#include <cstdint>

namespace kit::clock {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A source of time. The real one reads CLOCK_MONOTONIC and the local time zone.
class Source {
 public:
  virtual ~Source() = default;
  virtual std::int64_t MonotonicUs() = 0;  // any origin; only differences matter
  virtual void SleepUs(std::int64_t us) = 0;
  virtual DateTime LocalTime() = 0;
};

// Time stands still until a sleep or Advance moves it; sleeps return at once.
class VirtualClock final : public Source {
 public:
  explicit VirtualClock(std::int64_t startUs = 0) : nowUs_(startUs) {}
  std::int64_t MonotonicUs() override { return nowUs_; }
  void SleepUs(std::int64_t us) override {
    if (us > 0) {
      nowUs_ += us;
      sleptUs_ += us;
    }
    ++sleeps_;
  }
  DateTime LocalTime() override { return date_; }

  void Advance(std::int64_t us) { nowUs_ += us; }
  void SetDate(const DateTime& d) { date_ = d; }
  std::int64_t TotalSleptUs() const { return sleptUs_; }
  int SleepCalls() const { return sleeps_; }
  void ResetSleepCount() {
    sleptUs_ = 0;
    sleeps_ = 0;
  }

 private:
  std::int64_t nowUs_;
  std::int64_t sleptUs_ = 0;
  int sleeps_ = 0;
  DateTime date_{2026, 1, 1, 12, 0, 0};
};

// Installs a source (nullptr = the real clock). The caller keeps ownership and must keep it alive
// while installed. Installing resets the millisecond origin, so NowMs() starts at 1,000,000.
void Install(Source* source);

// Milliseconds since the clock was installed (or first used) plus 1,000,000, masked to 31 bits:
// it wraps like the game expects. Differences of two readings must be taken with ElapsedMs.
int NowMs();
// Microseconds since installation, 64-bit, never wraps.
std::int64_t NowUs();
void SleepMs(int ms);
DateTime LocalNow();

// (later - earlier) modulo 2^31: the elapsed time across a wrap of NowMs().
inline int ElapsedMs(int later, int earlier) {
  return static_cast<int>(
      (static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier)) & 0x7FFFFFFFu);
}

}  // namespace kit::clock
