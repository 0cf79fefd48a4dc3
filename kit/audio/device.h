#pragma once
// Lifetime of the audio device and mixer, driven by kit::Start and kit::Shutdown.
namespace kit::audio {
class Mixer;
}

namespace kit::audio::internal {

// Opens the SDL audio device and starts the mixer. 0, or -1 when no device opens (the game then
// runs silent: every sound call still answers as documented).
int StartDevice();
// Stops the mixer, closes the device and releases every sound.
void StopDevice();

// The running mixer, or nullptr while the device is stopped. Main thread.
Mixer* ActiveMixer();

}  // namespace kit::audio::internal
