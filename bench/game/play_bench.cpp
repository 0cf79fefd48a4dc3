// The game's frame costs, run headless (SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy) from
// the build folder:
// - a whole recorded stage (tests/game_replay/recordings/stage0.dat) played back through the
//   real program on the null back end with the virtual clock; "x_real_time" is the game time
//   played (60 frames a second) per second of wall time;
// - one shell frame (the game's update with its world, HUD and items, then the composition and
//   present) with the bullet, item and effect pools full, on the null and the gl back ends.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "tests/game_replay/busy_field.h"

namespace {

using replay_check::HeadlessGame;

constexpr int kSlot = 0;
constexpr int kShellFrameLimit = 12000;

std::vector<char> ReadRecording() {
  std::ifstream in(std::filesystem::path(VXO_RECORDINGS_DIR) / "stage0.dat", std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_StagePlayback_Null(benchmark::State& state) {
  const std::vector<char> recording = ReadRecording();
  if (recording.empty()) {
    state.SkipWithError("no recording");
    return;
  }
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto run = std::make_unique<HeadlessGame>(VXO_DEFAULT_RUN_DIR);
      if (!run->HasData()) {
        state.SkipWithError("no data set in the run folder");
        break;
      }
      std::ofstream(ReplayFilePath(kSlot), std::ios::binary)
          .write(recording.data(), static_cast<std::streamsize>(recording.size()));
      if (!run->Start({0, kGameModePlayback, kSlot})) {
        state.SkipWithError("the program did not start");
        break;
      }
      state.ResumeTiming();
      while (run->ShellFrames() < kShellFrameLimit && run->Step(0)) {
        const CL_GAME* game = run->Game();
        if (game != nullptr && game->stageIndex != 0) break;
      }
      frames += run->GameUpdates();
      state.PauseTiming();
      run.reset();
    }
    state.ResumeTiming();
  }
  state.counters["game_frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}

// The program started on a back end, the game played into its stage, then every frame the
// pools are topped up (untimed) and one shell frame is timed.
void FullPoolFrame(benchmark::State& state, kit::Backend backend) {
  HeadlessGame run(VXO_DEFAULT_RUN_DIR, backend);
  if (!run.HasData() || !run.Start({0, kGameModeNormal, 0})) {
    state.SkipWithError("no data set, or the program did not start");
    return;
  }
  const auto shooting = replay_check::Button(VB_SHOT);
  while (run.Step(shooting)) {
    if (run.Game() != nullptr && run.Game()->world.stageTimer >= 60) break;
  }
  CL_GAME* game = run.Game();
  if (game == nullptr) {
    state.SkipWithError("no game");
    return;
  }
  int frame = 0;
  int bullets = 0, items = 0, effects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    replay_check::FillField(game->world, replay_check::kFullPools, frame++);
    game->world.player.noCollision = 1;
    bullets = items = effects = 0;
    for (const CL_BULLET& b : game->world.bullets.objects) bullets += b.active;
    for (const CL_ITEM& i : game->world.items.objects) items += i.active;
    for (const CL_EFECT_DATA& e : game->world.effects.effects) effects += e.active;
    state.ResumeTiming();
    run.Step(shooting);
  }
  state.counters["bullets"] = bullets;
  state.counters["items"] = items;
  state.counters["effects"] = effects;
}

void BM_FullPoolFrame_Null(benchmark::State& state) {
  FullPoolFrame(state, kit::Backend::Null);
}
void BM_FullPoolFrame_Gl(benchmark::State& state) {
  FullPoolFrame(state, kit::Backend::Gl);
}

BENCHMARK(BM_StagePlayback_Null)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FullPoolFrame_Null)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FullPoolFrame_Gl)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

}  // namespace
