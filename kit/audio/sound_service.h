#pragma once
// The running sound system: the mixer, the device that pulls from it, and the sound-service
// thread that decodes streamed music ahead of the device. Without a device the same thread runs
// the mixer against the real time instead, so sounds still end when they would have been heard
// to end and the game sees the same answers with or without sound.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/audio/mixer.h"
#include "kit/audio/sdl_audio_device.h"

namespace kit::audio {

class SoundService {
 public:
  static constexpr int kMixRate = 44100;
  static constexpr int kDeviceFrames = 1024;

  SoundService();
  // Stops the thread and the device, then releases every sound.
  ~SoundService();
  SoundService(const SoundService&) = delete;
  SoundService& operator=(const SoundService&) = delete;

  bool HasDevice() const { return device_->IsOpen(); }
  Mixer& mixer() { return mixer_; }

 private:
  void Run();

  Mixer mixer_{kMixRate};
  std::unique_ptr<SdlAudioDevice> device_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace kit::audio
