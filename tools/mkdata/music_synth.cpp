/*
 * Renders score events into a looping stereo buffer. DrumKit synthesizes each drum once into a
 * sample table from a seed and a tone. LoopMix adds notes and hits into left, right and
 * reverb-send buffers that run kTailFrames past the body's end. Finish then folds that overhang
 * onto the body's start, adds reverb and interleaves the channels, and Master normalizes and
 * soft-clips the result. Intro events are cut at the loop start, while body events may ring into
 * the tail, so all Note and Hit calls must come before Finish, which shrinks the buffers.
 */
#include "tools/mkdata/music_synth.h"

#include <algorithm>
#include <cmath>

namespace mkdata::music {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFs = static_cast<float>(kSampleRate);
// How long anything may ring past the end of the body (the crash is the longest).
constexpr std::size_t kTailFrames = 4 * kSampleRate;
// The kit's level against the voices.
constexpr float kDrumLevel = 0.45f;
// Envelopes end here (-60 dB): a release lasts this many time constants.
constexpr float kSilent = 0.001f;

// Removes the step of a naive sawtooth or square at the wrap (polynomial band-limited step), so
// high notes do not alias into audible whistles.
float Blep(double t, double dt) {
  // Corrects one sample on each side of the wrap. Example: with dt = 0.01 and t = 0.005, the
  // scaled t is 0.5, giving 0.5 + 0.5 - 0.25 - 1 = -0.25.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

float SawAt(double phase, double dt) {
  return static_cast<float>(2.0 * phase - 1.0) - Blep(phase, dt);
}

float SquareAt(double phase, double dt, float duty) {
  // Shifting the phase turns the falling edge at phase == duty into a wrap that Blep can round.
  // Example: duty 0.25 has a mean of -0.5, so the output swings between +1.5 and -0.5.
  double shifted = phase + (1.0 - duty);
  if (shifted >= 1.0) shifted -= 1.0;
  // Less the pulse's mean, so narrow pulses carry no offset into the mix.
  return (phase < duty ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(shifted, dt) - (2.0f * duty - 1.0f);
}

// sin(2 pi phase) for a phase in cycles, to within about 0.1 %: a parabola per half cycle,
// bent towards the sine. The voices call it for every frame, where the library's sine is slow.
float SineAt(double phase) {
  const float u = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);  // -1..1
  // y is a parabola that is negative in the first half cycle, and the final minus flips it. At
  // phase 0.25, u = -0.5, y = -1, and the result is 1.
  const float y = 4.0f * u * (1.0f - std::fabs(u));
  return -(0.225f * (y * std::fabs(y) - y) + y);
}

float TriangleAt(double phase) {
  // Runs from -1 at phase 0 to +1 at 0.5.
  return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

void Advance(double& phase, double dt) {
  phase += dt;
  // A single subtraction keeps the phase in [0, 1) as long as dt stays below one.
  if (phase >= 1.0) phase -= 1.0;
}

// Resonant low-pass (state variable, trapezoidal): stays stable while the cutoff moves.
class Svf {
 public:
  void Tune(float cutoffHz, float resonance) {
    // The cutoff is clamped to 20 Hz through 0.45 of the sample rate. Resonance 0 gives damping k
    // = 2 and the 0.95 clamp gives k = 0.195, so k never reaches zero.
    const float fc = std::clamp(cutoffHz, 20.0f, 0.45f * kFs);
    const float g = std::tan(3.14159265f * fc / kFs);
    const float k = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 0.95f);
    a1_ = 1.0f / (1.0f + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Low(float x) {
    // ic1_ and ic2_ are the two integrator states, each updated trapezoidally as twice the new
    // value minus the old one.
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return v2;
  }

 private:
  float a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// One-pole filters for the drums.
class OnePole {
 public:
  explicit OnePole(float cutoffHz)
      : a_(1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kFs)) {}
  // Each call advances the state, and High calls Low, so each instance should get one call per
  // sample.
  float Low(float x) { return low_ += a_ * (x - low_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_;
  float low_ = 0;
};

float Decay(double t, double seconds) {
  return static_cast<float>(std::exp(-t / seconds));
}

float White(Prng& prng) {
  return static_cast<float>(prng.Range(-1.0, 1.0));
}

std::vector<float> Recording(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate));
}

// Six detuned square waves at inharmonic ratios: the metallic body of hats and cymbals.
float Metal(double t) {
  static const double kHz[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  float sum = 0;
  for (double hz : kHz) sum += std::fmod(t * hz * 2.03, 1.0) < 0.5 ? 1.0f : -1.0f;
  return sum / 6.0f;
}

// Left and right gains of a pan position in -1..1, equal power, 1 in the middle.
void PanGains(float pan, float& left, float& right) {
  // Pan -1 to 1 maps to an angle of 0 to pi/2, scaled by the square root of 2. Pan 0 gives both
  // gains 1, and pan -1 gives left 1.414 and right 0.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * (kTwoPi / 8.0);
  left = static_cast<float>(std::cos(angle) * 1.41421356);
  right = static_cast<float>(std::sin(angle) * 1.41421356);
}

}  // namespace

DrumKit::DrumKit(std::uint64_t seed, float tone) {
  // One generator feeds the kick, snare, clap, cymbals and toms in this order, so the noise in
  // each sound depends on the seed and that order.
  Prng prng(seed);
  {
    auto& s = sounds_[static_cast<int>(Drum::kKick)] = Recording(0.5);
    double phase = 0;
    // The pitch falls from low + sweep to low with a 30 ms time constant. Example: tone 0.6 starts
    // at 50 + 164 = 214 Hz and settles at 50 Hz. tanh then saturates the sum.
    const double low = 44 + 10 * tone, sweep = 110 + 90 * tone;
    OnePole click(3000 + 4000 * tone);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      phase += (low + sweep * std::exp(-t / 0.03)) / kSampleRate;
      float v = static_cast<float>(std::sin(phase * kTwoPi)) * Decay(t, 0.22 + 0.1 * (1 - tone));
      v += click.Low(White(prng)) * Decay(t, 0.004) * (0.5f + tone);
      s[i] = std::tanh(1.6f * v);
    }
  }
  {
    auto& s = sounds_[static_cast<int>(Drum::kSnare)] = Recording(0.45);
    OnePole high(1200), low(7000 + 4000 * tone);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const float body = 0.5f *
                         (static_cast<float>(std::sin(t * 185 * kTwoPi)) +
                          0.6f * static_cast<float>(std::sin(t * 330 * kTwoPi))) *
                         Decay(t, 0.05);
      // The noise is band-limited: high-passed at 1200 Hz, then low-passed.
      const float noise = low.Low(high.High(White(prng))) * Decay(t, 0.1 + 0.05 * tone);
      s[i] = 0.55f * body + 1.1f * noise;
    }
  }
  {
    auto& s = sounds_[static_cast<int>(Drum::kClap)] = Recording(0.4);
    OnePole high(900), low(3000);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // fmod restarts a short envelope every 9 ms, giving bursts at 0, 9 and 18 ms. From 27 ms a
      // single longer tail takes over.
      float env = Decay(std::fmod(t, 0.009), 0.003);
      if (t >= 0.027) env = Decay(t - 0.027, 0.11);
      s[i] = 1.6f * low.Low(high.High(White(prng))) * env;
    }
  }
  const struct {
    Drum drum;
    double seconds, decay, cutoff;
  } cymbals[] = {{Drum::kHat, 0.15, 0.028, 7000},
                 {Drum::kOpenHat, 0.9, 0.2, 6500},
                 {Drum::kCrash, 3.0, 0.8, 4500}};
  for (const auto& c : cymbals) {
    auto& s = sounds_[static_cast<int>(c.drum)] = Recording(c.seconds);
    // Two high-passes in series cut the low end more steeply than one. A 2 ms ramp softens the
    // onset.
    OnePole high1(static_cast<float>(c.cutoff)), high2(static_cast<float>(c.cutoff));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const float raw = 0.6f * White(prng) + 0.5f * Metal(t);
      const float attack = static_cast<float>(std::min(1.0, t / 0.002));
      s[i] = 0.9f * high2.High(high1.High(raw)) * Decay(t, c.decay) * attack;
    }
  }
  const struct {
    Drum drum;
    double hz;
  } toms[] = {{Drum::kTomHigh, 190}, {Drum::kTomLow, 120}};
  for (const auto& tom : toms) {
    auto& s = sounds_[static_cast<int>(tom.drum)] = Recording(0.6);
    double phase = 0;
    OnePole low(2500);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // The pitch starts at 1.5 times the tom's frequency and settles to it.
      phase += tom.hz * (1 + 0.5 * std::exp(-t / 0.06)) / kSampleRate;
      s[i] = (static_cast<float>(std::sin(phase * kTwoPi)) + 0.15f * low.Low(White(prng))) *
             Decay(t, 0.2);
    }
  }
}

