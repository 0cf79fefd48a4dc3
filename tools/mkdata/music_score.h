#pragma once
// The music's composer: each track's mood (tempo, key, mode, instruments, groove) and the notes
// it writes from it, section by section: an intro, then a body of eight-bar sections (theme,
// its variation, a second theme, a bridge, a finale) that ends on a turnaround bar leading back
// to the theme.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/music_synth.h"

namespace mkdata::music {

inline constexpr int kStepsPerBar = 16;
inline constexpr int kBarsPerSection = 8;
// A body lasts at least this long before it repeats.
inline constexpr double kMinBodySeconds = 90.0;

// Bars count from the body's start: the intro's bars are negative.
struct NoteEvent {
  int bar;
  double step, steps;  // sixteenths in the bar, length in sixteenths before the release
  int patch;           // index into Score::patches
  double midi;
  float velocity, pan;
};

struct HitEvent {
  int bar;
  double step;
  Drum drum;
  float velocity, pan, reverb;
};

struct Score {
  std::string name;
  double bpm = 120;
  int introBars = 0, bodyBars = 0;
  std::uint64_t seed = 0;
  float drumTone = 0.5f;
  std::vector<Patch> patches;
  std::vector<NoteEvent> notes;
  std::vector<HitEvent> hits;
  std::vector<std::string> sections;  // the body's sections in order, one per eight bars

  double StepSeconds() const { return 60.0 / bpm / 4.0; }
  double BarSeconds() const { return StepSeconds() * kStepsPerBar; }
};

// The whole score of a track (any index: tracks past the moods reuse them in turn).
Score Compose(int track);

}  // namespace mkdata::music
