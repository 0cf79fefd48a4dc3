/*
 * Turns a track's mood into a Score. Compose sizes the body to at least kMinBodySeconds of
 * eight-bar sections, seeds one Prng from the track to draw every motif, and hands them to a
 * Writer that appends note and drum events bar by bar. Writer::Intro fills the negative bars and
 * ends on a turnaround at bar -1. Section is then called once per body section in order, and the
 * last section swaps its final bar for the same turnaround, so both joins into bar 0 sound alike.
 * Writer carries each voice's last melody pitch from bar to bar, so a phrase's closing note
 * depends on the bars written before it.
 */
#include "tools/mkdata/music_score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/mkdata/music_melody.h"
#include "tools/mkdata/music_moods.h"
#include "tools/mkdata/prng.h"

namespace mkdata::music {
namespace {

// ---- Writing the score -----------------------------------------------------------------------

enum class Part { kTheme, kThemeAgain, kSecond, kSecondLifted, kBridge, kFinale };

// These strings are what Compose stores in Score::sections.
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
  // Reached only for a value outside the enum.
  return "";
}

// The body's sections for a count of eight-bar sections.
std::vector<Part> Layout(int count) {
  using enum Part;
  // Any count up to four still gets the four-part layout, so a short request yields four sections.
  // Example for count 7: the five fixed parts get one fill (kTheme), giving six, and the finale
  // makes seven.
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

// Each pattern is one bar with one character per sixteenth: 'x' is a hit and 'g' a ghost hit that
// GrooveBar plays at 0.35 of the velocity. An empty string plays nothing, and snareDrum picks the
// sound for the snare line.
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
  // Reached only for a value outside the enum; the empty patterns leave the bar without drums.
  return {"", "", "", "", Drum::kSnare};
}

// kSparse and kHalf play fixed patterns whatever the groove, kFull plays the mood's groove, and
// kBuild is a rising snare roll.
enum class DrumPart { kNone, kSparse, kHalf, kFull, kBuild };

// Holds references to the mood and the score, which must outlive it; every method appends to
// score_.notes or score_.hits.
class Writer {
 public:
  Writer(const Mood& mood, Score& score) : mood_(mood), score_(score) {}

  // The bar that leads back to the theme: the same at the intro's end and at the body's end, so
  // the loop point joins the same sound on the first play and on every repeat.
  void Turnaround(int bar) {
    Pad(bar, mood_.turnaround, 0);
    Bass(bar, mood_.turnaround, mood_.bass, 0);
    // The groove stops at step 12 so the snare and toms own beat four, rising in velocity and
    // panned from centre to right.
    GrooveBar(bar, GrooveOf(mood_.groove), 12);
    Hit(bar, 12, mood_.groove == Groove::kLight ? Drum::kTomHigh : Drum::kSnare, 0.7f, 0);
    Hit(bar, 13, Drum::kTomHigh, 0.75f, -0.3f);
    Hit(bar, 14, Drum::kTomLow, 0.85f, 0.3f);
    Hit(bar, 15, Drum::kTomLow, 0.95f, 0.3f);
    // A pickup climbing into the theme's first note.
    const int pickup[3] = {0, 2, 4};
    // Lead notes at steps 10, 12 and 14 on the turnaround chord's root, third and fifth, so the
    // line climbs into bar 0.
    for (int k = 0; k < 3; ++k)
      Note(bar, 10 + 2 * k, 1.8, kLead, Melody(mood_.turnaround, pickup[k], 0, 0), 0.8f, 0.1f);
  }

  // With n intro bars, bars -n to -2 take their chords from theme[0] onward, and bar -1 is the
  // turnaround. Example for n = 4: bars -4, -3 and -2 are written, bass joins from bar -3, and the
  // drums are sparse in bar -4 and half from bar -3, because n / 2 = 2. A light groove gets no
  // intro drums.
  void Intro() {
    const int n = mood_.introBars;
    for (int i = 0; i < n - 1; ++i) {
      const int bar = i - n;
      const int chord = mood_.theme[i % 8];
      Pad(bar, chord, 0);
      if (mood_.arpRate > 0) Arpeggio(bar, chord, 0, i);
      // The first bar has no bass, except in a two-bar intro, whose single written bar would
      // otherwise have none.
      if (i > 0 || n == 2) Bass(bar, chord, BassLine::kLong, 0);
      if (mood_.groove != Groove::kLight)
        DrumBar(bar, i + 1 >= n / 2 ? DrumPart::kHalf : DrumPart::kSparse, false);
    }
    Turnaround(-1);
  }

