/*
 * Converts sample rates by linear interpolation, counting position_ in input frames, where 0 is
 * the previous block's last frame. Each output frame blends two neighbouring input frames. The
 * leftover fractional position and the last frame carry over to the next Process call.
 */
#include "kit/audio/resampler.h"

namespace kit::audio {

LinearResampler::LinearResampler(int fromRate, int toRate)
    : step_(static_cast<double>(fromRate) / static_cast<double>(toRate)) {}

void LinearResampler::Reset() {
  // With position 1 and no previous frame, the first output after a Reset is exactly the first
  // input frame.
  position_ = 1.0;
  previousLeft_ = 0.0F;
  previousRight_ = 0.0F;
}

void LinearResampler::Process(const float* in, int frames, std::vector<float>* out) {
  if (frames <= 0) return;
  // step_ is exactly 1.0 only when the two rates are equal.
  if (step_ == 1.0) {
    out->insert(out->end(), in, in + 2 * frames);
    return;
  }
  // Frame k of this block is at position k + 1; position 0 is the previous block's last frame.
  auto left = [&](int k) { return k == 0 ? previousLeft_ : in[2 * (k - 1)]; };
  auto right = [&](int k) { return k == 0 ? previousRight_ : in[2 * (k - 1) + 1]; };
  // For example, with step 0.5 (22050 Hz to 44100 Hz) and 2 frames, outputs are made at positions
  // 1.0 and 1.5. Position 2.0 ends the loop and becomes 0.0 for the next block, which then
  // interpolates from this block's last frame.
  while (position_ < frames) {
    const int k = static_cast<int>(position_);
    const auto t = static_cast<float>(position_ - k);
    out->push_back(left(k) + (left(k + 1) - left(k)) * t);
    out->push_back(right(k) + (right(k + 1) - right(k)) * t);
    position_ += step_;
  }
  position_ -= frames;
  previousLeft_ = in[2 * (frames - 1)];
  previousRight_ = in[2 * (frames - 1) + 1];
}

}  // namespace kit::audio
