#pragma once
// Sound making: sample buffers, a few oscillators and envelopes, WAV and Ogg Vorbis encoders.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/mkdata/output_tree.h"
#include "tools/mkdata/prng.h"

namespace mkdata {

inline constexpr int kSampleRate = 44100;

// Mono or interleaved stereo samples in -1..1.
struct SampleBuffer {
  int channels = 1;
  std::vector<float> samples;
  std::size_t Frames() const { return samples.size() / channels; }
};

// 16-bit PCM RIFF WAVE, clipped softly.
std::vector<std::uint8_t> EncodeWav(const SampleBuffer& buffer);
// Ogg Vorbis at the given VBR quality (-0.1 .. 1), a fixed stream serial number.
std::vector<std::uint8_t> EncodeOggVorbis(const SampleBuffer& buffer, float quality, int serial);

// Band-limited-enough oscillators by phase (in cycles).
float Sine(double phase);
float Square(double phase, float duty = 0.5f);
float Saw(double phase);
float Triangle(double phase);

// One-pole low-pass filter.
class LowPass {
 public:
  float Step(float in, float cutoffHz) {
    float a = 1.0f - std::exp(-6.2831853f * cutoffHz / kSampleRate);
    state_ += a * (in - state_);
    return state_;
  }

 private:
  float state_ = 0;
};

// Attack-decay envelope over a sound of a given length: 0 -> 1 in attack seconds, then an
// exponential fall with the given time constant.
float Envelope(double t, double attack, double decay);

void WriteSoundEffects(const OutputTree& tree);
// The music tracks, one per loop point of the track table (checked against the tracks' intros).
void WriteMusic(const OutputTree& tree, const std::vector<int>& loopPointsMs);

}  // namespace mkdata
