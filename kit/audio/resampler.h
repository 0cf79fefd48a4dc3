#pragma once
// Linear-interpolating rate conversion of interleaved stereo float frames, block by block: the
// state carries over, so a stream converted in pieces sounds as if converted whole. Equal rates
// pass the frames through unchanged.
#include <vector>

namespace kit::audio {

class LinearResampler {
 public:
  LinearResampler(int fromRate, int toRate);
  // Appends the output frames for frames input frames to out.
  void Process(const float* in, int frames, std::vector<float>* out);
  // Forgets the previous block (after a seek).
  void Reset();

 private:
  double step_;
  double position_ = 1.0;  // in input frames; 0 is the last frame of the previous block
  float previousLeft_ = 0.0F;
  float previousRight_ = 0.0F;
};

}  // namespace kit::audio
