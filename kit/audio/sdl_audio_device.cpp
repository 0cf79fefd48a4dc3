/*
 * Owns the SDL audio subsystem and one playback device. The constructor asks for signed 16-bit
 * stereo at the given rate, with Pull as the callback. A failure at either step is logged and
 * leaves the object unopened instead of throwing. Pull converts SDL's byte count into frames and
 * forwards it to the stored callback and context.
 */
#include "kit/audio/sdl_audio_device.h"

#include "kit/base/log.h"

namespace kit::audio {

SdlAudioDevice::SdlAudioDevice(int rate, int bufferFrames, Callback callback, void* context)
    : callback_(callback), context_(context) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Writef("audio: %s", SDL_GetError());
    return;
  }
  // The subsystem_ flag lets the destructor quit the subsystem only after a successful init.
  subsystem_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(bufferFrames);
  wanted.callback = &SdlAudioDevice::Pull;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) log::Writef("audio: %s", SDL_GetError());
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  // The device is closed before the subsystem is quit.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Resume() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Pull(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // Each frame is two int16 values, or 4 bytes, so 4096 bytes become 1024 frames.
  device->callback_(device->context_, reinterpret_cast<std::int16_t*>(stream),
                    length / static_cast<int>(2 * sizeof(std::int16_t)));
}

}  // namespace kit::audio
