// The music: one short seamless loop per track, each a tempo, key, chord progression and drum
// pattern of its own (title calm, stages driving, bosses urgent), written as Ogg Vorbis.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/mkdata/audio.h"

namespace mkdata {
namespace {

struct TrackStyle {
  float bpm;
  int bars;
  int root;  // MIDI note of the key
  bool minor;
  int progression[4];  // scale degrees (0-based) of the chord of each bar, repeating
  int drums;           // 0 none, 1 light, 2 driving, 3 double-time
  int leadPattern;     // which arpeggio figure
  float brightness;    // filter opening of the lead, 0..1
};

double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

class LoopMixer {
 public:
  explicit LoopMixer(std::size_t frames) : left_(frames), right_(frames) {}

  // A note of a wave with an envelope, written around the loop.
  void Note(double start, double length, double hz, int wave, float volume, float pan, float cutoff,
            double attack, double release) {
    std::size_t s0 = static_cast<std::size_t>(start * kSampleRate);
    std::size_t n = static_cast<std::size_t>((length + release * 4) * kSampleRate);
    LowPass filter;
    double phase = 0, phase2 = 0.25;
    for (std::size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      double env = t < attack ? t / attack : (t < length ? 1.0 : std::exp(-(t - length) / release));
      if (env < 0.0005 && t > length) break;
      phase += hz / kSampleRate;
      phase2 += hz * 1.007 / kSampleRate;
      float v = 0;
      switch (wave) {
        case 0:
          v = Sine(phase);
          break;
        case 1:
          v = 0.5f * (Saw(phase) + Saw(phase2));
          break;
        case 2:
          v = 0.5f * (Square(phase, 0.5f) + Square(phase2, 0.3f));
          break;
        default:
          v = Triangle(phase);
          break;
      }
      v = filter.Step(v, cutoff) * static_cast<float>(env) * volume;
      Add(s0 + i, v * (1 - pan), v * (1 + pan));
    }
  }
  void Kick(double start, float volume) {
    std::size_t s0 = static_cast<std::size_t>(start * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < kSampleRate / 4; ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      phase += (45 + 110 * std::exp(-t * 30)) / kSampleRate;
      float v = Sine(phase) * static_cast<float>(std::exp(-t * 9)) * volume;
      Add(s0 + i, v, v);
    }
  }
  void Noise(double start, double decay, float cutoff, float volume, float pan, Prng& prng) {
    std::size_t s0 = static_cast<std::size_t>(start * kSampleRate);
    LowPass low;
    std::size_t n = static_cast<std::size_t>(decay * 6 * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      float white = static_cast<float>(prng.Range(-1, 1));
      float band = white - low.Step(white, cutoff);  // high-passed
      float v = band * static_cast<float>(std::exp(-t / decay)) * volume;
      Add(s0 + i, v * (1 - pan), v * (1 + pan));
    }
  }
  SampleBuffer Interleaved() const {
    SampleBuffer out;
    out.channels = 2;
    out.samples.resize(left_.size() * 2);
    float peak = 0.0001f;
    for (std::size_t i = 0; i < left_.size(); ++i)
      peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
    float gain = 0.8f / peak;
    for (std::size_t i = 0; i < left_.size(); ++i) {
      out.samples[2 * i] = left_[i] * gain;
      out.samples[2 * i + 1] = right_[i] * gain;
    }
    return out;
  }

