// LoadResources from the packed archives of the run directory (VXO_RUN_DIR, else the build's
// run/): wall time per boot and the process's peak resident memory. Goal: under 0.5 s.
// Runs on the kit's null back end: PNG, WAV, model and archive work are real, GPU uploads are not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/system.h"
#include "shell/sprites/anim.h"
#include "shell/loop/global_objects.h"
#include "shell/tables/resources.h"
#include "shell/sound/sound.h"

namespace {

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void BM_LoadResources(benchmark::State& state) {
  const char* runDir = std::getenv("VXO_RUN_DIR");
  const std::filesystem::path dir = runDir != nullptr ? runDir : VXO_DEFAULT_RUN_DIR;
  if (!std::filesystem::exists(dir / "data.dat")) {
    state.SkipWithError("no data.dat in the run directory: build the data_set target");
    return;
  }
  std::filesystem::current_path(dir);
  const double rssBefore = PeakRssMiB();
  for (auto _ : state) {
    // A fresh boot each time: the kit, the archives and every global the loading fills.
    kit::SetBackend(kit::Backend::Null);
    if (kit::Start() != 0) {
      state.SkipWithError("the kit did not start");
      return;
    }
    archive::SetArchiveExtension(archive::kGameArchiveExtension);
    archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
    ConstructDataTables();
    ResetAnimSets();
    ResetSeTable();
    ResetBgmState();

    const auto start = std::chrono::steady_clock::now();
    LoadResources();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());

    kit::Shutdown();
  }
  state.counters["peak_rss_MiB"] = PeakRssMiB();
  state.counters["peak_rss_growth_MiB"] = PeakRssMiB() - rssBefore;
}
BENCHMARK(BM_LoadResources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