  void Section(int first, Part part, const Motif& theme, const Motif& themeAnswer,
               const Motif& second, const Motif& secondAnswer, const Motif& slow, bool last) {
    const bool isSecond = part == Part::kSecond || part == Part::kSecondLifted;
    // The chord table comes from the part, and only the lifted second theme is transposed. The
    // "full" parts add stabs and a second melody voice.
    const int* chords = part == Part::kBridge ? mood_.bridge
                        : isSecond            ? mood_.second
                                              : mood_.theme;
    const int transpose = part == Part::kSecondLifted ? mood_.lift : 0;
    const bool full =
        part == Part::kThemeAgain || part == Part::kSecondLifted || part == Part::kFinale;
    for (int b = 0; b < kBarsPerSection; ++b) {
      const int bar = first + b;
      // The body's last bar becomes the turnaround instead of the section's own bar 7. This is why
      // the last section gets no fill.
      if (last && b == kBarsPerSection - 1) {
        Turnaround(bar);
        break;
      }
      const int chord = chords[b];
      const bool closing = b == kBarsPerSection - 1;
      Pad(bar, chord, transpose);
      // The bridge thins out: long bass, an arpeggio only from bar 4, drums going sparse, then
      // half, then a build, and the slow motif on the counter patch.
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
      // The plain second theme drops the arpeggio, while its lifted repeat keeps it.
      if (mood_.arpRate > 0 && part != Part::kSecond) Arpeggio(bar, chord, transpose, b);
      if (mood_.stabs && full) Stabs(bar, chord, transpose);
      DrumBar(bar, DrumPart::kFull, b == 0);
      // Must follow DrumBar, because Fill deletes the groove hits that DrumBar just wrote on beat
      // four.
      if (closing) Fill(bar);
      const Motif& motif = isSecond ? second : theme;
      const Motif& answer = isSecond ? secondAnswer : themeAnswer;
      // The plain second theme is voiced by the counter patch, and every other part by the lead.
      const int leadSlot = part == Part::kSecond ? kCounter : kLead;
      Phrase(bar, b, motif, answer, chord, leadSlot, transpose, 0, 1.0f);
      // A second voice: a third below, and at the finale the lead an octave up.
      if (part == Part::kFinale)
        Phrase(bar, b, motif, answer, chord, kCounter, transpose, 12, 0.45f, 0, true);
      else if (full)
        Phrase(bar, b, motif, answer, chord, kCounter, transpose, 0, 0.55f, -2, true);
    }
  }

 private:
  // The chord's root as a degree near the key's tonic, so melodies over it stay in range.
  static int NearRoot(int chord) {
    // Maps chords 0 to 6 onto -3 to 3. For example, chord 5 becomes -2, so a melody over it starts
    // two degrees below the tonic rather than five above.
    const int c = ((chord % 7) + 7) % 7;
    return c > 3 ? c - 7 : c;
  }
  double Melody(int chord, int degree, int transpose, int octave) const {
    // The key's tonic between E4 and D#5: melodies of any key sit in the same bright register.
    const int base = 64 + (((mood_.tonic - 64) % 12) + 12) % 12;
    return base + transpose + octave + ScaleStep(mood_.mode, NearRoot(chord) + degree);
  }
  // A pitch of the chord placed in the octave starting at low.
  double InOctave(int chord, int degree, int transpose, int low) const {
    const int pitch = mood_.tonic + transpose + ScaleStep(mood_.mode, chord + degree);
    // Folds the pitch into low to low + 11. Example: with low 53 and pitch 64, (64 - 53) mod 12 =
    // 11, so the result stays 64.
    return low + (((pitch - low) % 12) + 12) % 12;
  }

