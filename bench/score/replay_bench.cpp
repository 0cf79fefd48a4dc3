// Recording and playing back a stage of 6000 frames (100 seconds), and a four-stage replay file
// through its encoder and decoder. A recorded stage of ordinary length must never grow its input
// bytes: "growths" counts the reallocations seen per stage and should read 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "shell/saved/game_mode.h"
#include "shell/loop/input.h"
#include "shell/saved/replay.h"

namespace {

constexpr int kStageFrames = 6000;

// A button pattern that changes every few frames, as play does.
std::uint8_t HeldAt(int frame) {
  return static_cast<std::uint8_t>((frame / 7) * 37);
}

void BM_RecordStage(benchmark::State& state) {
  g_gameMode = kGameModeNormal;
  g_startStage = 0;
  std::int64_t growths = 0;
  for (auto _ : state) {
    state.PauseTiming();
    REPLAY_DATA record;
    BeginReplay(record);
    const std::size_t capacity = record.stages[0].input.capacity();
    state.ResumeTiming();
    for (int frame = 0; frame < kStageFrames; ++frame) {
      const std::uint8_t held = HeldAt(frame);
      for (int i = 0; i < 8; ++i) g_input.vb[i] = (held >> i) & 1 ? 1 : 0;
      StepReplayFrame(record);
    }
    benchmark::DoNotOptimize(g_input.vb.data());
    growths += record.stages[0].input.capacity() != capacity;
  }
  state.SetItemsProcessed(state.iterations() * kStageFrames);
  state.counters["growths"] =
      benchmark::Counter(static_cast<double>(growths), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecordStage);

REPLAY_DATA FullRecord() {
  REPLAY_DATA record;
  for (REPLAY_STAGE& stage : record.stages) {
    for (int frame = 0; frame < kStageFrames; ++frame) stage.input.push_back(HeldAt(frame));
    stage.frameCount = kStageFrames;
  }
  return record;
}

void BM_PlayStage(benchmark::State& state) {
  REPLAY_DATA record = FullRecord();
  record.playback = 1;
  for (auto _ : state) {
    record.currentStage = 0;
    record.frameIndex = 0;
    for (int frame = 0; frame < kStageFrames; ++frame) StepReplayFrame(record);
    benchmark::DoNotOptimize(g_input.vb.data());
  }
  state.SetItemsProcessed(state.iterations() * kStageFrames);
}
BENCHMARK(BM_PlayStage);

void BM_EncodeReplay(benchmark::State& state) {
  const REPLAY_DATA record = FullRecord();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = replay_record::Encode(record.header, record);
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_EncodeReplay);

void BM_DecodeReplay(benchmark::State& state) {
  REPLAY_DATA record = FullRecord();
  const std::vector<std::uint8_t> file = replay_record::Encode(record.header, record);
  for (auto _ : state) {
    const bool loaded = replay_record::Decode(file, record);
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_DecodeReplay);

}  // namespace
