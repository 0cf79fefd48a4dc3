// The music: ten tracks rendered from their scores and written as Ogg Vorbis, a few at a time on
// worker threads. The loop points of the track table must name where each intro ends.
#include "tools/mkdata/music.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/mkdata/music_score.h"
#include "tools/mkdata/music_synth.h"

namespace mkdata {
namespace {

using music::Region;
using music::Score;

// Sixteenths are a whole number of frames, so every bar of the intro and of the body lies the
// same distance from the loop point and from the end.
std::size_t StepFrames(const Score& score) {
  return static_cast<std::size_t>(std::lround(score.StepSeconds() * kSampleRate));
}

std::size_t BarFrames(const Score& score) {
  return StepFrames(score) * music::kStepsPerBar;
}

std::size_t LoopFrameOf(int ms) {
  return static_cast<std::size_t>(ms) * kSampleRate / 1000;
}

int LoopPointMs(const Score& score) {
  const std::size_t intro = BarFrames(score) * static_cast<std::size_t>(score.introBars);
  int ms = static_cast<int>(intro * 1000 / kSampleRate);
  while (LoopFrameOf(ms) < intro) ++ms;
  return ms;
}

// Plays the score's bars [first, first + count) into a mix whose bar `first` starts at origin;
// alone, every bar loops (the intro's too), else the intro stops at the loop point.
void Play(const Score& score, music::LoopMix& mix, std::size_t origin, int first, int count,
          bool alone = false) {
  auto regionOf = [&](int bar) { return bar < 0 && !alone ? Region::kIntro : Region::kBody; };
  const music::DrumKit kit(score.seed, score.drumTone);
  const double step = static_cast<double>(StepFrames(score));
  const double stepSeconds = step / kSampleRate;
  auto frameOf = [&](int bar, double at) {
    return static_cast<double>(origin) + ((bar - first) * music::kStepsPerBar + at) * step;
  };
  for (const music::NoteEvent& n : score.notes) {
    if (n.bar < first || n.bar >= first + count) continue;
    mix.Note(score.patches[n.patch], regionOf(n.bar), frameOf(n.bar, n.step), n.steps * stepSeconds,
             n.midi, n.velocity, n.pan);
  }
  for (const music::HitEvent& h : score.hits) {
    if (h.bar < first || h.bar >= first + count) continue;
    mix.Hit(kit, h.drum, regionOf(h.bar), frameOf(h.bar, h.step), h.velocity, h.pan, h.reverb);
  }
}

}  // namespace

int MusicLoopPointMs(int track) {
  return LoopPointMs(music::Compose(track));
}

SampleBuffer RenderMusicTrack(int track) {
  const Score score = music::Compose(track);
  const std::size_t loop = LoopFrameOf(LoopPointMs(score));
  const std::size_t body = BarFrames(score) * static_cast<std::size_t>(score.bodyBars);
  if (body < static_cast<std::size_t>(music::kMinBodySeconds * kSampleRate))
    throw std::logic_error(score.name + ": the body is shorter than its minimum");
  music::LoopMix mix(loop, loop + body);
  const std::size_t introStart =
      loop - BarFrames(score) * static_cast<std::size_t>(score.introBars);
  Play(score, mix, introStart, -score.introBars, score.introBars + score.bodyBars);
  SampleBuffer out = mix.Finish();
  music::Master(out, loop);
  return out;
}

SampleBuffer RenderMusicBars(int track, int firstBar, int barCount) {
  const Score score = music::Compose(track);
  if (barCount <= 0 || firstBar < -score.introBars || firstBar + barCount > score.bodyBars)
    throw std::out_of_range("bars outside the track");
  music::LoopMix mix(0, BarFrames(score) * static_cast<std::size_t>(barCount));
  Play(score, mix, 0, firstBar, barCount, true);
  SampleBuffer out = mix.Finish();
  music::Master(out, 0);
  return out;
}

void WriteMusic(const OutputTree& tree, const std::vector<int>& loopPointsMs) {
  const int count = static_cast<int>(loopPointsMs.size());
  for (int k = 0; k < count; ++k) {
    const int expected = MusicLoopPointMs(k);
    if (loopPointsMs[k] != expected)
      throw std::runtime_error("data/csv/Bgm.csv row " + std::to_string(k) + ": loop point " +
                               std::to_string(loopPointsMs[k]) +
                               " ms, but the track's intro ends at " + std::to_string(expected) +
                               " ms");
  }
  // Each track is independent: rendering and encoding share the cores; the files are written in
  // order afterwards.
  std::vector<std::vector<std::uint8_t>> files(static_cast<std::size_t>(count));
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k = next++; k < count; k = next++) {
      try {
        files[static_cast<std::size_t>(k)] =
            EncodeOggVorbis(RenderMusicTrack(k), 0.1f, 0x56584F00 + k);
      } catch (...) {
        failures[static_cast<std::size_t>(k)] = std::current_exception();
      }
    }
  };
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::vector<std::thread> threads;
  for (int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  for (int k = 0; k < count; ++k)
    tree.Write("data/bgm/" + std::to_string(k) + ".ogg", files[static_cast<std::size_t>(k)]);
}

}  // namespace mkdata
