#pragma once
// A normal game played from its first stage by the pilot, headless, recorded as the game records
// every game; and the playback of such a recording. The demo maker and the playthrough tests are
// built on these two.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/headless_game.h"
#include "autoplay/pilot.h"
#include "autoplay/play_digest.h"

class CL_GAME;

namespace autoplay {

// What happened in one stage of a game.
struct StageStats {
  int stage = 0;
  int frames = 0;        // game updates with this stage index
  int livesAtStart = 0;  // lives when the stage began
  int livesLost = 0;     // hits taken
  int phasesWon = 0;     // boss phases ended by shooting the boss down (TIME BONUS credited)
  int phasesTimedOut = 0;
  int layerSwitches = 0;
};

// Reads the course of a game from its updates.
class StageWatcher {
 public:
  // After each game update.
  void Observe(const CL_GAME& game);
  const std::vector<StageStats>& Stages() const { return stages_; }

 private:
  std::vector<StageStats> stages_;
  double lastLives_ = -1;
  int lastLayer_ = 0;
  int lastPhase_ = -1;
  int lastTimeBonus_ = 0;
  bool bossFighting_ = false;
};

class PilotGame {
 public:
  // runDir: the build's run folder with the data set's archives.
  explicit PilotGame(const std::string& runDir, kit::Backend backend = kit::Backend::Null);

  replay_check::HeadlessGame& Run() { return run_; }
  bool HasData() const { return run_.HasData(); }

  // Starts a normal game at stage 0. False when the program does not start.
  bool Start();
  // One shell frame with the pilot's buttons. False once the program has ended.
  bool Step();
  // Steps until the game's stage index reaches `stage` (the stages before it are done), the
  // ship has no lives left, or shellFrameLimit shell frames have run. True when it reached it.
  bool PlayUntilStage(int stage, int shellFrameLimit);

  // The running game, or null.
  CL_GAME* Game() const { return run_.Game(); }
  // The digest of every game update so far, from the first.
  const std::vector<replay_check::FrameDigest>& Digests() const { return digests_; }
  const std::vector<StageStats>& Stages() const { return watcher_.Stages(); }
  // Whether the ship's lives ran out at some update.
  bool LivesRanOut() const { return livesRanOut_; }
  // The game's replay record as a file: the header carries its score and the stages cleared.
  std::vector<std::uint8_t> ReplayFile(int stagesCleared) const;
  const Pilot& GetPilot() const { return pilot_; }

 private:
  replay_check::HeadlessGame run_;
  Pilot pilot_;
  StageWatcher watcher_;
  std::vector<replay_check::FrameDigest> digests_;
  bool livesRanOut_ = false;
};

struct Playback {
  bool started = false;
  std::vector<replay_check::FrameDigest> digests;
  int lastStage = -1;  // the stage index at the last game update
  bool ended = false;  // the game closed by itself (the program ended) within the limit
};

// The first difference between a recorded game and its playback, up to the update on which the
// recording ended its last stage (the playback ends the game there). Nothing when they agree.
std::optional<std::string> PlaybackDifference(
    const std::vector<replay_check::FrameDigest>& recorded,
    const std::vector<replay_check::FrameDigest>& played);

// Plays a replay file back from stage 0 on the null back end: from slot `slot`, or as the
// title's demo when it is kDemoReplaySlot. watch, when given, sees every game update.
Playback PlayBack(const std::string& runDir, const std::vector<std::uint8_t>& file, int slot,
                  int shellFrameLimit, const std::function<void(const CL_GAME&)>& watch = nullptr);

}  // namespace autoplay
