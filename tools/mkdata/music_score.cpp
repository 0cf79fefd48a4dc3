#include "tools/mkdata/music_score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/mkdata/prng.h"

namespace mkdata::music {
namespace {

enum class Mode {
  kMajor,
  kLydian,
  kMixolydian,
  kDorian,
  kAeolian,
  kPhrygian,
  kHarmonicMinor,
  kPhrygianDominant
};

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

enum class Groove { kLight, kDrive, kBreak, kFour, kDouble, kGallop };
enum class BassLine { kLong, kEighths, kOctaves, kSyncopated, kGallop };

// Everything that sets one track apart.
struct Mood {
  const char* name;
  double bpm;
  int tonic;  // MIDI note of the key, 55..66
  Mode mode;
  int introBars;
  int theme[8], second[8], bridge[8];  // chord (scale degree) of each bar
  int turnaround;                      // chord of the bar that leads back to the theme
  Groove groove;
  BassLine bass;
  int density;  // of the melodies: 0 long notes, 1 mixed, 2 running
  Patch lead, counter, pad, bassPatch, arp;
  int arpRate;  // sixteenths per arpeggio note, 0 = none
  bool stabs;
  bool sevenths;  // pads and stabs add the chord's seventh
  int lift;       // semitones the second theme's repeat is raised by
  float drumTone;
};

// The instruments.
Patch SuperSaw(float cutoff, float vibrato) {
  Patch p;
  p.wave = Wave::kSaw;
  p.detune = 11;
  p.attack = 0.01f, p.decay = 0.4f, p.sustain = 0.75f, p.release = 0.12f;
  p.cutoff = cutoff, p.envCutoff = 3000, p.filterDecay = 0.35f, p.resonance = 0.25f;
  p.vibrato = vibrato;
  p.gain = 0.2f, p.reverb = 0.35f;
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
  p.gain = 0.16f, p.reverb = 0.3f;
  return p;
}
Patch Flute() {
  Patch p;
  p.wave = Wave::kTriangle;
  p.attack = 0.04f, p.decay = 0.5f, p.sustain = 0.85f, p.release = 0.15f;
  p.cutoff = 5000, p.resonance = 0.05f;
  p.vibrato = 0.3f, p.vibratoDelay = 0.15f;
  p.gain = 0.34f, p.reverb = 0.45f;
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
  p.gain = 0.15f, p.reverb = 0.35f;
  return p;
}
Patch StringPad(float cutoff) {
  Patch p;
  p.wave = Wave::kSaw;
  p.detune = 14;
  p.attack = 0.12f, p.decay = 1.0f, p.sustain = 0.85f, p.release = 0.3f;
  p.cutoff = cutoff, p.envCutoff = 300, p.filterDecay = 0.8f, p.resonance = 0.1f;
  p.gain = 0.075f, p.reverb = 0.6f;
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
Patch Stab() {
  Patch p;
  p.wave = Wave::kSaw;
  p.detune = 9;
  p.attack = 0.002f, p.decay = 0.16f, p.sustain = 0.0f, p.release = 0.07f;
  p.cutoff = 700, p.envCutoff = 3500, p.filterDecay = 0.1f, p.resonance = 0.3f;
  p.gain = 0.08f, p.reverb = 0.45f;
  return p;
}

const Mood& MoodOf(int track) {
  static const Mood kMoods[kMoodCount] = {
      // Title and results: F lydian, unhurried and hopeful; bells over a warm pad.
      {"Hangar at Dawn",
       100,
       65,
       Mode::kLydian,
       4,
       {0, 1, 5, 4, 0, 1, 2, 4},
       {5, 2, 1, 0, 5, 2, 3, 4},
       {2, 5, 1, 4, 2, 5, 3, 3},
       4,
       Groove::kLight,
       BassLine::kLong,
       0,
       Flute(),
       Bell(),
       WarmPad(),
       RoundBass(),
       Pluck(0.3f),
       2,
       false,
       true,
       0,
       0.1f},
      // Stage 1: E minor at night speed; a wide saw lead over sixteenth plucks.
      {"Night Flight",
       148,
       64,
       Mode::kAeolian,
       4,
       {0, 5, 2, 6, 0, 5, 3, 4},
       {3, 4, 0, 5, 3, 4, 6, 6},
       {5, 6, 0, 0, 5, 6, 4, 4},
       6,
       Groove::kDrive,
       BassLine::kEighths,
       1,
       SuperSaw(1800, 0.2f),
       Bell(),
       StringPad(1400),
       SawBass(320),
       Pluck(0.6f),
       1,
       false,
       false,
       2,
       0.6f},
      // Stage 1 boss: A harmonic minor, urgent; twin square leads and off-beat snares.
      {"Steel Guardian",
       172,
       57,
       Mode::kHarmonicMinor,
       2,
       {0, 0, 5, 4, 0, 0, 3, 4},
       {3, 4, 0, 5, 3, 6, 4, 4},
       {5, 3, 5, 4, 5, 3, 1, 4},
       4,
       Groove::kDouble,
       BassLine::kGallop,
       2,
       SquareLead(0.5f, 0.25f),
       SquareLead(0.25f, 0.2f),
       StringPad(1200),
       SquareBass(),
       Pluck(0.8f),
       0,
       true,
       false,
       0,
       0.9f},
      // Stage 2: D dorian over a canyon; a breakbeat, syncopated bass, flute answering.
      {"Canyon Run",
       132,
       62,
       Mode::kDorian,
       4,
       {0, 3, 0, 3, 6, 2, 3, 4},
       {2, 6, 3, 0, 2, 6, 3, 3},
       {6, 3, 0, 0, 6, 3, 4, 4},
       6,
       Groove::kBreak,
       BassLine::kSyncopated,
       1,
       SuperSaw(2200, 0.3f),
       Flute(),
       StringPad(1600),
       SawBass(420),
       Pluck(0.5f),
       2,
       false,
       true,
       3,
       0.5f},
      // Stage 2 boss: F phrygian, a machine that will not stop; four to the floor and stabs.
      {"Iron Engine",
       160,
       53 + 12,
       Mode::kPhrygian,
       2,
       {0, 1, 0, 1, 0, 1, 5, 1},
       {3, 1, 0, 0, 3, 1, 6, 1},
       {5, 6, 0, 0, 5, 6, 1, 1},
       1,
       Groove::kFour,
       BassLine::kOctaves,
       1,
       SquareLead(0.3f, 0.15f),
       SuperSaw(1500, 0.1f),
       ChoirPad(),
       SawBass(280),
       Pluck(0.9f),
       1,
       true,
       false,
       0,
       1.0f},
      // Stage 3: B-flat mixolydian above the clouds; airy bells, eighth plucks, a light groove.
      {"Above the Clouds",
       138,
       58,
       Mode::kMixolydian,
       4,
       {0, 6, 3, 0, 0, 6, 3, 3},
       {5, 3, 0, 4, 5, 3, 6, 6},
       {1, 4, 5, 3, 1, 4, 6, 6},
       6,
       Groove::kDrive,
       BassLine::kSyncopated,
       1,
       Flute(),
       Bell(),
       WarmPad(),
       RoundBass(),
       Pluck(0.4f),
       2,
       false,
       true,
       2,
       0.3f},
      // Stage 3 boss: C-sharp phrygian dominant, fierce and strange; augmented shadows.
      {"Sky Fortress",
       176,
       61,
       Mode::kPhrygianDominant,
       2,
       {0, 1, 0, 1, 3, 1, 0, 1},
       {3, 3, 1, 0, 6, 6, 1, 1},
       {3, 1, 6, 0, 3, 1, 5, 1},
       1,
       Groove::kDouble,
       BassLine::kGallop,
       2,
       SuperSaw(2000, 0.3f),
       SquareLead(0.5f, 0.3f),
       ChoirPad(),
       SawBass(350),
       Pluck(1.0f),
       1,
       true,
       false,
       0,
       1.0f},
      // Stage 4: G minor into the core; driving sixteenths and a determined saw.
      {"Into the Core",
       156,
       55 + 12,
       Mode::kAeolian,
       4,
       {0, 6, 5, 6, 0, 6, 5, 4},
       {5, 3, 0, 4, 5, 3, 6, 6},
       {3, 5, 3, 5, 3, 5, 6, 6},
       6,
       Groove::kDrive,
       BassLine::kOctaves,
       2,
       SuperSaw(1900, 0.2f),
       SquareLead(0.5f, 0.2f),
       StringPad(1300),
       SawBass(300),
       Pluck(0.7f),
       1,
       true,
       false,
       2,
       0.7f},
      // Stage 4, second half: B dorian in the last corridor; broken beat, climbing tension.
      {"Last Corridor",
       164,
       59,
       Mode::kDorian,
       2,
       {0, 6, 3, 0, 0, 6, 2, 3},
       {2, 3, 0, 6, 2, 3, 4, 4},
       {3, 4, 5, 5, 3, 4, 6, 6},
       6,
       Groove::kBreak,
       BassLine::kSyncopated,
       2,
       SquareLead(0.5f, 0.25f),
       Bell(),
       StringPad(1500),
       SquareBass(),
       Pluck(0.8f),
       1,
       true,
       true,
       2,
       0.8f},
      // The last boss: C harmonic minor, epic; choir, gallop and twin saw leads.
      {"VEXEL ORVANE",
       184,
       60,
       Mode::kHarmonicMinor,
       2,
       {0, 5, 3, 4, 0, 5, 6, 4},
       {5, 3, 0, 4, 5, 3, 4, 4},
       {3, 0, 5, 4, 3, 0, 1, 4},
       4,
       Groove::kGallop,
       BassLine::kGallop,
       2,
       SuperSaw(2400, 0.25f),
       SuperSaw(1600, 0.2f),
       ChoirPad(),
       SawBass(320),
       Pluck(1.0f),
       1,
       true,
       false,
       0,
       1.0f},
  };
  return kMoods[track % kMoodCount];
}

// ---- Melody ----------------------------------------------------------------------------------

// A note of a two-bar motif: sixteenth from the motif's start, length, degree from the chord's
// root (so the motif follows the chords and its strong notes stay chord tones).
struct MotifNote {
  int step, steps, degree;
};
using Motif = std::vector<MotifNote>;

struct Cell {
  int beats;
  int notes;
  int at[4], len[4];
};

const Cell& PickCell(Prng& prng, int density, int beat) {
  static const Cell kCells[] = {
      {1, 1, {0}, {4}},                    // quarter
      {2, 1, {0}, {8}},                    // half
      {1, 2, {0, 2}, {2, 2}},              // two eighths
      {1, 2, {0, 3}, {3, 1}},              // dotted eighth and sixteenth
      {1, 3, {0, 1, 2}, {1, 1, 2}},        // two sixteenths and an eighth
      {1, 3, {0, 2, 3}, {2, 1, 1}},        // an eighth and two sixteenths
      {1, 4, {0, 1, 2, 3}, {1, 1, 1, 1}},  // four sixteenths
      {1, 1, {2}, {2}},                    // a rest, then an eighth off the beat
      {2, 2, {0, 6}, {6, 2}},              // dotted quarter and eighth
  };
  static const int kWeights[3][9] = {
      {4, 4, 2, 0, 0, 0, 0, 1, 3},
      {3, 1, 4, 2, 1, 1, 0, 1, 2},
      {1, 0, 3, 1, 3, 3, 3, 1, 1},
  };
  const bool twoFit = beat % 2 == 0;
  int total = 0;
  for (int c = 0; c < 9; ++c)
    if (kCells[c].beats == 1 || twoFit) total += kWeights[density][c];
  int pick = prng.Below(total);
  for (int c = 0; c < 9; ++c) {
    if (kCells[c].beats == 2 && !twoFit) continue;
    pick -= kWeights[density][c];
    if (pick < 0) return kCells[c];
  }
  return kCells[0];
}

bool IsChordTone(int degree) {
  const int d = ((degree % 7) + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

int NearestChordTone(int degree) {
  for (int distance = 0;; ++distance) {
    if (IsChordTone(degree - distance)) return degree - distance;
    if (IsChordTone(degree + distance)) return degree + distance;
  }
}

// The next melody degree: mostly steps, some thirds, a few repeats and leaps to chord tones,
// turning back at the edges of the range.
int NextDegree(Prng& prng, int previous, bool strongBeat) {
  const double r = prng.Unit();
  int step = r < 0.5 ? 1 : r < 0.75 ? 2 : r < 0.85 ? 0 : 4;
  const bool up = prng.Below(2) == 0;
  int next = up ? previous + step : previous - step;
  if (next > 9) next = previous - step;
  if (next < -3) next = previous + step;
  if (strongBeat && prng.Unit() < 0.8) next = NearestChordTone(next);
  return next;
}

Motif MakeMotif(Prng& prng, int density) {
  Motif motif;
  int degree = 2 * prng.Below(3);
  int beat = 0;
  while (beat < 8) {
    // The motif comes to rest on a long chord tone.
    if (beat == 6 && prng.Unit() < 0.6) {
      degree = NearestChordTone(NextDegree(prng, degree, true));
      motif.push_back({beat * 4, 8, degree});
      break;
    }
    const Cell& cell = PickCell(prng, density, beat);
    for (int n = 0; n < cell.notes; ++n) {
      const int step = beat * 4 + cell.at[n];
      if (!motif.empty()) degree = NextDegree(prng, degree, step % 8 == 0);
      motif.push_back({step, cell.len[n], degree});
    }
    beat += cell.beats;
  }
  return motif;
}

// The same rhythm and opening with a new second bar: the answer to the motif.
Motif Answer(const Motif& motif, Prng& prng) {
  Motif answer = motif;
  int degree = 0;
  for (MotifNote& note : answer) {
    if (note.step >= 16) note.degree = NextDegree(prng, degree, note.step % 8 == 0);
    degree = note.degree;
  }
  answer.back().degree = NearestChordTone(answer.back().degree + 1);
  return answer;
}

// ---- Writing the score -----------------------------------------------------------------------

enum class Part { kTheme, kThemeAgain, kSecond, kSecondLifted, kBridge, kFinale };

const char* PartName(Part part) {
  switch (part) {
    case Part::kTheme:
      return "theme";
    case Part::kThemeAgain:
      return "theme variation";
    case Part::kSecond:
      return "second theme";
    case Part::kSecondLifted:
      return "second theme variation";
    case Part::kBridge:
      return "bridge";
    case Part::kFinale:
      return "finale";
  }
  return "";
}

// The body's sections for a count of eight-bar sections.
std::vector<Part> Layout(int count) {
  using enum Part;
  if (count <= 4) return {kTheme, kSecond, kBridge, kFinale};
  if (count == 5) return {kTheme, kThemeAgain, kSecond, kBridge, kFinale};
  std::vector<Part> parts = {kTheme, kThemeAgain, kSecond, kSecondLifted, kBridge};
  const Part fill[] = {kTheme, kSecondLifted, kSecond, kThemeAgain};
  for (int k = 0; static_cast<int>(parts.size()) < count - 1; ++k) parts.push_back(fill[k % 4]);
  parts.push_back(kFinale);
  return parts;
}

// Patch slots in Score::patches.
enum Slot { kLead, kCounter, kPad, kBass, kArp, kStab, kSlotCount };

struct Drums {
  const char* kick;
  const char* snare;
  const char* hat;
  const char* open;
  Drum snareDrum;
};

Drums GrooveOf(Groove groove) {
  switch (groove) {
    case Groove::kLight:
      return {"x.......x.....x.", "....x.......x...", "x.x.x.x.x.x.x.x.", "", Drum::kSnare};
    case Groove::kDrive:
      return {"x.......x.x.....", "....x.......x...", "xxxxxxxxxxxxxxxx", "..............x.",
              Drum::kSnare};
    case Groove::kBreak:
      return {"x.....x...x.....", "....x..g.g..x..g", "x.x.x.x.x.x.x.x.", "......x.........",
              Drum::kSnare};
    case Groove::kFour:
      return {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x.",
              Drum::kClap};
    case Groove::kDouble:
      return {"x...x...x...x...", "..x...x...x...x.", "xxxxxxxxxxxxxxxx", "", Drum::kSnare};
    case Groove::kGallop:
      return {"x.xxx.xxx.xxx.xx", "....x.......x...", "x.x.x.x.x.x.x.x.", "", Drum::kSnare};
  }
  return {"", "", "", "", Drum::kSnare};
}

enum class DrumPart { kNone, kSparse, kHalf, kFull, kBuild };

class Writer {
 public:
  Writer(const Mood& mood, Score& score) : mood_(mood), score_(score) {}

  // The bar that leads back to the theme: the same at the intro's end and at the body's end, so
  // the loop point joins the same sound on the first play and on every repeat.
  void Turnaround(int bar) {
    Pad(bar, mood_.turnaround, 0);
    Bass(bar, mood_.turnaround, mood_.bass, 0);
    GrooveBar(bar, GrooveOf(mood_.groove), 12);
    Hit(bar, 12, mood_.groove == Groove::kLight ? Drum::kTomHigh : Drum::kSnare, 0.7f, 0);
    Hit(bar, 13, Drum::kTomHigh, 0.75f, -0.3f);
    Hit(bar, 14, Drum::kTomLow, 0.85f, 0.3f);
    Hit(bar, 15, Drum::kTomLow, 0.95f, 0.3f);
    // A pickup climbing into the theme's first note.
    const int pickup[3] = {0, 2, 4};
    for (int k = 0; k < 3; ++k)
      Note(bar, 10 + 2 * k, 1.8, kLead, Melody(mood_.turnaround, pickup[k], 0, 0), 0.8f, 0.1f);
  }

  void Intro() {
    const int n = mood_.introBars;
    for (int i = 0; i < n - 1; ++i) {
      const int bar = i - n;
      const int chord = mood_.theme[i % 8];
      Pad(bar, chord, 0);
      if (mood_.arpRate > 0) Arpeggio(bar, chord, 0, i);
      if (i > 0 || n == 2) Bass(bar, chord, BassLine::kLong, 0);
      if (mood_.groove != Groove::kLight)
        DrumBar(bar, i + 1 >= n / 2 ? DrumPart::kHalf : DrumPart::kSparse, false);
    }
    Turnaround(-1);
  }

  void Section(int first, Part part, const Motif& theme, const Motif& themeAnswer,
               const Motif& second, const Motif& secondAnswer, const Motif& slow, bool last) {
    const bool isSecond = part == Part::kSecond || part == Part::kSecondLifted;
    const int* chords = part == Part::kBridge ? mood_.bridge
                        : isSecond            ? mood_.second
                                              : mood_.theme;
    const int transpose = part == Part::kSecondLifted ? mood_.lift : 0;
    const bool full =
        part == Part::kThemeAgain || part == Part::kSecondLifted || part == Part::kFinale;
    for (int b = 0; b < kBarsPerSection; ++b) {
      const int bar = first + b;
      if (last && b == kBarsPerSection - 1) {
        Turnaround(bar);
        break;
      }
      const int chord = chords[b];
      const bool closing = b == kBarsPerSection - 1;
      Pad(bar, chord, transpose);
      if (part == Part::kBridge) {
        Bass(bar, chord, BassLine::kLong, transpose);
        if (b >= 4 && mood_.arpRate > 0) Arpeggio(bar, chord, transpose, b);
        DrumBar(bar,
                b < 4   ? DrumPart::kSparse
                : b < 7 ? DrumPart::kHalf
                        : DrumPart::kBuild,
                b == 0);
        Phrase(bar, b, slow, slow, chord, kCounter, transpose, 0, 0.9f);
        continue;
      }
      Bass(bar, chord, mood_.bass, transpose);
      if (mood_.arpRate > 0 && part != Part::kSecond) Arpeggio(bar, chord, transpose, b);
      if (mood_.stabs && full) Stabs(bar, chord, transpose);
      DrumBar(bar, DrumPart::kFull, b == 0);
      if (closing) Fill(bar);
      const Motif& motif = isSecond ? second : theme;
      const Motif& answer = isSecond ? secondAnswer : themeAnswer;
      const int leadSlot = part == Part::kSecond ? kCounter : kLead;
      const int octave = part == Part::kFinale ? 12 : 0;
      Phrase(bar, b, motif, answer, chord, leadSlot, transpose, octave, 1.0f);
      if (full) Phrase(bar, b, motif, answer, chord, kCounter, transpose, octave, 0.55f, -2);
    }
  }

 private:
  // The chord's root as a degree near the key's tonic, so melodies over it stay in range.
  static int NearRoot(int chord) {
    const int c = ((chord % 7) + 7) % 7;
    return c > 3 ? c - 7 : c;
  }
  double Melody(int chord, int degree, int transpose, int octave) const {
    return mood_.tonic + 12 + transpose + octave + ScaleStep(mood_.mode, NearRoot(chord) + degree);
  }
  // A pitch of the chord placed in the octave starting at low.
  double InOctave(int chord, int degree, int transpose, int low) const {
    const int pitch = mood_.tonic + transpose + ScaleStep(mood_.mode, chord + degree);
    return low + (((pitch - low) % 12) + 12) % 12;
  }

  void Note(int bar, double step, double steps, int slot, double midi, float velocity, float pan) {
    score_.notes.push_back({bar, step, steps, slot, midi, velocity, pan});
  }
  void Hit(int bar, double step, Drum drum, float velocity, float pan) {
    const float reverb = drum == Drum::kSnare || drum == Drum::kClap || drum == Drum::kTomHigh ||
                                 drum == Drum::kTomLow
                             ? 0.25f
                         : drum == Drum::kKick ? 0.0f
                                               : 0.08f;
    score_.hits.push_back({bar, step, drum, velocity, pan, reverb});
  }

  void Pad(int bar, int chord, int transpose) {
    const int tones = mood_.sevenths ? 4 : 3;
    for (int k = 0; k < tones; ++k)
      Note(bar, 0, 15.5, kPad, InOctave(chord, 2 * k, transpose, 53), 1.0f,
           0.5f * (k - 1.5f) / 1.5f);
  }

  void Bass(int bar, int chord, BassLine line, int transpose) {
    const double root = InOctave(chord, 0, transpose, 36);
    const double fifth = root + ScaleStep(mood_.mode, chord + 4) - ScaleStep(mood_.mode, chord);
    auto put = [&](int step, int steps, double midi, float velocity) {
      Note(bar, step, steps * 0.85, kBass, midi, velocity, 0);
    };
    switch (line) {
      case BassLine::kLong:
        put(0, 10, root, 1.0f);
        put(10, 6, fifth, 0.8f);
        break;
      case BassLine::kEighths:
        for (int i = 0; i < 8; ++i) put(2 * i, 2, i == 7 ? root + 12 : root, i % 2 ? 0.8f : 1.0f);
        break;
      case BassLine::kOctaves:
        for (int i = 0; i < 8; ++i) put(2 * i, 2, i % 2 ? root + 12 : root, i % 2 ? 0.8f : 1.0f);
        break;
      case BassLine::kSyncopated: {
        const int at[6] = {0, 3, 6, 8, 10, 13};
        const int len[6] = {3, 3, 2, 2, 3, 3};
        const double pitch[6] = {root, root, fifth, root, root + 12, fifth};
        for (int i = 0; i < 6; ++i) put(at[i], len[i], pitch[i], i % 3 ? 0.85f : 1.0f);
        break;
      }
      case BassLine::kGallop:
        for (int beat = 0; beat < 4; ++beat) {
          const double pitch = beat == 3 ? fifth : root;
          put(4 * beat, 2, pitch, 1.0f);
          put(4 * beat + 2, 1, pitch, 0.75f);
          put(4 * beat + 3, 1, pitch, 0.8f);
        }
        break;
    }
  }

  void Arpeggio(int bar, int chord, int transpose, int variant) {
    static const int kFigures[3][8] = {
        {0, 2, 4, 7, 4, 2, 4, 7}, {0, 4, 2, 7, 4, 9, 7, 4}, {7, 4, 2, 0, 2, 4, 7, 9}};
    const int* figure = kFigures[(variant / 2) % 3];
    const int rate = mood_.arpRate;
    for (int i = 0; i * rate < kStepsPerBar; ++i) {
      const double midi =
          mood_.tonic + transpose + ScaleStep(mood_.mode, NearRoot(chord) + figure[i % 8]);
      Note(bar, i * rate, rate * 0.6, kArp, midi, i % 2 ? 0.7f : 1.0f, i % 2 ? 0.35f : -0.35f);
    }
  }

  void Stabs(int bar, int chord, int transpose) {
    static const int kAt[5] = {0, 3, 6, 10, 13};
    const int tones = mood_.sevenths ? 4 : 3;
    for (int s : kAt)
      for (int k = 0; k < tones; ++k)
        Note(bar, s, 1.5, kStab, InOctave(chord, 2 * k, transpose, 60), 1.0f, 0.3f * (k - 1));
  }

  void GrooveBar(int bar, const Drums& d, int until) {
    auto pattern = [&](const char* p, Drum drum, float velocity, float pan) {
      for (int s = 0; p[s] != 0 && s < until; ++s) {
        if (p[s] == 'x') Hit(bar, s, drum, velocity * (s % 4 == 0 ? 1.0f : 0.85f), pan);
        if (p[s] == 'g') Hit(bar, s, drum, velocity * 0.35f, pan);
      }
    };
    pattern(d.kick, Drum::kKick, 0.9f, 0);
    pattern(d.snare, d.snareDrum, mood_.groove == Groove::kLight ? 0.45f : 0.75f, 0.05f);
    pattern(d.hat, Drum::kHat, mood_.groove == Groove::kLight ? 0.22f : 0.3f, -0.35f);
    pattern(d.open, Drum::kOpenHat, 0.25f, -0.35f);
  }

  void DrumBar(int bar, DrumPart part, bool crash) {
    if (crash) Hit(bar, 0, Drum::kCrash, 0.55f, 0.3f);
    switch (part) {
      case DrumPart::kNone:
        break;
      case DrumPart::kSparse:
        GrooveBar(bar, {"x.......x.......", "", "..x...x...x...x.", "", Drum::kSnare}, 16);
        break;
      case DrumPart::kHalf:
        GrooveBar(bar,
                  {"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "", Drum::kSnare},
                  16);
        break;
      case DrumPart::kFull:
        GrooveBar(bar, GrooveOf(mood_.groove), 16);
        break;
      case DrumPart::kBuild:
        for (int s = 0; s < 16; ++s) {
          if (s % 4 == 0) Hit(bar, s, Drum::kKick, 0.85f, 0);
          Hit(bar, s, Drum::kSnare, 0.25f + 0.6f * s / 15.0f, 0.05f);
        }
        break;
    }
  }

  // Beat four of a section's last bar: the groove gives way to a snare run.
  void Fill(int bar) {
    auto& hits = score_.hits;
    std::erase_if(hits, [&](const HitEvent& h) {
      return h.bar == bar && h.step >= 12 && h.drum != Drum::kKick;
    });
    for (int s = 12; s < 16; ++s) Hit(bar, s, Drum::kSnare, 0.5f + 0.12f * (s - 12), 0.05f);
  }

  // Bar b of an eight-bar phrase: motif, answer, motif, then a close on the chord's root.
  void Phrase(int bar, int b, const Motif& motif, const Motif& answer, int chord, int slot,
              int transpose, int octave, float velocity, int harmony = 0) {
    const Motif& source = b / 2 == 1 ? answer : motif;
    const int half = b % 2;
    if (b == 7) {
      Note(bar, 0, 11, slot, Melody(chord, NearestChordTone(harmony), transpose, octave), velocity,
           harmony ? -0.3f : 0.1f);
      return;
    }
    for (const MotifNote& n : source) {
      if (n.step / 16 != half) continue;
      if (b == 6 && n.step % 16 >= 8) continue;  // the close begins
      const double step = n.step % 16;
      const double midi = Melody(chord, n.degree + harmony, transpose, octave);
      const float accent = n.step % 4 == 0 ? 1.0f : 0.85f;
      Note(bar, step, n.steps * 0.92, slot, midi, velocity * accent, harmony ? -0.3f : 0.1f);
      // An echo a dotted eighth later, when it still falls inside the bar.
      if (step + 3 < kStepsPerBar && harmony == 0)
        Note(bar, step + 3, std::min<double>(n.steps * 0.8, kStepsPerBar - step - 3), slot, midi,
             velocity * accent * 0.3f, -0.5f);
    }
  }

  const Mood& mood_;
  Score& score_;
};

}  // namespace

Score Compose(int track) {
  if (track < 0) throw std::invalid_argument("negative music track");
  const Mood& mood = MoodOf(track);
  Score score;
  score.name = mood.name;
  score.bpm = mood.bpm;
  score.introBars = mood.introBars;
  score.seed = 0x6D75736963ull * 131 + static_cast<std::uint64_t>(track % kMoodCount);
  score.drumTone = mood.drumTone;
  score.patches.resize(kSlotCount);
  score.patches[kLead] = mood.lead;
  score.patches[kCounter] = mood.counter;
  score.patches[kPad] = mood.pad;
  score.patches[kBass] = mood.bassPatch;
  score.patches[kArp] = mood.arp;
  score.patches[kStab] = Stab();

  const double sectionSeconds = score.BarSeconds() * kBarsPerSection;
  const int sectionCount = static_cast<int>(std::ceil(kMinBodySeconds / sectionSeconds));
  const std::vector<Part> parts = Layout(sectionCount);
  score.bodyBars = static_cast<int>(parts.size()) * kBarsPerSection;

  Prng prng(score.seed);
  const Motif theme = MakeMotif(prng, mood.density);
  const Motif themeAnswer = Answer(theme, prng);
  const Motif second = MakeMotif(prng, std::min(mood.density + 1, 2));
  const Motif secondAnswer = Answer(second, prng);
  const Motif slow = MakeMotif(prng, 0);

  Writer writer(mood, score);
  writer.Intro();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    writer.Section(static_cast<int>(k) * kBarsPerSection, parts[k], theme, themeAnswer, second,
                   secondAnswer, slow, k + 1 == parts.size());
    score.sections.push_back(PartName(parts[k]));
  }
  return score;
}

}  // namespace mkdata::music
