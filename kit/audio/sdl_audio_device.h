#pragma once
// The SDL audio subsystem and one open playback device, as an owned resource. The device pulls
// interleaved 16-bit stereo from a callback on SDL's audio thread.
#include <SDL.h>

#include <cstdint>

namespace kit::audio {

class SdlAudioDevice {
 public:
  // Called on the audio thread for frames of interleaved stereo.
  using Callback = void (*)(void* context, std::int16_t* out, int frames);

  // Opens the default device at rate; IsOpen() tells whether it did. Paused until Resume.
  SdlAudioDevice(int rate, int bufferFrames, Callback callback, void* context);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool IsOpen() const { return device_ != 0; }
  void Resume();

 private:
  static void Pull(void* self, Uint8* stream, int length);

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  Callback callback_;
  void* context_;
};

}  // namespace kit::audio
