#pragma once
// One loaded sound as the mixer sees it. Every call is made with the mixer's lock held.
#include <cstdint>

namespace kit::audio {

class Sound {
 public:
  virtual ~Sound() = default;
  // fromStart false resumes where Stop left the sound (a sound already playing goes on).
  virtual void Play(bool loop, bool fromStart) = 0;
  // Keeps the position for a later resume.
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetLoopPointMs(int ms) = 0;
  // Adds frames of interleaved stereo to mix, scaled by the channel gains.
  virtual void MixInto(float* mix, int frames, float leftGain, float rightGain) = 0;
  // The play position in frames of the sound's own rate (for tests): where a resume would
  // start while stopped.
  virtual std::int64_t PositionFrames() const = 0;
};

// Adds frames of interleaved stereo from in to mix, scaled by the channel gains: the one inner
// loop of every sound's MixInto.
inline void AddScaledStereo(const float* in, int frames, float leftGain, float rightGain,
                            float* mix) {
  for (int i = 0; i < frames; ++i) {
    mix[2 * i] += in[2 * i] * leftGain;
    mix[2 * i + 1] += in[2 * i + 1] * rightGain;
  }
}

}  // namespace kit::audio
