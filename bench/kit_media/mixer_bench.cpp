// The mixer's cost per second of sound mixed: one streamed music track (decoded as it plays) and
// eight effects, as in a busy moment of the game. Counted: mixing and the music's decoding.
#include <benchmark/benchmark.h>

#include "kit/audio/byte_source.h"
#include "kit/audio/mixer.h"
#include "tests/kit_media/fixtures/vorbis_encoder.h"

namespace kit::audio {
namespace {

constexpr int kRate = 44100;
// Each Mix call fills this many frames, so a one-second iteration makes 44 calls (0 to 44032 in
// steps of 1024), which is 45056 frames, slightly over one second at 44100.
constexpr int kDeviceFrames = 1024;

void BM_MixOneSecond_Music_And_8Effects(benchmark::State& state) {
  Mixer mixer(kRate);
  const auto ogg =
      kit_media_test::EncodeVorbis(kit_media_test::RisingTone(4 * kRate, kRate), 2, kRate);
  const int music = mixer.AddStream(VorbisStream::Open(std::make_unique<MemorySource>(ogg)));
  mixer.SetLoopPointMs(music, 1000);
  mixer.Play(music, true, true);

  auto effect = std::make_shared<StereoClip>();
  effect->rate = kRate;
  const auto tone = kit_media_test::RisingTone(kRate / 2, kRate);
  effect->samples.assign(tone.begin(), tone.end());
  std::vector<int> effects;
  for (int i = 0; i < 8; ++i) {
    effects.push_back(mixer.AddClip(effect, 3));
    // Pans step by 2000, from -8000 for the first effect to 6000 for the eighth.
    mixer.SetPan(effects.back(), i * 2000 - 8000);
    mixer.Play(effects.back(), true, true);
  }

  // Two samples per device frame.
  std::vector<std::int16_t> out(2 * kDeviceFrames);
  for (auto _ : state) {
    for (int mixed = 0; mixed < kRate; mixed += kDeviceFrames) {
      // Called until it returns false before every Mix, so the stream's decoding falls inside the
      // timed loop along with the mixing.
      while (mixer.ServiceStreams()) {
      }
      mixer.Mix(out.data(), kDeviceFrames);
    }
    benchmark::DoNotOptimize(out.data());
  }
  // Each iteration mixes about one second of sound, so iterations per wall second read as seconds
  // mixed per second.
  state.counters["seconds_mixed_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond_Music_And_8Effects)->Unit(benchmark::kMillisecond);

// The same eight effects without the music, so the gap between the two benchmarks shows what the
// stream costs.
void BM_MixOneSecond_8Effects(benchmark::State& state) {
  Mixer mixer(kRate);
  auto effect = std::make_shared<StereoClip>();
  effect->rate = kRate;
  const auto tone = kit_media_test::RisingTone(kRate / 2, kRate);
  effect->samples.assign(tone.begin(), tone.end());
  for (int i = 0; i < 8; ++i) mixer.Play(mixer.AddClip(effect, 3), true, true);
  std::vector<std::int16_t> out(2 * kDeviceFrames);
  for (auto _ : state) {
    for (int mixed = 0; mixed < kRate; mixed += kDeviceFrames) mixer.Mix(out.data(), kDeviceFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneSecond_8Effects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kit::audio
