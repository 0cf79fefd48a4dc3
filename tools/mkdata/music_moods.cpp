#include "tools/mkdata/music_moods.h"

namespace mkdata::music {

int ScaleStep(Mode mode, int degree) {
  static const int kSteps[8][7] = {
      {0, 2, 4, 5, 7, 9, 11},  // major
      {0, 2, 4, 6, 7, 9, 11},  // lydian: the raised fourth floats
      {0, 2, 4, 5, 7, 9, 10},  // mixolydian: bright with a flat seventh
      {0, 2, 3, 5, 7, 9, 10},  // dorian: minor with a hopeful sixth
      {0, 2, 3, 5, 7, 8, 10},  // natural minor
      {0, 1, 3, 5, 7, 8, 10},  // phrygian: the flat second threatens
      {0, 2, 3, 5, 7, 8, 11},  // harmonic minor: the leading tone pulls home
      {0, 1, 4, 5, 7, 8, 10},  // phrygian dominant: exotic and fierce
  };
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return 12 * octave + kSteps[static_cast<int>(mode)][degree - 7 * octave];
}

namespace {

// The instruments.
Patch SuperSaw(float cutoff, float vibrato) {
  Patch p;
  p.wave = Wave::kSaw;
  p.detune = 11;
  p.attack = 0.01f, p.decay = 0.4f, p.sustain = 0.75f, p.release = 0.12f;
  p.cutoff = cutoff, p.envCutoff = 3000, p.filterDecay = 0.35f, p.resonance = 0.25f;
  p.vibrato = vibrato;
  p.gain = 0.36f, p.reverb = 0.35f;
  return p;
}
Patch SquareLead(float pulse, float vibrato) {
  Patch p;
  p.wave = Wave::kSquare;
  p.pulse = pulse;
  p.detune = 5;
  p.attack = 0.006f, p.decay = 0.3f, p.sustain = 0.7f, p.release = 0.1f;
  p.cutoff = 2200, p.envCutoff = 2500, p.filterDecay = 0.25f, p.resonance = 0.15f;
  p.vibrato = vibrato;
  p.gain = 0.3f, p.reverb = 0.3f;
  return p;
}
Patch Flute() {
  Patch p;
  p.wave = Wave::kTriangle;
  p.attack = 0.04f, p.decay = 0.5f, p.sustain = 0.85f, p.release = 0.15f;
  p.cutoff = 5000, p.resonance = 0.05f;
  p.vibrato = 0.3f, p.vibratoDelay = 0.15f;
  p.gain = 0.4f, p.reverb = 0.45f;
  return p;
}
Patch Bell() {
  Patch p;
  p.wave = Wave::kBell;
  p.attack = 0.002f, p.decay = 0.5f, p.sustain = 0.25f, p.release = 0.35f;
  p.cutoff = 9000, p.resonance = 0.0f;
  p.gain = 0.22f, p.reverb = 0.55f;
  return p;
}
Patch Pluck(float brightness) {
  Patch p;
  p.wave = Wave::kSaw;
  p.attack = 0.002f, p.decay = 0.14f, p.sustain = 0.0f, p.release = 0.05f;
  p.cutoff = 500, p.envCutoff = 1500 + 3500 * brightness, p.filterDecay = 0.09f;
  p.resonance = 0.35f;
  p.gain = 0.3f, p.reverb = 0.35f;
  return p;
}
Patch StringPad(float cutoff) {
  Patch p;
  p.wave = Wave::kSaw;
  p.detune = 14;
  p.attack = 0.12f, p.decay = 1.0f, p.sustain = 0.85f, p.release = 0.3f;
  p.cutoff = cutoff, p.envCutoff = 300, p.filterDecay = 0.8f, p.resonance = 0.1f;
  p.gain = 0.09f, p.reverb = 0.6f;
  return p;
}
Patch ChoirPad() {
  Patch p = StringPad(1100);
  p.wave = Wave::kSquare;
  p.pulse = 0.3f;
  p.vibrato = 0.08f, p.vibratoHz = 4.5f, p.vibratoDelay = 0.1f;
  return p;
}
Patch WarmPad() {
  Patch p = StringPad(2200);
  p.wave = Wave::kTriangle;
  p.detune = 9;
  p.attack = 0.2f;
  p.gain = 0.12f;
  return p;
}
Patch SawBass(float cutoff) {
  Patch p;
  p.wave = Wave::kSaw;
  p.attack = 0.003f, p.decay = 0.2f, p.sustain = 0.6f, p.release = 0.04f;
  p.cutoff = cutoff, p.envCutoff = 1400, p.filterDecay = 0.12f, p.resonance = 0.35f;
  p.sub = 0.6f;
  p.gain = 0.3f, p.reverb = 0.03f;
  return p;
}
Patch SquareBass() {
  Patch p = SawBass(380);
  p.wave = Wave::kSquare;
  p.pulse = 0.5f;
  p.envCutoff = 900;
  return p;
}
Patch RoundBass() {
  Patch p = SawBass(500);
  p.wave = Wave::kTriangle;
  p.attack = 0.01f, p.release = 0.12f;
  p.envCutoff = 200;
  p.sub = 0.8f;
  p.gain = 0.38f;
  return p;
}
}  // namespace

Patch Stab() {
  Patch p;
  p.wave = Wave::kSaw;
  p.detune = 9;
  p.attack = 0.002f, p.decay = 0.16f, p.sustain = 0.0f, p.release = 0.07f;
  p.cutoff = 700, p.envCutoff = 3500, p.filterDecay = 0.1f, p.resonance = 0.3f;
  p.gain = 0.2f, p.reverb = 0.45f;
  return p;
}

const Mood& MoodOf(int track) {
  // clang-format off
  static const Mood kMoods[kMoodCount] = {
      // Title and results: F lydian, unhurried and hopeful; a flute and bells over a warm pad.
      {"Hangar at Dawn", 100, 65, Mode::kLydian, 4,
       {0, 1, 5, 4, 0, 1, 2, 4}, {5, 2, 1, 0, 5, 2, 3, 4}, {2, 5, 1, 4, 2, 5, 3, 3}, 4,
       Groove::kLight, BassLine::kLong, 0,
       Flute(), Bell(), WarmPad(), RoundBass(), Pluck(0.3f), 2, false, true, 0, 0.1f},
      // Stage 1: E minor at night speed; a wide saw lead over sixteenth plucks.
      {"Night Flight", 148, 64, Mode::kAeolian, 4,
       {0, 5, 2, 6, 0, 5, 3, 4}, {3, 4, 0, 5, 3, 4, 6, 6}, {5, 6, 0, 0, 5, 6, 4, 4}, 6,
       Groove::kDrive, BassLine::kEighths, 1,
       SuperSaw(1800, 0.2f), Bell(), StringPad(1400), SawBass(320), Pluck(0.6f), 1, false, false, 2, 0.6f},
      // Stage 1 boss: A harmonic minor, urgent; twin square leads and off-beat snares.
      {"Steel Guardian", 172, 57, Mode::kHarmonicMinor, 2,
       {0, 0, 5, 4, 0, 0, 3, 4}, {3, 4, 0, 5, 3, 6, 4, 4}, {5, 3, 5, 4, 5, 3, 1, 4}, 4,
       Groove::kDouble, BassLine::kGallop, 2,
       SquareLead(0.5f, 0.25f), SquareLead(0.25f, 0.2f), StringPad(1200), SquareBass(), Pluck(0.8f), 0, true, false, 0, 0.9f},
      // Stage 2: D dorian over a canyon; a breakbeat, a syncopated bass, a flute answering.
      {"Canyon Run", 132, 62, Mode::kDorian, 4,
       {0, 3, 0, 3, 6, 2, 3, 4}, {2, 6, 3, 0, 2, 6, 3, 3}, {6, 3, 0, 0, 6, 3, 4, 4}, 6,
       Groove::kBreak, BassLine::kSyncopated, 1,
       SuperSaw(2200, 0.3f), Flute(), StringPad(1600), SawBass(420), Pluck(0.5f), 2, false, true, 3, 0.5f},
      // Stage 2 boss: F phrygian, a machine that will not stop; four to the floor and stabs.
      {"Iron Engine", 160, 65, Mode::kPhrygian, 2,
       {0, 1, 0, 1, 0, 1, 5, 1}, {3, 1, 0, 0, 3, 1, 6, 1}, {5, 6, 0, 0, 5, 6, 1, 1}, 1,
       Groove::kFour, BassLine::kOctaves, 1,
       SquareLead(0.3f, 0.15f), SuperSaw(1500, 0.1f), ChoirPad(), SawBass(280), Pluck(0.9f), 1, true, false, 0, 1.0f},
      // Stage 3: B-flat mixolydian above the clouds; a flute, eighth plucks, a light step.
      {"Above the Clouds", 138, 58, Mode::kMixolydian, 4,
       {0, 6, 3, 0, 0, 6, 3, 3}, {5, 3, 0, 4, 5, 3, 6, 6}, {1, 4, 5, 3, 1, 4, 6, 6}, 6,
       Groove::kDrive, BassLine::kSyncopated, 1,
       Flute(), Bell(), WarmPad(), RoundBass(), Pluck(0.4f), 2, false, true, 2, 0.3f},
      // Stage 3 boss: C-sharp phrygian dominant, fierce and strange.
      {"Sky Fortress", 176, 61, Mode::kPhrygianDominant, 2,
       {0, 1, 0, 1, 3, 1, 0, 1}, {3, 3, 1, 0, 6, 6, 1, 1}, {3, 1, 6, 0, 3, 1, 5, 1}, 1,
       Groove::kDouble, BassLine::kGallop, 2,
       SuperSaw(2000, 0.3f), SquareLead(0.5f, 0.3f), ChoirPad(), SawBass(350), Pluck(1.0f), 1, true, false, 0, 1.0f},
      // Stage 4: G minor into the core; driving sixteenths and a determined saw.
      {"Into the Core", 156, 67, Mode::kAeolian, 4,
       {0, 6, 5, 6, 0, 6, 5, 4}, {5, 3, 0, 4, 5, 3, 6, 6}, {3, 5, 3, 5, 3, 5, 6, 6}, 6,
       Groove::kDrive, BassLine::kOctaves, 2,
       SuperSaw(1900, 0.2f), SquareLead(0.5f, 0.2f), StringPad(1300), SawBass(300), Pluck(0.7f), 1, true, false, 2, 0.7f},
      // Stage 4, second half: B dorian in the last corridor; a broken beat, rising tension.
      {"Last Corridor", 164, 59, Mode::kDorian, 2,
       {0, 6, 3, 0, 0, 6, 2, 3}, {2, 3, 0, 6, 2, 3, 4, 4}, {3, 4, 5, 5, 3, 4, 6, 6}, 6,
       Groove::kBreak, BassLine::kSyncopated, 2,
       SquareLead(0.5f, 0.25f), Bell(), StringPad(1500), SquareBass(), Pluck(0.8f), 1, true, true, 2, 0.8f},
      // The last boss: C harmonic minor, epic; a choir, a galloping kick and twin saw leads.
      {"VEXEL ORVANE", 184, 60, Mode::kHarmonicMinor, 2,
       {0, 5, 3, 4, 0, 5, 6, 4}, {5, 3, 0, 4, 5, 3, 4, 4}, {3, 0, 5, 4, 3, 0, 1, 4}, 4,
       Groove::kGallop, BassLine::kGallop, 2,
       SuperSaw(2400, 0.25f), SuperSaw(1600, 0.2f), ChoirPad(), SawBass(320), Pluck(1.0f), 1, true, false, 0, 1.0f},
  };
  // clang-format on
  return kMoods[track % kMoodCount];
}

}  // namespace mkdata::music
