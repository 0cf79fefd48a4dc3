#pragma once
// The game's music tracks: each an intro and a body of at least a minute and a half that loops
// back to the body's start, rendered from its score.
#include "tools/mkdata/audio.h"

namespace mkdata {

// The loop point the track table must hold for a track: where its intro ends and its body
// begins, in milliseconds (the game turns it into frames as ms * 44100 / 1000).
int MusicLoopPointMs(int track);

// The whole track: the intro, then the body, whose tails are folded onto its start.
SampleBuffer RenderMusicTrack(int track);

// Bars [firstBar, firstBar + barCount) of a track on their own, looping onto themselves (the
// intro's bars are negative).
SampleBuffer RenderMusicBars(int track, int firstBar, int barCount);

}  // namespace mkdata
