// mkdemo --run DIR --out FILE
//
// Plays a normal game from stage 1 with the automatic pilot, headless on the null back end with
// the virtual clock, in a scratch folder holding DIR's data.dat, data2.dat and data3.dat, until
// two stages are done; writes the game's replay record to FILE; then plays FILE back as the
// title's demo does (replay slot -2) and compares every frame with the recording. Exits non-zero
// with a message when the pilot lost all its lives, the playback desynchronised, or FILE could not
// be written. The same data set and game give the same file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "autoplay/pilot_game.h"
#include "game/screen/game.h"
#include "shell/saved/game_mode.h"

namespace {

namespace fs = std::filesystem;

// The demo plays this many stages from the first before it returns to the title.
constexpr int kDemoStages = 2;
// Far beyond two stages with their bosses' time limits: a pilot that stalls is stopped.
constexpr int kShellFrameLimit = 2 * 30000;

int Fail(const std::string& message) {
  std::fprintf(stderr, "mkdemo: %s\n", message.c_str());
  return 1;
}

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return false;
  }
  fs::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  std::string runDir, outFile;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--run") == 0)
      runDir = argv[i + 1];
    else if (std::strcmp(argv[i], "--out") == 0)
      outFile = argv[i + 1];
  }
  if (runDir.empty() || outFile.empty() || argc != 5) {
    std::fprintf(stderr, "usage: mkdemo --run DIR --out FILE\n");
    return 2;
  }
  // Both paths are used from scratch folders below: make them absolute first.
  runDir = fs::absolute(runDir).string();
  const fs::path out = fs::absolute(outFile);

  std::vector<std::uint8_t> file;
  std::vector<replay_check::FrameDigest> recorded;
  {
    autoplay::PilotGame game(runDir);
    if (!game.HasData()) return Fail("no data set (data.dat, data2.dat, data3.dat) in " + runDir);
    if (!game.Start()) return Fail("the program did not start");
    const bool done = game.PlayUntilStage(kDemoStages, kShellFrameLimit);
    for (const autoplay::StageStats& s : game.Stages()) {
      if (s.stage >= kDemoStages) break;
      std::printf(
          "mkdemo: stage %d: %d frames, lives %d at its start, %d lost, boss phases %d won "
          "and %d timed out, %d layer switches\n",
          s.stage + 1, s.frames, s.livesAtStart, s.livesLost, s.phasesWon, s.phasesTimedOut,
          s.layerSwitches);
    }
    if (game.LivesRanOut()) return Fail("the pilot lost all its lives before the end of stage 2");
    if (!done) return Fail("the pilot did not finish two stages within the frame limit");
    file = game.ReplayFile(kDemoStages);
    recorded = game.Digests();
  }

  const autoplay::Playback played =
      autoplay::PlayBack(runDir, file, kDemoReplaySlot, kShellFrameLimit);
  if (!played.started) return Fail("the program did not start for the playback");
  if (!played.ended) return Fail("the demo's playback did not return to the title");
  if (const auto difference = autoplay::PlaybackDifference(recorded, played.digests)) {
    return Fail("the demo's playback desynchronised: " + *difference);
  }
  if (!WriteFile(out, file)) return Fail("cannot write " + out.string());
  std::printf("mkdemo: %s: %zu bytes, %zu game frames, played back without a difference\n",
              out.string().c_str(), file.size(), recorded.size());
  return 0;
}
