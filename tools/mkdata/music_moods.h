#pragma once
// What sets each music track apart: its tempo, key and mode, its chords, its instruments and its
// groove.
#include "tools/mkdata/music_synth.h"

namespace mkdata::music {

// The number of different tracks.
inline constexpr int kMoodCount = 10;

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

// Semitones of a scale degree (0-based, any octave) above the tonic.
int ScaleStep(Mode mode, int degree);

enum class Groove { kLight, kDrive, kBreak, kFour, kDouble, kGallop };
enum class BassLine { kLong, kEighths, kOctaves, kSyncopated, kGallop };

// Everything that sets one track apart.
struct Mood {
  const char* name;
  double bpm;
  int tonic;  // MIDI note of the key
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

// The mood of a track (any index; tracks past the table reuse it in turn).
const Mood& MoodOf(int track);
// The short chord hits some tracks punctuate with.
Patch Stab();

}  // namespace mkdata::music
