#include "kit/audio/device.h"

#include <memory>

#include "kit/audio/sound_service.h"
#include "kit/base/log.h"

namespace kit::audio::internal {
namespace {

// The kit's sound service while the kit runs. The holder is never destroyed: joining the mixing
// thread and closing the audio device from a static destructor at exit could wait on SDL forever.
// StopDevice ends both; at exit the system takes what is left.
std::unique_ptr<SoundService>& Service() {
  static auto& service = *new std::unique_ptr<SoundService>;
  return service;
}

}  // namespace

int StartDevice() {
  std::unique_ptr<SoundService>& service = Service();
  if (service) return service->HasDevice() ? 0 : -1;
  service = std::make_unique<SoundService>();
  if (!service->HasDevice()) {
    log::Write("audio: no device opened; sound runs silent");
    return -1;
  }
  return 0;
}

void StopDevice() {
  Service().reset();
}

Mixer* ActiveMixer() {
  const std::unique_ptr<SoundService>& service = Service();
  return service ? &service->mixer() : nullptr;
}

}  // namespace kit::audio::internal
