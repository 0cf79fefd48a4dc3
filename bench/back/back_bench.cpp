// One frame of a stage background: Update, the glow pattern, the texture crossfade, the models
// into the picture screen and the stretched copy into the work screen, then a present, on the gl
// back end (run headless with SDL_VIDEODRIVER=offscreen). The budget of a whole frame is 16.7 ms.
// Arguments: stage (-1 the title), graphics quality (0 full, 1 reduced), layer (0 REAL, 1 VIRTUAL,
// which adds the crossfade's glow tiles). Beside the time: per frame, the models drawn and the
// renderer's target switches, flushes (presents), reads and uploads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "archive/settings.h"
#include "game/back/back.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/tables/resources.h"

namespace {

void BackgroundFrame(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  const int layer = static_cast<int>(state.range(2));
  const std::filesystem::path run = VXO_BENCH_RUN_DIR;
  if (!std::filesystem::exists(run / "data.dat")) {
    state.SkipWithError("no generated data set in build/run");
    return;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(run);
  archive::ApplyGameArchiveSettings();
  kit::SetBackend(kit::Backend::Gl);
  kit::SetWindowed(true);
  kit::SetWaitVBlank(false);
  if (kit::Start() != 0) {
    state.SkipWithError("the kit did not start");
    std::filesystem::current_path(previous);
    return;
  }
  InitScreenKit();
  g_input.config.graphicsQuality = quality;
  LoadResources();
  {
    std::unique_ptr<CL_BACK> back(CreateBackground(stage));
    back->Init();
    back->fixedLayer = 1;  // no game here: the layer is the benchmark's
    back->shownLayer = static_cast<std::uint8_t>(layer);
    for (int i = 0; i < 60; ++i) back->Run();  // past the first fade and scroll-up
    kit::gfx::SelectBackBuffer();  // the last warm-up draws go out before the counting starts
    kit::gfx::ResetStats();
    for (auto _ : state) {
      back->Run();
      kit::gfx::SelectBackBuffer();
      kit::gfx::DrawImage(0, 0, g_workScreen, false);
      kit::gfx::Present();
    }
    const kit::gfx::Stats stats = kit::gfx::GetStats();
    auto perFrame = [&state](const char* name, long long count) {
      state.counters[name] =
          benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
    };
    perFrame("models", stats.modelDraws);
    perFrame("switches", stats.targetSwitches);
    perFrame("flushes", stats.flushes);
    perFrame("reads", stats.reads);
    perFrame("uploads", stats.uploads);
  }
  g_input.config = CONFIG_DATA{};
  kit::Shutdown();
  std::filesystem::current_path(previous);
}

BENCHMARK(BackgroundFrame)
    ->ArgNames({"stage", "quality", "layer"})
    ->ArgsProduct({{-1, 0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
