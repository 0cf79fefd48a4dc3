// The 44 sound effects, synthesized: each is a recipe of a tone sweeping between two pitches,
// some noise, an envelope and a filter, optionally stepping through a few notes.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/mkdata/audio.h"

namespace mkdata {
namespace {

// Oscillator shapes chosen per recipe in Render.
enum class Wave { kSine, kSquare, kSaw, kTriangle };

// One synthesized effect. The table in WriteSoundEffects fills these fields by position, so the
// order here is the order there. The last three fields may be left out and then keep the defaults
// below.
struct Recipe {
  const char* name;
  // Length of the buffer, and also the span over which every sweep and step sequence runs from
  // start to end.
  float seconds;
  Wave wave;
  float fromHz, toHz;          // exponential sweep
  float noise;                 // 0..1 share of noise
  float attack, decay;         // seconds
  float cutoffFrom, cutoffTo;  // low-pass sweep, Hz
  std::vector<float> steps;    // pitch multipliers stepped through evenly (arpeggio), empty = none
  // Vibrato rate and depth as a fraction of pitch; a depth of zero turns it off.
  float vibratoHz = 0, vibratoDepth = 0;
  // Final gain, applied together with the end fade.
  float volume = 0.8f;
};

// Builds the samples one by one. Pitch from the sweep, steps and vibrato drives one or two
// oscillators, and filtered noise is mixed in. The mix then passes a low-pass filter with a
// sweeping cutoff and is shaped by the envelope and an end fade. The seed fixes the noise, so the
// same recipe and seed give the same samples.
SampleBuffer Render(const Recipe& r, std::uint64_t seed) {
  SampleBuffer out;
  // Truncates to the whole number of samples that fit in r.seconds.
  std::size_t n = static_cast<std::size_t>(r.seconds * kSampleRate);
  out.samples.resize(n);
  Prng prng(seed);
  LowPass filter, noiseFilter;
  double phase = 0, phase2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // u runs from zero towards one over the sound and drives every sweep.
    double u = t / r.seconds;
    // The exponential sweep needs fromHz above zero; from 1800 to 900 Hz the midpoint is about
    // 1273 Hz, the geometric mean.
    double hz = r.fromHz * std::pow(r.toHz / r.fromHz, u);
    if (!r.steps.empty())
      hz *= r.steps[std::min(r.steps.size() - 1, static_cast<std::size_t>(u * r.steps.size()))];
    // A depth of 0.03 swings the pitch by plus or minus 3 percent.
    if (r.vibratoDepth > 0) hz *= 1.0 + r.vibratoDepth * std::sin(6.283185307 * r.vibratoHz * t);
    // phase advances by hz / kSampleRate per sample, one unit per period.
    phase += hz / kSampleRate;
    // The second oscillator runs 0.5 percent sharp, so mixing it in beats at hz / 200, which is 5
    // Hz at 1000 Hz; only the square and saw shapes use it.
    phase2 += hz * 1.005 / kSampleRate;
    float tone = 0;
    switch (r.wave) {
      case Wave::kSine:
        tone = Sine(phase);
        break;
      case Wave::kSquare:
        // Averages two squares: the main one with 0.5 and the detuned one with 0.25.
        tone = 0.5f * (Square(phase, 0.5f) + Square(phase2, 0.25f));
        break;
      case Wave::kSaw:
        tone = 0.5f * (Saw(phase) + Saw(phase2));
        break;
      case Wave::kTriangle:
        tone = Triangle(phase);
        break;
    }
    float white = static_cast<float>(prng.Range(-1.0, 1.0));
    // The noise has its own low-pass, whose cutoff falls linearly from 9600 Hz at the start to 600
    // Hz at the end.
    float noise = noiseFilter.Step(white, 600 + 9000 * static_cast<float>(1 - u));
    // r.noise trades tone for noise: at 0.75 the tone keeps weight 0.25 and the noise gets 1.5.
    float mixed = tone * (1 - r.noise) + noise * r.noise * 2.0f;
    // The cutoff sweeps exponentially like the pitch, so cutoffFrom must be above zero.
    float cutoff = r.cutoffFrom * std::pow(r.cutoffTo / r.cutoffFrom, static_cast<float>(u));
    float s = filter.Step(mixed, cutoff) * Envelope(t, r.attack, r.decay);
    // A short fade at the very end so no sound stops with a click.
    float tail = static_cast<float>(std::min(1.0, (r.seconds - t) / 0.01));
    // The fade is linear over the last 10 ms, so a sample 5 ms before the end is halved.
    out.samples[i] = s * r.volume * tail;
  }
  return out;
}

}  // namespace

