// What the archives cost the frame that starts a medium, on the packed data set of the run
// directory (VXO_RUN_DIR, else the build's run/; build the data_set target first):
//   - a movie slot's start (open the clip, start it, wait for its first picture);
//   - a music track's start (a streamed load of the track, then play);
//   - an existence check of a picture, as the animation sets make for every frame they count;
//   - the music thread's slowest read while the main thread opens and reads archives.
// Each is reported as its mean and its slowest run; a frame lasts 16.7 ms.
// Runs on the kit's null back end; the sound service runs without a device.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "archive/pak_writer.h"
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
// thread opens archives afresh and reads files from them (a level's loading). A read that had to
// wait for a lock (or anything else) puts the thread to sleep, which the kernel counts as a
// voluntary context switch; being preempted on a busy machine counts as an involuntary one. So the
// reads that slept are the ones held up by the main thread, and the longest of them is the wait
// reported. The slowest read of all is reported too, scheduler's delays included.
class MusicReader {
 public:
  explicit MusicReader(const char* path) : thread_([this, path] { Run(path); }) {}
  ~MusicReader() { Stop(); }

  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  void Report(benchmark::State& state) {
    Stop();
    if (reads_ == 0) {
      state.SkipWithError("the music track did not open");
      return;
    }
    state.counters["reads"] = static_cast<double>(reads_);
    state.counters["reads_that_waited"] = static_cast<double>(readsThatWaited_);
    state.counters["longest_wait_ms"] = longestWaitMs_;
    state.counters["slowest_read_ms"] = slowestReadMs_;
  }

 private:
  static long VoluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
  }

  void Run(const char* path) {
    const kit::files::File track(path);
    if (!track) return;
    std::vector<std::uint8_t> piece(4096);
    while (!stop_.load()) {
      const long switches = VoluntarySwitches();
      const auto start = Clock::now();
      const std::int64_t got =
          kit::files::Read(track.get(), piece.data(), static_cast<std::int64_t>(piece.size()));
      const std::chrono::duration<double, std::milli> took = Clock::now() - start;
      ++reads_;
      slowestReadMs_ = std::max(slowestReadMs_, took.count());
      if (VoluntarySwitches() != switches) {
        ++readsThatWaited_;
        longestWaitMs_ = std::max(longestWaitMs_, took.count());
      }
      if (got < static_cast<std::int64_t>(piece.size())) kit::files::Seek(track.get(), 0, 0);
    }
  }

  std::atomic<bool> stop_{false};
  long reads_ = 0;  // the counts belong to the music thread until it is stopped
  long readsThatWaited_ = 0;
  double longestWaitMs_ = 0;
  double slowestReadMs_ = 0;
  std::thread thread_;
};

// arg 0: the main thread sleeps (the scheduler's share alone); 1: it reads the game's data set,
// opening data2.dat and data3.dat afresh each round; 2: it opens afresh an archive of 250 000
// entries (a 17 MB table block) and checks a file in it.
void BM_MusicThreadLongestRead(benchmark::State& state) {
  if (!StartKit(state)) return;
  const long mode = state.range(0);
  // A folder of its own beside the run directory's archives, for the large archive.
  const std::filesystem::path runDir = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / "vxo-music-wait-bench";
  std::filesystem::create_directories(dir);
  for (const char* name : {"data.dat", "data2.dat", "data3.dat"}) {
    std::error_code ignored;
    std::filesystem::remove(dir / name, ignored);
    std::filesystem::create_symlink(runDir / name, dir / name);
  }
  if (mode == 2 && !std::filesystem::exists(dir / "big.dat")) {
    archive::PakWriter writer;
    std::string error;
    for (int folder = 0; folder < 1000; ++folder) {
      for (int file = 0; file < 250; ++file) {
        writer.AddFile(std::to_string(folder) + "/file" + std::to_string(file) + ".bin",
                       std::vector<std::uint8_t>(16, static_cast<std::uint8_t>(file)), &error);
      }
    }
    std::vector<std::uint8_t> image;
    if (!writer.Build(archive::kGameArchiveKeyString, &image, &error)) std::abort();
    std::ofstream(dir / "big.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
  }
  std::filesystem::current_path(dir);
  std::vector<std::uint8_t> bytes;
  MusicReader music("data/bgm/3.ogg");
  const std::string bigFile = "big/999/file249.bin";
  for (auto _ : state) {
    const auto start = Clock::now();
    if (mode == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } else if (mode == 1) {
      archive::CloseUnusedArchives();  // the next reads open their archives again
      for (const char* path :
           {"data3/movie/boss.ogv", "data3/movie/stage.ogv", "data2/char/2.png",
            "data/snd/gameclear.wav", "data/img/player.png", "data/snd/alarm.wav"}) {
        kit::files::ReadAll(path, &bytes);
      }
      for (int frame = 0; frame < 20; ++frame) {
        kit::files::Exists(("data/img/efect/" + std::to_string(frame % 8) + ".png").c_str());
      }
    } else {
      archive::CloseUnusedArchives();
      if (!kit::files::Exists(bigFile.c_str())) state.SkipWithError("big.dat did not open");
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
  music.Report(state);
  kit::Shutdown();
  std::filesystem::current_path(runDir);
}
BENCHMARK(BM_MusicThreadLongestRead)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
