// What the archives cost the frame that starts a medium, on the packed data set of the run
// directory (VXO_RUN_DIR, else the build's run/; build the data_set target first):
//   - a movie slot's start (open the clip, start it, wait for its first picture);
//   - a music track's start (a streamed load of the track, then play);
//   - an existence check of a picture, as the animation sets make for every frame they count.
// Each is reported as its mean and its slowest run; a frame lasts 16.7 ms.
// Runs on the kit's null back end; the sound service runs without a device.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/audio.h"
#include "kit/files.h"
#include "kit/gfx.h"
#include "kit/movie.h"
#include "kit/system.h"
#include "shell/sound/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts the kit in the run directory; false (with the benchmark skipped) when there is none.
bool StartKit(benchmark::State& state) {
  const char* runDir = std::getenv("VXO_RUN_DIR");
  const std::filesystem::path dir = runDir != nullptr ? runDir : VXO_DEFAULT_RUN_DIR;
  if (!std::filesystem::exists(dir / "data.dat")) {
    state.SkipWithError("no data.dat in the run directory: build the data_set target");
    return false;
  }
  std::filesystem::current_path(dir);
  kit::SetBackend(kit::Backend::Null);
  if (kit::Start() != 0) {
    state.SkipWithError("the kit did not start");
    return false;
  }
  archive::ApplyGameArchiveSettings();
  return true;
}

// Times one run of `step` after `prepare` (untimed), keeping the slowest.
template <typename Prepare, typename Step>
void TimeEach(benchmark::State& state, Prepare prepare, Step step) {
  double slowestMs = 0;
  for (auto _ : state) {
    prepare();
    const auto start = Clock::now();
    step();
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
    slowestMs = std::max(slowestMs, elapsed.count() * 1000.0);
  }
  state.counters["slowest_ms"] = slowestMs;
}

void BM_MovieSlotStart(benchmark::State& state) {
  if (!StartKit(state)) return;
  const int slot = static_cast<int>(state.range(0));
  ResetMovieSlots();
  SetMovieSlotPath(0, "data3/movie/stage.ogv");
  SetMovieSlotPath(1, "data3/movie/boss.ogv");
  auto stop = [&] {
    MOVIE_SLOT& s = g_movieSlots[slot];
    if (s.image == -1) return;
    kit::movie::Pause(s.image);
    kit::gfx::DeleteImage(s.image);
    s.image = -1;
  };
  TimeEach(state, stop, [&] {
    StartMovieSlot(slot);
    if (g_movieSlots[slot].image == -1) state.SkipWithError("the clip did not open");
  });
  stop();
  kit::Shutdown();
}
BENCHMARK(BM_MovieSlotStart)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The archive's share of a movie start: the clip's bytes read whole, as the movie player takes
// them.
void BM_ReadWholeClip(benchmark::State& state) {
  if (!StartKit(state)) return;
  const char* path = state.range(0) == 0 ? "data3/movie/stage.ogv" : "data3/movie/boss.ogv";
  std::vector<std::uint8_t> bytes;
  TimeEach(
      state, [] {},
      [&] {
        if (!kit::files::ReadAll(path, &bytes)) state.SkipWithError("the clip did not open");
      });
  kit::Shutdown();
}
BENCHMARK(BM_ReadWholeClip)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_MusicStart(benchmark::State& state) {
  if (!StartKit(state)) return;
  ResetBgmState();
  int track = 0;
  TimeEach(
      state, [&] { track = (track + 1) % 10; },
      [&] {
        LoadBgmTrack(track, 0);
        PlayBgm(track);
        if (g_bgmState.tracks[track] < 0) state.SkipWithError("the track did not load");
      });
  StopBgm();
  kit::Shutdown();
}
BENCHMARK(BM_MusicStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ExistsOfAPicture(benchmark::State& state) {
  if (!StartKit(state)) return;
  TimeEach(
      state, [] {},
      [&] {
        if (!kit::files::Exists("data/img/player.png")) state.SkipWithError("no picture");
      });
  kit::Shutdown();
}
BENCHMARK(BM_ExistsOfAPicture)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// The music thread reads its track in small pieces, as the sound service does, while the main
// thread opens archives afresh and reads files from them (a level's loading). Reported: the
// slowest single read the music thread saw, which is how long the main thread's work held it up.
void BM_MusicThreadLongestRead(benchmark::State& state) {
  if (!StartKit(state)) return;
  std::atomic<bool> stop{false};
  std::atomic<double> slowestMs{0};
  std::atomic<long> reads{0};
  std::thread music([&] {
    const kit::files::File track("data/bgm/3.ogg");
    if (!track) return;
    std::vector<std::uint8_t> piece(4096);
    while (!stop.load()) {
      const auto start = Clock::now();
      const std::int64_t got =
          kit::files::Read(track.get(), piece.data(), static_cast<std::int64_t>(piece.size()));
      const std::chrono::duration<double, std::milli> took = Clock::now() - start;
      if (took.count() > slowestMs.load()) slowestMs.store(took.count());
      reads.fetch_add(1);
      if (got < static_cast<std::int64_t>(piece.size())) kit::files::Seek(track.get(), 0, 0);
    }
  });
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    const auto start = Clock::now();
    archive::CloseUnusedArchives();  // the next reads open their archives again
    for (const char* path :
         {"data3/movie/boss.ogv", "data3/movie/stage.ogv", "data2/char/2.png",
          "data/snd/gameclear.wav", "data/img/player.png", "data/snd/alarm.wav"}) {
      kit::files::ReadAll(path, &bytes);
    }
    for (int frame = 0; frame < 20; ++frame) {
      kit::files::Exists(("data/img/efect/" + std::to_string(frame % 8) + ".png").c_str());
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
  stop.store(true);
  music.join();
  state.counters["music_slowest_read_ms"] = slowestMs.load();
  state.counters["music_reads"] = static_cast<double>(reads.load());
  kit::Shutdown();
}
BENCHMARK(BM_MusicThreadLongestRead)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
