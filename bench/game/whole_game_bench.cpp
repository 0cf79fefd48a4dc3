// The whole game's frame costs, from the pilot's committed recording of it
// (tests/game_replay/recordings/game.dat), played back through the real program headless
// (SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy):
//
//   whole_game_bench null        all four stages on the null back end with the virtual clock:
//                                game frames per second of wall time against real time (60)
//   whole_game_bench gl [STAGE]  on the gl back end (llvmpipe under offscreen): every shell frame
//                                timed, against the 16.7 ms budget: mean, p99, the heaviest and
//                                where it fell (stage and stage frame); STAGE 1-4 plays that
//                                stage alone (a replay can start at any stage), so the four can
//                                run side by side; with, for each stage, the renderer's target
//                                switches, flushes, reads and uploads per frame (mean and most)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSlot = 0;
constexpr int kShellFrameLimit = 4 * 30000;
constexpr double kBudgetMs = 1000.0 / 60.0;

struct FrameTime {
  double ms;
  int stage;
  int stageFrame;
};

// The renderer's synchronisation points of one stage's frames: totals and the most in a frame.
struct PassCounts {
  long long frames = 0;
  long long switches = 0, flushes = 0, reads = 0, uploads = 0;
  long long mostSwitches = 0;

  void Add(const kit::gfx::Stats& before, const kit::gfx::Stats& after) {
    const long long frameSwitches = after.targetSwitches - before.targetSwitches;
    ++frames;
    switches += frameSwitches;
    flushes += after.flushes - before.flushes;
    reads += after.reads - before.reads;
    uploads += after.uploads - before.uploads;
    mostSwitches = std::max(mostSwitches, frameSwitches);
  }
};

std::vector<char> ReadRecording() {
  std::ifstream in(std::filesystem::path(VXO_RECORDINGS_DIR) / "game.dat", std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const bool gl = argc >= 2 && std::strcmp(argv[1], "gl") == 0;
  if (argc < 2 || (!gl && std::strcmp(argv[1], "null") != 0)) {
    std::fprintf(stderr, "usage: whole_game_bench null | gl [STAGE 1-4]\n");
    return 2;
  }
  const int onlyStage = argc >= 3 ? std::atoi(argv[2]) - 1 : -1;
  if (argc >= 3 && (onlyStage < 0 || onlyStage >= kStageCount)) {
    std::fprintf(stderr, "whole_game_bench: STAGE is 1-4\n");
    return 2;
  }
  const std::vector<char> recording = ReadRecording();
  if (recording.empty()) {
    std::fprintf(stderr, "whole_game_bench: no recording game.dat\n");
    return 1;
  }
  replay_check::HeadlessGame run(VXO_DEFAULT_RUN_DIR, gl ? kit::Backend::Gl : kit::Backend::Null);
  if (!run.HasData()) {
    std::fprintf(stderr, "whole_game_bench: no data set in the run folder\n");
    return 1;
  }
  std::ofstream(ReplayFilePath(kSlot), std::ios::binary)
      .write(recording.data(), static_cast<std::streamsize>(recording.size()));
  const int startStage = onlyStage < 0 ? 0 : onlyStage;
  if (!run.Start({startStage, kGameModePlayback, kSlot})) {
    std::fprintf(stderr, "whole_game_bench: the program did not start\n");
    return 1;
  }
  std::vector<FrameTime> frames;
  frames.reserve(60000);
  std::vector<PassCounts> passes(kStageCount);
  const Clock::time_point begin = Clock::now();
  const std::clock_t cpuBegin = std::clock();
  while (run.ShellFrames() < kShellFrameLimit) {
    const kit::gfx::Stats statsBefore = kit::gfx::GetStats();
    const Clock::time_point before = Clock::now();
    const bool going = run.Step(0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
    const kit::gfx::Stats statsAfter = kit::gfx::GetStats();
    const CL_GAME* game = run.Game();
    if (!going || (game == nullptr && !frames.empty())) break;
    if (game == nullptr) continue;  // the game's group is still opening
    if (onlyStage >= 0 && game->stageIndex != onlyStage) break;
    if (run.GameUpdated() && game->stageIndex < kStageCount) {
      frames.push_back({ms, game->stageIndex, game->frameCounter});
      passes[game->stageIndex].Add(statsBefore, statsAfter);
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
  if (frames.empty()) {
    std::fprintf(stderr, "whole_game_bench: no game frame ran\n");
    return 1;
  }
  const double gameSeconds = static_cast<double>(frames.size()) / 60.0;
  // On a shared machine the wall time waits for other work; the process's CPU time does not.
  std::printf(
      "%s: %zu game frames (%.1f s of play) in %.2f s wall, %.2f s CPU: %.1f x real time "
      "by wall time, %.1f x by CPU time\n",
      gl ? "gl" : "null", frames.size(), gameSeconds, seconds, cpuSeconds, gameSeconds / seconds,
      gameSeconds / cpuSeconds);
  double sum = 0;
  for (const FrameTime& f : frames) sum += f.ms;
  const FrameTime heaviest =
      *std::max_element(frames.begin(), frames.end(),
                        [](const FrameTime& a, const FrameTime& b) { return a.ms < b.ms; });
  std::vector<double> sorted;
  sorted.reserve(frames.size());
  for (const FrameTime& f : frames) sorted.push_back(f.ms);
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  const double mean = sum / static_cast<double>(frames.size());
  std::printf(
      "shell frame: mean %.2f ms, p99 %.2f ms, heaviest %.2f ms (stage %d, stage frame "
      "%d); budget %.1f ms: heaviest / budget %.2f, frames over budget %zu\n",
      mean, p99, heaviest.ms, heaviest.stage + 1, heaviest.stageFrame, kBudgetMs,
      heaviest.ms / kBudgetMs,
      static_cast<std::size_t>(
          std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kBudgetMs; })));
  for (int stage = 0; stage < kStageCount; ++stage) {
    const PassCounts& p = passes[stage];
    if (p.frames == 0) continue;
    const double n = static_cast<double>(p.frames);
    std::printf(
        "stage %d per frame: target switches %.2f (most %lld), flushes %.2f, reads %.2f, "
        "uploads %.2f\n",
        stage + 1, static_cast<double>(p.switches) / n, p.mostSwitches,
        static_cast<double>(p.flushes) / n, static_cast<double>(p.reads) / n,
        static_cast<double>(p.uploads) / n);
  }
  return 0;
}