// Renders every recipe and writes it through the tree as data/snd/<name>.wav.
void WriteSoundEffects(const OutputTree& tree) {
  // Positional fields: name, seconds, wave, fromHz, toHz, noise, attack, decay, cutoffFrom,
  // cutoffTo and steps, then optionally vibratoHz, vibratoDepth and volume. Entries such as p_shot
  // spell out a zero vibrato only to reach their volume.
  const std::vector<Recipe> recipes = {
      {"p_shot", 0.08f, Wave::kSquare, 1800, 900, 0.2f, 0.002f, 0.03f, 9000, 4000, {}, 0, 0, 0.35f},
      {"vexel_on", 0.6f, Wave::kSaw, 220, 880, 0.05f, 0.01f, 0.3f, 1500, 9000, {1, 1.25f, 1.5f, 2}},
      {"vexel_off",
       0.6f,
       Wave::kSaw,
       880,
       220,
       0.05f,
       0.01f,
       0.3f,
       9000,
       1500,
       {2, 1.5f, 1.25f, 1}},
      {"laser", 0.7f, Wave::kSaw, 700, 300, 0.15f, 0.01f, 0.4f, 6000, 2000, {}, 30, 0.03f},
      {"laser2", 0.5f, Wave::kSquare, 1200, 500, 0.1f, 0.005f, 0.25f, 8000, 2500, {}, 40, 0.05f},
      {"e_shot", 0.12f, Wave::kTriangle, 1400, 700, 0.1f, 0.002f, 0.05f, 7000, 3000, {}},
      {"kill", 0.45f, Wave::kSquare, 300, 60, 0.75f, 0.002f, 0.15f, 5000, 600, {}},
      {"bosskill", 2.5f, Wave::kSaw, 120, 30, 0.8f, 0.01f, 0.9f, 4000, 300, {}},
      {"p_dead", 1.2f, Wave::kSaw, 600, 50, 0.6f, 0.005f, 0.45f, 6000, 400, {}},
      {"bossentry", 1.8f, Wave::kSaw, 55, 110, 0.2f, 0.3f, 0.8f, 600, 3000, {}, 5, 0.02f},
      {"vexelcansel", 0.3f, Wave::kSquare, 300, 200, 0.1f, 0.005f, 0.12f, 3000, 1500, {1, 0.75f}},
      {"time", 0.15f, Wave::kSine, 1760, 1760, 0.0f, 0.002f, 0.06f, 9000, 9000, {}},
      {"timeup",
       1.0f,
       Wave::kSquare,
       880,
       440,
       0.05f,
       0.005f,
       0.4f,
       5000,
       2000,
       {1, 1, 0.75f, 0.5f}},
      {"result_open",
       0.8f,
       Wave::kTriangle,
       440,
       880,
       0.05f,
       0.05f,
       0.35f,
       6000,
       9000,
       {1, 1.25f, 1.5f}},
      {"result_good",
       1.0f,
       Wave::kSquare,
       523,
       523,
       0.0f,
       0.005f,
       0.5f,
       7000,
       5000,
       {1, 1.26f, 1.5f, 2}},
      {"result_bad",
       1.0f,
       Wave::kSaw,
       330,
       330,
       0.0f,
       0.005f,
       0.5f,
       3000,
       1200,
       {1, 0.94f, 0.84f, 0.75f}},
      {"item", 0.1f, Wave::kSine, 1500, 2600, 0.0f, 0.002f, 0.05f, 9000, 9000, {}, 0, 0, 0.4f},
      {"bossvexel", 1.2f, Wave::kSaw, 110, 440, 0.15f, 0.1f, 0.5f, 800, 6000, {}, 8, 0.03f},
      {"select_enter", 0.25f, Wave::kSquare, 880, 880, 0.0f, 0.002f, 0.1f, 7000, 7000, {1, 1.5f}},
      {"select_cansel", 0.2f, Wave::kSquare, 660, 660, 0.0f, 0.002f, 0.08f, 5000, 5000, {1, 0.75f}},
      {"select_move",
       0.06f,
       Wave::kSquare,
       1320,
       1320,
       0.0f,
       0.001f,
       0.03f,
       8000,
       8000,
       {},
       0,
       0,
       0.45f},
      {"enemyentry", 0.5f, Wave::kSaw, 200, 600, 0.3f, 0.05f, 0.2f, 1500, 5000, {}},
      {"bright",
       1.2f,
       Wave::kSine,
       1046,
       2093,
       0.05f,
       0.01f,
       0.6f,
       9000,
       9000,
       {1, 1.25f, 1.5f, 2},
       6,
       0.01f},
      {"gameover",
       2.5f,
       Wave::kTriangle,
       392,
       392,
       0.0f,
       0.01f,
       1.2f,
       4000,
       1500,
       {1, 0.89f, 0.79f, 0.67f}},
      {"gameclear",
       2.5f,
       Wave::kSquare,
       523,
       523,
       0.0f,
       0.01f,
       1.2f,
       7000,
       5000,
       {1, 1.26f, 1.5f, 2, 1.5f, 2}},
      {"spark", 0.15f, Wave::kSquare, 3000, 1500, 0.6f, 0.001f, 0.05f, 9000, 5000, {}},
      {"explosion0", 0.8f, Wave::kSaw, 90, 40, 0.85f, 0.003f, 0.3f, 3500, 300, {}},
      {"p_laser",
       0.35f,
       Wave::kSaw,
       900,
       1100,
       0.1f,
       0.01f,
       0.2f,
       7000,
       5000,
       {},
       50,
       0.04f,
       0.45f},
      {"explosion1", 1.4f, Wave::kSaw, 70, 25, 0.9f, 0.005f, 0.55f, 2500, 200, {}},
      {"alarm",
       2.0f,
       Wave::kSquare,
       660,
       660,
       0.0f,
       0.01f,
       3.0f,
       3000,
       3000,
       {1, 0.75f, 1, 0.75f, 1, 0.75f, 1, 0.75f}},
      {"e_shot2", 0.15f, Wave::kSquare, 900, 400, 0.15f, 0.002f, 0.06f, 5000, 2000, {}},
      {"mahou", 1.5f, Wave::kSine, 300, 1200, 0.1f, 0.3f, 0.6f, 2000, 8000, {}, 7, 0.05f},
      {"starfall", 1.0f, Wave::kTriangle, 2400, 600, 0.1f, 0.01f, 0.4f, 9000, 3000, {}, 12, 0.03f},
      {"sg", 0.9f, Wave::kSaw, 220, 110, 0.3f, 0.1f, 0.4f, 1200, 4000, {}},
      {"e_shot3", 0.18f, Wave::kSine, 600, 200, 0.2f, 0.002f, 0.07f, 6000, 2000, {}},
      {"air", 1.2f, Wave::kSine, 200, 200, 0.95f, 0.3f, 0.5f, 800, 3000, {}},
      {"set", 0.35f, Wave::kSquare, 150, 120, 0.4f, 0.002f, 0.12f, 2500, 800, {}},
      {"goro", 1.6f, Wave::kSaw, 45, 35, 0.7f, 0.1f, 0.8f, 500, 200, {}, 3, 0.1f},
      {"open3stage", 2.0f, Wave::kSaw, 80, 160, 0.5f, 0.3f, 0.9f, 600, 4000, {}},
      {"charge", 1.0f, Wave::kSaw, 150, 1200, 0.15f, 0.8f, 0.3f, 800, 8000, {}, 20, 0.02f},
      {"laser_big", 2.0f, Wave::kSaw, 80, 60, 0.5f, 0.02f, 1.2f, 3000, 1200, {}, 25, 0.05f},
      {"jet", 1.2f, Wave::kSaw, 100, 300, 0.85f, 0.2f, 0.5f, 800, 5000, {}},
      {"clear_bright",
       1.5f,
       Wave::kSine,
       1568,
       1568,
       0.05f,
       0.01f,
       0.7f,
       9000,
       9000,
       {1, 1.33f, 1.5f, 2},
       5,
       0.01f},
      {"shot2", 0.1f, Wave::kSquare, 1100, 500, 0.3f, 0.002f, 0.04f, 7000, 2500, {}, 0, 0, 0.4f},
  };
  // Adding or removing an entry trips this check, so the count must stay 44.
  if (recipes.size() != 44) throw std::runtime_error("the game plays exactly 44 sound effects");
  // Seeds are handed out in table order from 1000, so inserting or reordering entries changes the
  // noise of every later effect.
  std::uint64_t seed = 1000;
  for (const Recipe& r : recipes)
    tree.Write(std::string("data/snd/") + r.name + ".wav", EncodeWav(Render(r, seed++)));
}

}  // namespace mkdata
