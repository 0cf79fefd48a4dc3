#pragma once
// RIFF WAVE files of 8- or 16-bit PCM, mono or stereo, read from bytes in memory. Chunks may come
// in any order; unknown chunks are skipped. Anything truncated or out of range is refused.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kit::audio {

struct WavData {
  int rate = 0;
  int channels = 0;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved, 8-bit sources widened to 16 bits
};

std::optional<WavData> DecodeWav(std::span<const std::uint8_t> bytes);

}  // namespace kit::audio