LoopMix::LoopMix(std::size_t loopStart, std::size_t frames)
    : loopStart_(loopStart),
      frames_(frames),
      left_(frames + kTailFrames),
      right_(frames + kTailFrames),
      send_(frames + kTailFrames) {}

std::size_t LoopMix::Limit(Region region, std::size_t start) const {
  // Intro events stop at the loop start, and body events may run to the end of the tail. The limit
  // is 0 when the start is already past that end.
  const std::size_t end = region == Region::kIntro ? loopStart_ : left_.size();
  return start < end ? end - start : 0;
}

void LoopMix::Note(const Patch& p, Region region, double startFrame, double length, double midi,
                   float velocity, float pan) {
  if (startFrame < 0) return;
  const auto start = static_cast<std::size_t>(std::lround(startFrame));
  const auto held = static_cast<std::size_t>(length * kSampleRate);
  // exp(-6.9) is about 0.001 (kSilent), so this is the time for the release to fade out.
  const auto ringing = static_cast<std::size_t>(p.release * 6.9f * kFs);
  const std::size_t n = std::min(held + ringing, Limit(region, start));
  if (n == 0) return;

  // MIDI 69 is 440 Hz, and detune is in cents.
  const double hz = 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
  const double detune = std::pow(2.0, p.detune / 1200.0);
  float gl, gr;
  PanGains(pan, gl, gr);
  const float amp = p.gain * velocity;
  float* left = left_.data() + start;
  float* right = right_.data() + start;
  float* send = send_.data() + start;

  const auto attackFrames = std::max<std::size_t>(1, static_cast<std::size_t>(p.attack * kFs));
  const float decayStep = std::exp(-1.0f / (std::max(p.decay, 0.001f) * kFs));
  const float releaseStep = std::exp(-1.0f / (std::max(p.release, 0.001f) * kFs));
  const float filterStep = std::exp(-1.0f / (std::max(p.filterDecay, 0.001f) * kFs));
  // The level rises linearly during the attack, then decays exponentially toward sustain while
  // held. After that it falls by releaseStep each frame, and the loop stops once it is below
  // kSilent. The attack branch comes first, so a note held for less than its attack still ramps
  // fully.
  float above = 1.0f - p.sustain;  // the decaying part of the level over the sustain
  float level = 0, filterEnv = 1.0f, bellIndex = 2.5f;
  const float bellStep = std::exp(-1.0f / (0.35f * kFs));
  // phase2 starts off zero so the detuned copy does not begin in phase with the first.
  double phase = 0, phase2 = 0.37, subPhase = 0;
  double ratio = 1.0;
  Svf filter;
  for (std::size_t i = 0; i < n; ++i) {
    // Slow-moving controls are refreshed every 16 frames.
    if ((i & 15) == 0) {
      const double t = static_cast<double>(i) / kSampleRate;
      if (p.vibrato > 0 && t > p.vibratoDelay) {
        // Vibrato depth grows over 0.3 s after vibratoDelay up to p.vibrato semitones, and is
        // applied as a frequency ratio on dt.
        const double depth = std::min(1.0, (t - p.vibratoDelay) / 0.3) * p.vibrato;
        ratio = std::pow(2.0, depth * std::sin(kTwoPi * p.vibratoHz * t) / 12.0);
      }
      // The filter envelope decays from the note's start whether or not it is held, and higher
      // velocities open the filter further.
      filter.Tune(p.cutoff + p.envCutoff * filterEnv * velocity, p.resonance);
    }
    if (i < attackFrames) {
      level = static_cast<float>(i) / static_cast<float>(attackFrames);
    } else if (i < held) {
      above *= decayStep;
      level = p.sustain + above;
    } else {
      level *= releaseStep;
      if (level < kSilent) break;
    }
    filterEnv *= filterStep;
    const double dt = hz * ratio / kSampleRate;
    float v = 0;
    switch (p.wave) {
      case Wave::kSaw:
        v = SawAt(phase, dt);
        if (p.detune != 0) v = 0.6f * (v + SawAt(phase2, dt * detune));
        break;
      case Wave::kSquare:
        v = SquareAt(phase, dt, p.pulse);
        if (p.detune != 0) v = 0.6f * (v + SquareAt(phase2, dt * detune, p.pulse));
        break;
      case Wave::kTriangle:
        v = TriangleAt(phase);
        if (p.detune != 0) v = 0.6f * (v + TriangleAt(phase2));
        break;
      case Wave::kSine:
        v = SineAt(phase);
        break;
      case Wave::kBell:
        // A sine whose phase is bent by another at 3.5 times its pitch, the bend dying away.
        v = SineAt(phase + bellIndex * 0.16f * SineAt(phase2));
        bellIndex *= bellStep;
        break;
    }
    Advance(phase, dt);
    Advance(phase2, p.wave == Wave::kBell ? dt * 3.5 : dt * detune);
    if (p.sub > 0) {
      // The sub is a sine an octave below, added before the filter.
      v += p.sub * SineAt(subPhase);
      Advance(subPhase, dt * 0.5);
    }
    const float out = filter.Low(v) * level * amp;
    left[i] += out * gl;
    right[i] += out * gr;
    send[i] += out * p.reverb;
  }
}

