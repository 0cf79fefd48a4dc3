// Fuzzes the decoding of sound effects into clips at the mixer's rate: WAV, or Ogg Vorbis told by
// its signature, then converted to the mixer's rate. The first byte picks the mixer's rate. A clip
// is at that rate in whole stereo frames; one made from a WAV file holds as many frames as the
// rate conversion makes of the file's (within one) and samples within -1..1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/audio/clip_decoder.h"
#include "kit/audio/wav_decoder.h"

namespace {

constexpr int kMixRates[] = {44100, 48000, 22050, 8000, 96000, 11025, 32000, 192000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mixRate = kMixRates[data[0] % std::size(kMixRates)];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const auto clip = kit::audio::DecodeClip({bytes.begin(), bytes.end()}, mixRate);
  if (!clip) return 0;
  if (clip->rate != mixRate || clip->samples.size() % 2 != 0) __builtin_trap();
  if (kit::audio::LooksLikeOgg(bytes)) return 0;

  const auto wav = kit::audio::DecodeWav(bytes);
  if (!wav) __builtin_trap();  // a clip from bytes that are neither
  const double frames = static_cast<double>(wav->samples.size() / wav->channels);
  // The converter's first output is the first frame, then one every rate / mixRate frames up to
  // the last; at equal rates the frames pass through.
  const double expected =
      wav->rate == mixRate ? frames : std::max(0.0, (frames - 1) * mixRate / wav->rate);
  if (std::abs(static_cast<double>(clip->Frames()) - expected) > 1.0 + expected * 1e-9)
    __builtin_trap();
  for (const float sample : clip->samples) {
    if (!(sample >= -1.0F && sample <= 1.0F)) __builtin_trap();
  }
  return 0;
}
