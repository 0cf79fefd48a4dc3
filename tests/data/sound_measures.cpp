/*
 * Derives level, clipping and loop-seam numbers from an interleaved float view of decoded audio.
 * Rms is the building block: QuietestWindowRms slides it over a range, and SeamMismatch uses it to
 * scale its difference. The functions taking frame ranges read through Audio::At without bounds
 * checks, so callers must keep every range inside the buffer and the loop frame at least one
 * window from the start.
 */
#include "tests/data/sound_measures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace data_test {

double Rms(const Audio& audio, std::size_t first, std::size_t count) {
  double sum = 0;
  for (std::size_t f = first; f < first + count; ++f)
    for (int c = 0; c < audio.channels; ++c)
      sum += static_cast<double>(audio.At(f, c)) * audio.At(f, c);
  // A zero count returns 0 instead of dividing by zero. The divisor counts samples across all
  // channels, so stereo averages both.
  return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count * audio.channels));
}

std::size_t CountAtOrAbove(const Audio& audio, float magnitude) {
  std::size_t count = 0;
  // Each sample is counted separately, so a stereo frame over the magnitude in both channels adds
  // 2.
  for (float s : audio.samples)
    if (std::fabs(s) >= magnitude) ++count;
  return count;
}

double QuietestWindowRms(const Audio& audio, std::size_t first, std::size_t last,
                         std::size_t window) {
  double quietest = std::numeric_limits<double>::infinity();
  // For example, a window of 22050 steps by 11025. A range shorter than one window leaves the
  // result at infinity.
  for (std::size_t at = first; at + window <= last; at += window / 2)
    quietest = std::min(quietest, Rms(audio, at, window));
  return quietest;
}

double SeamMismatch(const Audio& audio, std::size_t loopFrame, std::size_t window) {
  const std::size_t end = audio.Frames();
  double difference = 0;
  for (std::size_t k = 1; k <= window; ++k)
    for (int c = 0; c < audio.channels; ++c) {
      // Pairs the frames loopFrame-1 down to loopFrame-window with end-1 down to end-window.
      const double d = audio.At(loopFrame - k, c) - audio.At(end - k, c);
      difference += d * d;
    }
  const double rms = Rms(audio, end - window, window);
  // Dividing by the end's RMS makes the result relative to loudness, so the caller's 0.3 bound
  // holds at any volume.
  return std::sqrt(difference / static_cast<double>(window * audio.channels)) / rms;
}

double SeamJump(const Audio& audio, std::size_t loopFrame, std::size_t window) {
  const std::size_t end = audio.Frames();
  double largest = 0, jump = 0;
  for (int c = 0; c < audio.channels; ++c) {
    auto step = [&](std::size_t from, std::size_t to) {
      return std::fabs(static_cast<double>(audio.At(to, c)) - audio.At(from, c));
    };
    // The largest step is shared across channels. Starting at end-window with a step back from f
    // needs end > window.
    for (std::size_t f = end - window; f < end; ++f) largest = std::max(largest, step(f - 1, f));
    for (std::size_t f = loopFrame + 1; f < loopFrame + window; ++f)
      largest = std::max(largest, step(f - 1, f));
    // The join the listener hears: from the last frame straight to the loop frame.
    jump = std::max(jump, step(end - 1, loopFrame));
  }
  // Flat windows (largest step 0) return the raw jump instead of a ratio.
  return largest > 0 ? jump / largest : jump;
}

}  // namespace data_test
