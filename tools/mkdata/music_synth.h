#pragma once
// The music's instruments and mixing desk: synthesized voices (oscillators through a resonant
// filter with envelopes), a drum kit rendered once per track and mixed like samples, a small
// stereo reverb, and a mix buffer that knows where the track loops.
//
// Looping: a track is an intro [0, loopStart) followed by a body [loopStart, end) that repeats.
// Whatever a body sound rings past the end is folded onto the body's start, so the samples after
// the loop point are exactly what follows the end. Intro sounds stop at the loop point: the
// intro's last bar is written to equal the body's last bar, so the folded tails stand for theirs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/mkdata/audio.h"

namespace mkdata::music {

enum class Wave : std::uint8_t { kSaw, kSquare, kTriangle, kSine, kBell };

// One synthesized instrument.
struct Patch {
  Wave wave = Wave::kSaw;
  float detune = 0;    // cents of a second oscillator, 0 = one oscillator
  float pulse = 0.5f;  // duty of the square
  float sub = 0;       // level of a sine an octave below
  float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.08f;  // seconds, level
  float cutoff = 2000, envCutoff = 0, filterDecay = 0.2f;     // Hz, Hz at the envelope's top, s
  float resonance = 0.2f;                                     // 0..0.9
  float vibrato = 0, vibratoHz = 5.5f, vibratoDelay = 0.25f;  // semitones, Hz, s
  float gain = 0.3f;
  float reverb = 0.2f;  // share sent to the reverb
};

enum class Drum : std::uint8_t { kKick, kSnare, kClap, kHat, kOpenHat, kCrash, kTomHigh, kTomLow };
inline constexpr int kDrumCount = 8;

// The track's drum sounds, each a mono recording made once from the track's seed.
class DrumKit {
 public:
  // tone: 0 = soft and round, 1 = hard and bright.
  DrumKit(std::uint64_t seed, float tone);
  const std::vector<float>& Sound(Drum drum) const { return sounds_[static_cast<int>(drum)]; }

 private:
  std::vector<float> sounds_[kDrumCount];
};

// Where a sound may be written: the intro stops at the loop start, the body folds.
enum class Region : std::uint8_t { kIntro, kBody };

class LoopMix {
 public:
  // frames = loopStart + body length. Sounds may ring up to tailFrames past the end.
  LoopMix(std::size_t loopStart, std::size_t frames);

  std::size_t loopStart() const { return loopStart_; }
  std::size_t frames() const { return frames_; }

  // A note of a patch starting at a frame (fractional), lasting length seconds before release.
  void Note(const Patch& patch, Region region, double startFrame, double length, double midi,
            float velocity, float pan);
  void Hit(const DrumKit& kit, Drum drum, Region region, double startFrame, float velocity,
           float pan, float reverb);

  // The stereo mix: the tails folded, the reverb added.
  SampleBuffer Finish();

 private:
  // Frames a sound starting at start may write: up to the loop start in the intro, up to the
  // end and its tail in the body.
  std::size_t Limit(Region region, std::size_t start) const;
  void AddReverb(std::vector<float>& left, std::vector<float>& right) const;

  std::size_t loopStart_, frames_;
  std::vector<float> left_, right_, send_;  // frames_ + the tail each
};

// Brings a finished mix to the loudness every track shares (measured from loopStart on), its
// peaks rounded off under a soft ceiling.
void Master(SampleBuffer& mix, std::size_t loopStart);

}  // namespace mkdata::music
