/*
 * Owns the mixer's device and a service thread that repeatedly lets streams decode ahead. The
 * thread wakes every 5 ms, or sooner when asked to stop. Without an open device, the thread also
 * drives the mixer itself, mixing into a discard buffer as many frames as the elapsed time says a
 * device would have pulled.
 */
#include "kit/audio/sound_service.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace kit::audio {
namespace {

constexpr auto kServicePeriod = std::chrono::milliseconds(5);
// Bounds one round of decoding, so a stop request is seen promptly.
constexpr int kMaxServicePasses = 64;

void MixFromDevice(void* mixer, std::int16_t* out, int frames) {
  static_cast<Mixer*>(mixer)->Mix(out, frames);
}

}  // namespace

SoundService::SoundService()
    : device_(std::make_unique<SdlAudioDevice>(kMixRate, kDeviceFrames, &MixFromDevice, &mixer_)) {
  // The device opens paused, so the thread is started first and can begin filling stream queues
  // before the device pulls.
  thread_ = std::thread([this] { Run(); });
  device_->Resume();
}

SoundService::~SoundService() {
  {
    std::lock_guard lock(mutex_);
    // Setting stopping_ under mutex_ means the predicate wait in Run cannot miss the request.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // The thread is joined first, then the device is closed, which waits out a callback in progress.
  // Only then are the sounds released, so no mix can still touch them.
  device_.reset();
  mixer_.RemoveAll();
}

void SoundService::Run() {
  using Clock = std::chrono::steady_clock;
  const bool silent = !device_->IsOpen();
  std::vector<std::int16_t> discard(2 * kDeviceFrames);
  const Clock::time_point start = Clock::now();
  std::int64_t mixedFrames = 0;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    // Decoding repeats while work remains, but for at most 64 passes per round.
    for (int pass = 0; pass < kMaxServicePasses && mixer_.ServiceStreams(); ++pass) {
    }
    if (silent) {
      // Plays into nothing at the pace a device would pull.
      const std::int64_t elapsedUs =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
      // For example, 10 ms elapsed gives 10000 * 44100 / 1000000 = 441 frames due.
      const std::int64_t dueFrames = elapsedUs * kMixRate / 1000000;
      while (mixedFrames < dueFrames) {
        const int frames =
            static_cast<int>(std::min<std::int64_t>(dueFrames - mixedFrames, kDeviceFrames));
        mixer_.Mix(discard.data(), frames);
        mixedFrames += frames;
      }
    }
    lock.lock();
    wake_.wait_for(lock, kServicePeriod, [this] { return stopping_; });
  }
}

}  // namespace kit::audio
