#pragma once
// Measures of interleaved audio that a listener would notice: level, clipping, silent stretches
// and whether a loop joins its end to its loop point without a jump.
#include <cstddef>
#include <span>

namespace data_test {

struct Audio {
  std::span<const float> samples;  // interleaved
  int channels = 2;
  std::size_t Frames() const { return samples.size() / channels; }
  float At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Root mean square over frames [first, first + count), all channels.
double Rms(const Audio& audio, std::size_t first, std::size_t count);
// Frames at or above this magnitude in any channel.
std::size_t CountAtOrAbove(const Audio& audio, float magnitude);
// The quietest window of the given length (stepping by half a window) in [first, last).
double QuietestWindowRms(const Audio& audio, std::size_t first, std::size_t last,
                         std::size_t window);
// How far the audio just before the loop point differs from the audio just before the end, as
// the RMS of their difference over the RMS of the end: 0 when the loop point sits on the same
// place in the music as the end.
double SeamMismatch(const Audio& audio, std::size_t loopFrame, std::size_t window);
// The step from the last frame to the loop frame over the largest frame-to-frame step in the
// window before the end and the window after the loop point: about 1 or less when smooth.
double SeamJump(const Audio& audio, std::size_t loopFrame, std::size_t window);

}  // namespace data_test