  void Note(int bar, double step, double steps, int slot, double midi, float velocity, float pan) {
    score_.notes.push_back({bar, step, steps, slot, midi, velocity, pan});
  }
  void Hit(int bar, double step, Drum drum, float velocity, float pan) {
    // Snare, clap and toms get the most room and the kick stays dry. Hats and crash get a little.
    const float reverb = drum == Drum::kSnare || drum == Drum::kClap || drum == Drum::kTomHigh ||
                                 drum == Drum::kTomLow
                             ? 0.25f
                         : drum == Drum::kKick ? 0.0f
                                               : 0.08f;
    score_.hits.push_back({bar, step, drum, velocity, pan, reverb});
  }

  void Pad(int bar, int chord, int transpose) {
    // The tones are stacked in thirds (degrees 0, 2, 4, 6) and each is folded into 53 to 64 on its
    // own, so the voicing may come out inverted. Pan spreads from -0.5 for the first tone to +0.5
    // for a fourth.
    const int tones = mood_.sevenths ? 4 : 3;
    for (int k = 0; k < tones; ++k)
      Note(bar, 0, 15.5, kPad, InOctave(chord, 2 * k, transpose, 53), 1.0f,
           0.5f * (k - 1.5f) / 1.5f);
  }

  void Bass(int bar, int chord, BassLine line, int transpose) {
    // The root is folded into 36 to 47. The fifth is measured along the scale from the chord, so
    // it can sit above 47, and each note sounds for 85% of its slot.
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
        // Eight eighths on the root with the last one an octave up, and every off-beat softer.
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
    // The figure changes every two bars: variants 0 to 1 use figure 0, 2 to 3 use figure 1, 4 to 5
    // use figure 2, and 6 to 7 use figure 0 again. A rate of 1 gives sixteen notes, indexing the
    // eight-entry figure twice, while a rate of 2 gives eight.
    const int* figure = kFigures[(variant / 2) % 3];
    const int rate = mood_.arpRate;
    for (int i = 0; i * rate < kStepsPerBar; ++i) {
      const double midi =
          mood_.tonic + transpose + ScaleStep(mood_.mode, NearRoot(chord) + figure[i % 8]);
      Note(bar, i * rate, rate * 0.6, kArp, midi, i % 2 ? 0.7f : 1.0f, i % 2 ? 0.35f : -0.35f);
    }
  }

  void Stabs(int bar, int chord, int transpose) {
    // Five syncopated chord hits, folded into 60 to 71.
    static const int kAt[5] = {0, 3, 6, 10, 13};
    const int tones = mood_.sevenths ? 4 : 3;
    for (int s : kAt)
      for (int k = 0; k < tones; ++k)
        Note(bar, s, 1.5, kStab, InOctave(chord, 2 * k, transpose, 60), 1.0f, 0.3f * (k - 1));
  }