void LoopMix::Hit(const DrumKit& kit, Drum drum, Region region, double startFrame, float velocity,
                  float pan, float reverb) {
  // A drum is added as its stored sound scaled by velocity and kDrumLevel, cut to the region's
  // limit.
  if (startFrame < 0) return;
  const auto start = static_cast<std::size_t>(std::lround(startFrame));
  const std::vector<float>& sound = kit.Sound(drum);
  velocity *= kDrumLevel;
  const std::size_t n = std::min(sound.size(), Limit(region, start));
  float gl, gr;
  PanGains(pan, gl, gr);
  for (std::size_t i = 0; i < n; ++i) {
    const float v = sound[i] * velocity;
    left_[start + i] += v * gl;
    right_[start + i] += v * gr;
    send_[start + i] += v * reverb;
  }
}

namespace {

// A small stereo room: four damped feedback combs in parallel, then two all-passes, per side.
class Reverb {
 public:
  Reverb() {
    static const std::size_t kCombs[4] = {1423, 1559, 1693, 1789};
    static const std::size_t kPasses[2] = {557, 431};
    for (int side = 0; side < 2; ++side) {
      // The right side's lines are 29 and 17 frames longer, so the two sides decorrelate.
      for (int c = 0; c < 4; ++c) combs_[side][c].line.assign(kCombs[c] + 29 * side, 0.0f);
      for (int a = 0; a < 2; ++a) passes_[side][a].line.assign(kPasses[a] + 17 * side, 0.0f);
    }
  }
  void Process(float in, float& left, float& right) {
    left = Side(0, in);
    right = Side(1, in);
  }

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float damped = 0;
  };
  struct Pass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  float Side(int side, float in) {
    float sum = 0;
    for (Comb& c : combs_[side]) {
      const float out = c.line[c.at];
      // A one-pole low-pass inside each comb's feedback darkens every repeat.
      c.damped += 0.35f * (out - c.damped);
      c.line[c.at] = in + 0.84f * c.damped;
      if (++c.at == c.line.size()) c.at = 0;
      sum += out;
    }
    for (Pass& a : passes_[side]) {
      const float delayed = a.line[a.at];
      const float out = delayed - 0.5f * sum;
      a.line[a.at] = sum + 0.5f * delayed;
      if (++a.at == a.line.size()) a.at = 0;
      sum = out;
    }
    return sum * 0.25f;
  }
  Comb combs_[2][4];
  Pass passes_[2][2];
};

}  // namespace

