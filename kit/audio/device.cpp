#include "kit/audio/device.h"

#include <memory>

#include "kit/audio/sound_service.h"
#include "kit/base/log.h"

namespace kit::audio::internal {
namespace {

// The kit's sound service while the kit runs.
std::unique_ptr<SoundService> g_service;

}  // namespace

int StartDevice() {
  if (g_service) return g_service->HasDevice() ? 0 : -1;
  g_service = std::make_unique<SoundService>();
  if (!g_service->HasDevice()) {
    log::Write("audio: no device opened; sound runs silent");
    return -1;
  }
  return 0;
}

void StopDevice() {
  g_service.reset();
}

Mixer* ActiveMixer() {
  return g_service ? &g_service->mixer() : nullptr;
}

}  // namespace kit::audio::internal