 private:
  void Add(std::size_t at, float l, float r) {
    at %= left_.size();  // tails wrap to the start, so the loop is seamless
    left_[at] += l;
    right_[at] += r;
  }
  std::vector<float> left_, right_;
};

int ScaleNote(int root, bool minor, int degree) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  int d = degree - octave * 7;
  return root + 12 * octave + (minor ? kMinor[d] : kMajor[d]);
}

SampleBuffer RenderTrack(const TrackStyle& s, std::uint64_t seed) {
  double beat = 60.0 / s.bpm;
  double bar = beat * 4;
  std::size_t frames = static_cast<std::size_t>(bar * s.bars * kSampleRate);
  LoopMixer mix(frames);
  Prng prng(seed);
  static const int kFigures[4][8] = {{0, 2, 4, 7, 4, 2, 0, 2},
                                     {0, 4, 2, 4, 7, 4, 9, 7},
                                     {7, 4, 2, 0, 2, 4, 7, 9},
                                     {0, 0, 7, 0, 4, 0, 9, 7}};
  for (int b = 0; b < s.bars; ++b) {
    double t0 = b * bar;
    int degree = s.progression[b % 4];
    // Pad: the chord held over the bar.
    for (int k = 0; k < 3; ++k) {
      int note = ScaleNote(s.root, s.minor, degree + 2 * k) - 12;
      mix.Note(t0, bar * 0.95, MidiHz(note), 1, 0.05f, (k - 1) * 0.4f, 1400, bar * 0.25, bar * 0.3);
    }
    // Bass: root on eighths (driving) or halves (calm).
    int bassNote = ScaleNote(s.root, s.minor, degree) - 24;
    int bassHits = s.drums >= 2 ? 8 : 2;
    for (int i = 0; i < bassHits; ++i) {
      double len = bar / bassHits;
      int note = bassNote + ((s.drums >= 2 && i % 4 == 3) ? 12 : 0);
      mix.Note(t0 + i * len, len * 0.8, MidiHz(note), 2, 0.16f, 0, 700, 0.005, 0.05);
    }
    // Lead arpeggio in sixteenths or eighths.
    int steps = s.drums >= 2 ? 16 : 8;
    for (int i = 0; i < steps; ++i) {
      int fig = kFigures[s.leadPattern % 4][(i + (b % 2) * 3) % 8];
      int note = ScaleNote(s.root, s.minor, degree + fig) + 12;
      double len = bar / steps;
      float pan = static_cast<float>(std::sin(i * 0.7 + b)) * 0.5f;
      mix.Note(t0 + i * len, len * 0.7, MidiHz(note), s.drums >= 2 ? 1 : 3, 0.07f, pan,
               1200 + 5000 * s.brightness, 0.004, 0.08);
      // Echo, quieter and to the other side.
      mix.Note(t0 + i * len + beat * 0.75, len * 0.6, MidiHz(note), 3, 0.025f, -pan, 2500, 0.004,
               0.08);
    }
    // Drums.
    for (int q = 0; q < 4 && s.drums > 0; ++q) {
      double t = t0 + q * beat;
      if (q % 2 == 0 || s.drums >= 2) mix.Kick(t, s.drums >= 2 ? 0.5f : 0.35f);
      if (q % 2 == 1) mix.Noise(t, 0.08, 1500, 0.25f, 0.1f, prng);
      int hats = s.drums >= 3 ? 4 : 2;
      for (int h = 0; h < hats; ++h)
        mix.Noise(t + h * beat / hats, 0.02, 7000, h % 2 ? 0.06f : 0.1f, -0.3f, prng);
    }
  }
  return mix.Interleaved();
}

}  // namespace

void WriteMusic(const OutputTree& tree, int trackCount) {
  const TrackStyle styles[] = {
      {96, 8, 57, true, {0, 5, 3, 4}, 1, 2, 0.3f},     // 0 title and results: calm, A minor
      {138, 12, 62, true, {0, 5, 6, 4}, 2, 0, 0.6f},   // 1 stage 1: night drive
      {160, 12, 64, true, {0, 1, 0, 6}, 3, 3, 0.9f},   // 2 boss 1: urgent
      {128, 12, 60, false, {0, 4, 5, 3}, 2, 1, 0.5f},  // 3 stage 2: open canyon, C major
      {168, 12, 59, true, {0, 6, 5, 6}, 3, 3, 0.9f},   // 4 boss 2
      {120, 10, 65, false, {5, 3, 0, 4}, 1, 2, 0.4f},  // 5 stage 3: floating, airy
      {172, 12, 61, true, {0, 5, 1, 4}, 3, 0, 1.0f},   // 6 boss 3
      {144, 12, 55, true, {0, 3, 4, 0}, 2, 1, 0.7f},   // 7 stage 4
      {150, 12, 58, true, {0, 6, 5, 4}, 3, 2, 0.8f},   // 8 stage 4, second half
      {180, 16, 60, true, {0, 1, 6, 4}, 3, 3, 1.0f},   // 9 last boss
  };
  for (int k = 0; k < trackCount; ++k) {
    const TrackStyle& style = styles[k % std::size(styles)];
    SampleBuffer loop = RenderTrack(style, 500 + k);
    tree.Write("data/bgm/" + std::to_string(k) + ".ogg",
               EncodeOggVorbis(loop, 0.2f, 0x56584F00 + k));
  }
}

}  // namespace mkdata
