// Fuzzes the WAV decoder with arbitrary files. An accepted file has one or two channels, a rate
// above zero and whole frames of samples, and no more samples than it had bytes.
#include <cstdint>
#include <span>

#include "kit/audio/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto wav = kit::audio::DecodeWav(std::span<const std::uint8_t>(data, size));
  if (!wav) return 0;
  if ((wav->channels != 1 && wav->channels != 2) || wav->rate <= 0 ||
      wav->samples.size() % static_cast<std::size_t>(wav->channels) != 0 ||
      wav->samples.size() > size) {
    __builtin_trap();
  }
  return 0;
}
