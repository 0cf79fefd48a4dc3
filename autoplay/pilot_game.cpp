#include "autoplay/pilot_game.h"

#include <fstream>

#include "game/screen/game.h"
#include "shell/codec/replay_record.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"

namespace autoplay {

using replay_check::GameStart;
using replay_check::TakeDigest;

void StageWatcher::Observe(const CL_GAME& game) {
  const OBJECT_WORLD& world = game.world;
  const CL_PLAYER& player = world.player;
  // A stage's first update has cleared the world (its timer starts below 0); the update that
  // ended the stage before it already carries the next stage's index.
  if (stages_.empty() || (stages_.back().stage != game.stageIndex && world.stageTimer < 0)) {
    if (game.stageIndex >= kStageCount) return;
    StageStats stats;
    stats.stage = game.stageIndex;
    stats.livesAtStart = static_cast<int>(player.hitPoints);
    stages_.push_back(stats);
    lastLives_ = player.hitPoints;
    lastLayer_ = player.layer;
    lastPhase_ = -1;
    lastTimeBonus_ = player.timeBonus;
    bossFighting_ = false;
  }
  StageStats& stats = stages_.back();
  // The update that ended the stage ran only the move to the next one.
  if (game.stageIndex != stats.stage) return;
  ++stats.frames;
  if (player.hitPoints < lastLives_) {
    stats.livesLost += static_cast<int>(lastLives_ - player.hitPoints);
  }
  lastLives_ = player.hitPoints;
  if (player.layer != lastLayer_) ++stats.layerSwitches;
  lastLayer_ = player.layer;
  // A phase ends when the boss moves on to the next one, starts dying or vanishes; it was won
  // when the TIME BONUS grew with it.
  const CL_BOSS& boss = world.boss;
  const bool fighting = boss.active != 0 && boss.dying == 0;
  const bool ended = bossFighting_ && (!fighting || boss.phaseIndex != lastPhase_);
  if (ended) {
    if (player.timeBonus > lastTimeBonus_) {
      ++stats.phasesWon;
    } else {
      ++stats.phasesTimedOut;
    }
  }
  bossFighting_ = fighting && boss.phaseIndex >= 0;
  lastPhase_ = boss.phaseIndex;
  lastTimeBonus_ = player.timeBonus;
}

PilotGame::PilotGame(const std::string& runDir, kit::Backend backend) : run_(runDir, backend) {}

bool PilotGame::Start() {
  return run_.Start(GameStart{0, kGameModeNormal, 0});
}

bool PilotGame::Step() {
  const CL_GAME* before = run_.Game();
  replay_check::HeldButtons held = 0;
  // Only the game's own updates ask the pilot: the buttons a menu would see stay untouched.
  if (before != nullptr && before->active == 1) held = pilot_.Choose(before->world);
  const bool going = run_.Step(held);
  const CL_GAME* game = run_.Game();
  if (run_.GameUpdated() && game != nullptr) {
    digests_.push_back(TakeDigest(*game, run_.GameUpdates()));
    watcher_.Observe(*game);
    if (game->world.player.hitPoints <= 0) livesRanOut_ = true;
  }
  return going;
}

bool PilotGame::PlayUntilStage(int stage, int shellFrameLimit) {
  while (run_.ShellFrames() < shellFrameLimit && !livesRanOut_) {
    const CL_GAME* game = run_.Game();
    if (game != nullptr && game->stageIndex >= stage) return true;
    if (!Step()) break;
  }
  const CL_GAME* game = run_.Game();
  return game != nullptr && game->stageIndex >= stage && !livesRanOut_;
}

std::vector<std::uint8_t> PilotGame::ReplayFile(int stagesCleared) const {
  const CL_GAME* game = run_.Game();
  if (game == nullptr) return {};
  SCORE_ENTRY header;
  header.score = game->world.player.score;
  header.stage = stagesCleared - 1;
  REPLAY_DATA record = game->replay;
  // After the last stage the game-clear screen stores that stage's frame count; a run that stops
  // before it shows does the same here.
  REPLAY_STAGE& last = record.stages[replay_record::kStages - 1];
  if (game->stageIndex == kStageCount && last.frameCount == 0) last.frameCount = record.frameIndex;
  return replay_record::Encode(header, record);
}

std::optional<std::string> PlaybackDifference(
    const std::vector<replay_check::FrameDigest>& recorded,
    const std::vector<replay_check::FrameDigest>& played) {
  // The recording's last update ended its last stage and moved on to the next; a playback
  // returns to the title there instead.
  std::vector<replay_check::FrameDigest> expected = recorded;
  if (!expected.empty()) expected.pop_back();
  std::vector<replay_check::FrameDigest> actual = played;
  if (actual.size() > expected.size()) actual.resize(expected.size());
  return replay_check::FirstDifference(expected, actual);
}

Playback PlayBack(const std::string& runDir, const std::vector<std::uint8_t>& file, int slot,
                  int shellFrameLimit, const std::function<void(const CL_GAME&)>& watch) {
  Playback playback;
  replay_check::HeadlessGame run(runDir);
  if (!run.HasData()) return playback;
  {
    std::ofstream out(ReplayFilePath(slot), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) return playback;
  }
  if (!run.Start(GameStart{0, kGameModePlayback, slot})) return playback;
  playback.started = true;
  while (run.ShellFrames() < shellFrameLimit) {
    const bool going = run.Step(0);
    const CL_GAME* game = run.Game();
    if (run.GameUpdated() && game != nullptr) {
      playback.digests.push_back(TakeDigest(*game, run.GameUpdates()));
      playback.lastStage = game->stageIndex;
      if (watch) watch(*game);
    }
    if (!going) {
      playback.ended = true;
      break;
    }
  }
  return playback;
}

}  // namespace autoplay
