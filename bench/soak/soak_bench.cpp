// The soak run: stage 1 is recorded headless with a scripted pad, then its replay is played back
// on the null back end again and again, each loop a fresh start of the program in the same
// process (start-up, the title stand-in, the stage, the result, shutdown), until 100,000 game
// frames have run. After every loop it notes the peak resident memory, the resident memory, the
// open descriptors and the kit's live images at the end of the stage. The run fails when the
// descriptors or images at a loop's end differ from the first loop's, or when the peak still rises
// in the second half of the run by more than the tolerance: the allocator settles over the first
// loops (freed memory is kept for reuse, so the peak steps up a little while the resident memory
// at each loop's end stays level), but memory kept by every loop would go on raising it.
//
//   build/bench/soak/soak_bench [FRAMES]      (VXO_RUN_DIR: the data set, else build/run)
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/codec/replay_record.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"

namespace {

using replay_check::Button;
using replay_check::GameStart;
using replay_check::HeadlessGame;
using replay_check::HeldButtons;
using Bytes = std::vector<std::uint8_t>;

constexpr int kShellFrameLimit = 12000;
constexpr int kReplaySlot = 3;
// Allocator noise: the peak may move by this much in the second half of the run.
constexpr long kPeakToleranceKiB = 512;

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count - 1;  // the iterator's own
}

// Shooting, weaving in four legs, slow flight now and then and layer switches: a stage that sees
// enemies shot down, items and both layers.
HeldButtons Pad(int n) {
  HeldButtons held = 0;
  if (n % 180 < 168) held |= Button(VB_SHOT);
  static constexpr HeldButtons kLegs[] = {Button(VB_LEFT), Button(VB_LEFT) | Button(VB_UP),
                                          Button(VB_RIGHT), Button(VB_RIGHT) | Button(VB_DOWN)};
  held |= kLegs[(n / 40) % 4];
  if (n % 400 >= 300 && n % 400 < 360) held |= Button(VB_SLOW);
  if (n % 150 == 75) held |= Button(VB_LOGIN);
  return held;
}

struct Loop {
  int gameFrames = 0;
  int liveImages = 0;  // at the stage's end, before shutdown
  Bytes replay;        // the record the game kept
  bool finished = false;
};

// Plays stage 1 from the start until it moves to the next stage or the program ends.
Loop PlayStage(const GameStart& start, bool recording, const Bytes* replayFile) {
  Loop loop;
  HeadlessGame run(VXO_BENCH_RUN_DIR);
  if (!run.HasData()) return loop;
  if (replayFile != nullptr) {
    std::ofstream(ReplayFilePath(start.replaySlot), std::ios::binary)
        .write(reinterpret_cast<const char*>(replayFile->data()),
               static_cast<std::streamsize>(replayFile->size()));
  }
  if (!run.Start(start)) return loop;
  bool seenGame = false;
  while (run.ShellFrames() < kShellFrameLimit) {
    const bool going = run.Step(recording ? Pad(run.GameUpdates() + 1) : 0);
    const CL_GAME* game = run.Game();
    seenGame = seenGame || game != nullptr;
    if (!going || (seenGame && game == nullptr) ||
        (game != nullptr && game->stageIndex != start.stage)) {
      if (game != nullptr) loop.replay = replay_record::Encode(SCORE_ENTRY{}, game->replay);
      loop.finished = true;
      break;
    }
  }
  loop.gameFrames = run.GameUpdates();
  loop.liveImages = kit::gfx::GetStats().liveImages;
  return loop;
}

}  // namespace

int main(int argc, char** argv) {
  const long target = argc > 1 ? std::atol(argv[1]) : 100000;
  const Loop recorded = PlayStage({0, kGameModeNormal, 0}, true, nullptr);
  if (!recorded.finished || recorded.replay.empty()) {
    std::fprintf(stderr, "soak: no stage recorded (is the data set built? VXO_RUN_DIR)\n");
    return 2;
  }
  std::printf("recorded stage 1: %d game frames, replay %zu bytes\n", recorded.gameFrames,
              recorded.replay.size());
  std::printf("%5s %9s %12s %9s %4s %7s\n", "loop", "frames", "peak KiB", "RSS KiB", "fds",
              "images");

  long frames = 0;
  long firstPeak = 0;
  long halfwayPeak = 0;
  long firstRss = 0;
  long lastRss = 0;
  int firstFds = 0;
  int firstImages = 0;
  bool ok = true;
  for (int n = 1; frames < target; ++n) {
    const Loop played = PlayStage({0, kGameModePlayback, kReplaySlot}, false, &recorded.replay);
    if (!played.finished || played.gameFrames != recorded.gameFrames) {
      std::fprintf(stderr, "soak: loop %d played %d frames of %d\n", n, played.gameFrames,
                   recorded.gameFrames);
      return 1;
    }
    const bool firstHalf = frames < target / 2;
    frames += played.gameFrames;
    const long peak = PeakRssKiB();
    const int fds = OpenDescriptors();
    lastRss = RssKiB();
    std::printf("%5d %9ld %12ld %9ld %4d %7d\n", n, frames, peak, lastRss, fds, played.liveImages);
    if (n == 1) {
      firstPeak = peak;
      firstRss = lastRss;
      firstFds = fds;
      firstImages = played.liveImages;
    } else if (fds != firstFds || played.liveImages != firstImages) {
      ok = false;
    }
    if (firstHalf) halfwayPeak = peak;
  }
  const long peak = PeakRssKiB();
  if (peak > halfwayPeak + kPeakToleranceKiB) ok = false;
  std::printf(
      "%s: peak RSS %+ld KiB after the first loop, %+ld KiB in the second half; RSS at the last "
      "loop's end %+ld KiB against the first's; descriptors %d, images %d\n",
      ok ? "flat" : "GROWTH", peak - firstPeak, peak - halfwayPeak, lastRss - firstRss,
      OpenDescriptors(), firstImages);
  return ok ? 0 : 1;
}
