#pragma once
// Melodies: two-bar motifs written in degrees above the chord's root, so that one motif follows
// any chord and its strong notes land on chord tones; answers that keep a motif's opening.
#include <vector>

#include "tools/mkdata/prng.h"

namespace mkdata::music {

// A note of a two-bar motif: sixteenth from the motif's start, length, degree above the chord's
// root.
struct MotifNote {
  int step, steps, degree;
};
using Motif = std::vector<MotifNote>;

// density: 0 long notes, 1 mixed, 2 running sixteenths.
Motif MakeMotif(Prng& prng, int density);
// The same rhythm and first bar with a new second bar.
Motif Answer(const Motif& motif, Prng& prng);
// The root, third or fifth nearest to a degree (the lower one on a tie).
int NearestChordTone(int degree);

}  // namespace mkdata::music
