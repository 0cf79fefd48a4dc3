#include "tools/mkdata/music_melody.h"

namespace mkdata::music {
namespace {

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

}  // namespace

int NearestChordTone(int degree) {
  for (int distance = 0;; ++distance) {
    if (IsChordTone(degree - distance)) return degree - distance;
    if (IsChordTone(degree + distance)) return degree + distance;
  }
}

namespace {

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

}  // namespace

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

}  // namespace mkdata::music
