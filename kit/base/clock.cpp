/*
 * Keeps one process-wide clock state behind a mutex: the installed Source (defaulting to the
 * built-in real clock) and an origin fixed at the first reading after each Install. NowMs and
 * NowUs report time since that origin, while SleepMs and LocalNow delegate to the current source.
 */
#include "kit/base/clock.h"

#include <ctime>
#include <mutex>

namespace kit::clock {
namespace {

class RealClock final : public Source {
 public:
  std::int64_t MonotonicUs() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
  }
  void SleepUs(std::int64_t us) override {
    if (us <= 0) return;
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
    // nanosleep writes the time still left into ts, so an interrupted sleep resumes for the
    // remainder.
    while (nanosleep(&ts, &ts) != 0) {
    }
  }
  DateTime LocalTime() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }
};

// The millisecond clock starts at this value, so the game never sees small or zero readings.
constexpr std::int64_t kMsOrigin = 1000000;

struct ClockState {
  RealClock real;
  Source* source = &real;
  std::int64_t originUs = 0;
  bool originSet = false;
  std::mutex mutex;  // the audio and movie threads read the clock too

  std::int64_t SinceOriginUs() {
    const std::int64_t now = source->MonotonicUs();
    if (!originSet) {
      originUs = now;
      originSet = true;
    }
    return now - originUs;
  }
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

void Install(Source* source) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.source = source ? source : &s.real;
  s.originSet = false;
}

int NowMs() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  const std::int64_t ms = s.SinceOriginUs() / 1000 + kMsOrigin;
  // Right after Install this gives 1000000; the mask keeps the result non-negative, and it wraps
  // to small values once 2147483648 - 1000000 ms have passed.
  return static_cast<int>(ms & 0x7FFFFFFF);
}

std::int64_t NowUs() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.SinceOriginUs();
}

void SleepMs(int ms) {
  Source* source;
  {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // Only the pointer is read under the lock; sleeping outside it lets other threads read the
    // clock meanwhile.
    source = s.source;
  }
  source->SleepUs(static_cast<std::int64_t>(ms) * 1000);
}

DateTime LocalNow() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.source->LocalTime();
}

}  // namespace kit::clock