  void GrooveBar(int bar, const Drums& d, int until) {
    auto pattern = [&](const char* p, Drum drum, float velocity, float pan) {
      // Steps from `until` on are left out. Hits off the beat (s % 4 != 0) play at 0.85 of the
      // velocity.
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
        // A kick on each beat under sixteen snares rising from 0.25 to 0.85.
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
    // Clears every drum except the kick from steps 12 to 15 of this bar, then writes four snares
    // rising from 0.5 to 0.86.
    std::erase_if(hits, [&](const HitEvent& h) {
      return h.bar == bar && h.step >= 12 && h.drum != Drum::kKick;
    });
    for (int s = 12; s < 16; ++s) Hit(bar, s, Drum::kSnare, 0.5f + 0.12f * (s - 12), 0.05f);
  }

  // Bar b of an eight-bar phrase: motif, answer, motif, then a close on the chord's root.
  void Phrase(int bar, int b, const Motif& motif, const Motif& answer, int chord, int slot,
              int transpose, int octave, float velocity, int harmony = 0, bool second = false) {
    // The motif and answer span two bars each. Even bars play their first sixteen sixteenths and
    // odd bars the rest, so bars 0 to 7 run motif, answer, motif, then the first half of bar 6 and
    // a close in bar 7. Example: a note at step 20 sounds in an odd bar at step 4.
    const Motif& source = b / 2 == 1 ? answer : motif;
    const int half = b % 2;
    const float pan = second ? -0.3f : 0.1f;
    octave += RegisterShift(motif);
    // A reference, so the notes written here update what the close of bar 7 measures against.
    double& last = lastPitch_[second ? 1 : 0];
    if (b == 7) {
      // A single long note (11 sixteenths) chosen by Close from the voice's previous pitch.
      Note(bar, 0, 11, slot, Close(chord, harmony, transpose, octave, last), velocity, pan);
      return;
    }
    for (const MotifNote& n : source) {
      if (n.step / 16 != half) continue;
      if (b == 6 && n.step % 16 >= 8) continue;  // the close begins
      const double step = n.step % 16;
      const double midi = Melody(chord, n.degree + harmony, transpose, octave);
      const float accent = n.step % 4 == 0 ? 1.0f : 0.85f;
      Note(bar, step, n.steps * 0.92, slot, midi, velocity * accent, pan);
      last = midi;
      // An echo a dotted eighth later, when it still falls inside the bar.
      if (step + 3 < kStepsPerBar && !second)
        Note(bar, step + 3, std::min<double>(n.steps * 0.8, kStepsPerBar - step - 3), slot, midi,
             velocity * accent * 0.3f, -0.5f);
    }
  }

  // Octaves that bring a motif lying low or high back around the melody register.
  static int RegisterShift(const Motif& motif) {
    // Integer division rounds toward zero. Example: degrees -3, -2 and -1 have a mean of -2, so
    // the motif goes up an octave, while a mean of 7 takes it down one.
    int sum = 0;
    for (const MotifNote& n : motif) sum += n.degree;
    const int mean = motif.empty() ? 0 : sum / static_cast<int>(motif.size());
    return mean < -1 ? 12 : mean > 6 ? -12 : 0;
  }

  // A phrase closes on the chord's root or fifth near its last note, else its nearest chord tone.
  double Close(int chord, int harmony, int transpose, int octave, double last) const {
    // The first degree within 5 semitones of the last note wins, and the root is tried first.
    // Example: if the root lies 6 semitones away and the fifth 1 away, the fifth is chosen. When
    // none is that close, the nearest one tried is used.
    const int preferred[] = {0, 4, -3, 7, -7, 2, -5, 9};
    double nearest = Melody(chord, harmony, transpose, octave);
    for (int degree : preferred) {
      const double pitch = Melody(chord, degree + harmony, transpose, octave);
      if (std::fabs(pitch - last) <= 5) return pitch;
      if (std::fabs(pitch - last) < std::fabs(nearest - last)) nearest = pitch;
    }
    return nearest;
  }

  const Mood& mood_;
  Score& score_;
  double lastPitch_[2] = {0, 0};  // the last melody note of the first and second voice
};

}  // namespace

Score Compose(int track) {
  // Negative tracks are refused because MoodOf's modulo would give a negative index.
  if (track < 0) throw std::invalid_argument("negative music track");
  const Mood& mood = MoodOf(track);
  Score score;
  score.name = mood.name;
  score.bpm = mood.bpm;
  score.introBars = mood.introBars;
  // The seed depends only on track % kMoodCount, so track 10 composes exactly what track 0 does.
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
  // Example at 184 bpm: a bar lasts 1.304 s and a section 10.43 s, so 90 / 10.43 rounds up to 9
  // sections.
  const int sectionCount = static_cast<int>(std::ceil(kMinBodySeconds / sectionSeconds));
  const std::vector<Part> parts = Layout(sectionCount);
  score.bodyBars = static_cast<int>(parts.size()) * kBarsPerSection;

  // All motifs come from one generator in this fixed order, so reordering the calls changes every
  // track.
  Prng prng(score.seed);
  const Motif theme = MakeMotif(prng, mood.density);
  const Motif themeAnswer = Answer(theme, prng);
  const Motif second = MakeMotif(prng, std::min(mood.density + 1, 2));
  const Motif secondAnswer = Answer(second, prng);
  const Motif slow = MakeMotif(prng, 0);

  Writer writer(mood, score);
  writer.Intro();
  // Section k starts at bar 8k, and only the final one is told it is last, which gives it the
  // turnaround.
  for (std::size_t k = 0; k < parts.size(); ++k) {
    writer.Section(static_cast<int>(k) * kBarsPerSection, parts[k], theme, themeAnswer, second,
                   secondAnswer, slow, k + 1 == parts.size());
    score.sections.push_back(PartName(parts[k]));
  }
  return score;
}

}  // namespace mkdata::music