void LoopMix::AddReverb(std::vector<float>& left, std::vector<float>& right) const {
  float l, r;
  // The intro hears the room from silence.
  Reverb intro;
  // The intro's reverb starts from empty lines, as at first play.
  for (std::size_t i = 0; i < loopStart_; ++i) {
    intro.Process(send_[i], l, r);
    left[i] += l;
    right[i] += r;
  }
  // The body hears it as it rings on every repeat: warmed up by the body's last seconds first.
  Reverb body;
  // The body's reverb is first fed up to the last 6 s of the body without output, so at the loop
  // start it rings as it does after the jump back. A body shorter than 6 s is fed whole.
  const std::size_t warm =
      std::min(frames_ - loopStart_, static_cast<std::size_t>(6 * kSampleRate));
  for (std::size_t i = frames_ - warm; i < frames_; ++i) body.Process(send_[i], l, r);
  for (std::size_t i = loopStart_; i < frames_; ++i) {
    body.Process(send_[i], l, r);
    left[i] += l;
    right[i] += r;
  }
}

SampleBuffer LoopMix::Finish() {
  // Tails past the end continue the body's start.
  for (std::size_t i = frames_; i < left_.size(); ++i) {
    // Tail frame frames_ + k lands on loopStart_ + k. The send is folded too, so the folded tails
    // also reach the reverb.
    const std::size_t to = loopStart_ + (i - frames_);
    left_[to] += left_[i];
    right_[to] += right_[i];
    send_[to] += send_[i];
  }
  left_.resize(frames_);
  right_.resize(frames_);
  AddReverb(left_, right_);

  SampleBuffer out;
  out.channels = 2;
  out.samples.resize(2 * frames_);
  for (std::size_t i = 0; i < frames_; ++i) {
    out.samples[2 * i] = left_[i];
    out.samples[2 * i + 1] = right_[i];
  }
  return out;
}

void Master(SampleBuffer& mix, std::size_t loopStart) {
  // One loudness for every track, measured over the body; peaks are rounded off under 0.9.
  double energy = 0;
  // RMS over the body's interleaved samples, both channels, brought to 0.14; silence keeps gain 1.
  for (std::size_t i = 2 * loopStart; i < mix.samples.size(); ++i)
    energy += static_cast<double>(mix.samples[i]) * mix.samples[i];
  const double rms = std::sqrt(energy / static_cast<double>(mix.samples.size() - 2 * loopStart));
  const float gain = rms > 0 ? static_cast<float>(0.14 / rms) : 1.0f;
  for (float& sample : mix.samples) {
    const float x = sample * gain;
    const float knee = 0.6f, room = 0.3f;
    const float a = std::fabs(x);
    // Above 0.6 the curve bends toward 0.9. Example: |x| = 0.9 becomes 0.6 + 0.3 * tanh(1), about
    // 0.83.
    sample = a <= knee ? x : std::copysign(knee + room * std::tanh((a - knee) / room), x);
  }
}

}  // namespace mkdata::music
