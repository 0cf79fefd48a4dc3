#include "shell/saved/replay.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "shell/loop/input.h"
#include "shell/saved/disk_read.h"
#include "shell/saved/file_write.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/score.h"

ReplayPlayer g_replayPlayer;

namespace {

using replay_record::kRecordedButtons;
using replay_record::kStages;

bool IsStageIndex(int stage) {
  return stage >= 0 && stage < kStages;
}

// Lives are kept as a double by the player; the replay stores whole lives.
std::int32_t WholeLives(double lives) {
  if (std::isnan(lives)) return 0;
  return static_cast<std::int32_t>(
      std::trunc(std::clamp(lives, double{INT32_MIN}, double{INT32_MAX})));
}

// Bit i set when virtual button i is held.
std::uint8_t HeldButtons(const std::array<int, kVirtualButtons>& counters) {
  std::uint8_t held = 0;
  for (int i = 0; i < kRecordedButtons; ++i) {
    if (counters[i] > 0) held |= static_cast<std::uint8_t>(1u << i);
  }
  return held;
}

// The counters of buttons 0-7 one frame on, with the held buttons of byte held.
template <typename Counters>
void StepCounters(Counters& counters, std::uint8_t held) {
  for (int i = 0; i < kRecordedButtons; ++i) StepButtonCounter(counters[i], (held >> i) & 1u);
}

// The recorded byte of a frame, or no buttons where nothing was recorded.
std::uint8_t RecordedByte(const REPLAY_STAGE& stage, int frame) {
  if (frame < 0 || static_cast<std::size_t>(frame) >= replay_record::StoredFrames(stage)) return 0;
  return stage.input[static_cast<std::size_t>(frame)];
}

void GivePlayerStageStart(const REPLAY_STAGE& stage) {
  if (g_replayPlayer.lives != nullptr) *g_replayPlayer.lives = stage.lives;
  if (g_replayPlayer.score != nullptr) *g_replayPlayer.score = stage.score;
}

void TakePlayerStageStart(REPLAY_STAGE& stage) {
  if (g_replayPlayer.lives != nullptr) stage.lives = WholeLives(*g_replayPlayer.lives);
  if (g_replayPlayer.score != nullptr) stage.score = *g_replayPlayer.score;
}

bool MakeReplayFolder() {
  if (mkdir(kReplayFolder, 0777) == 0 || errno == EEXIST) return true;
  kit::log::Writef("cannot create the folder %s (errno %d)", kReplayFolder, errno);
  return false;
}

}  // namespace

std::string ReplayFilePath(int slot) {
  if (slot == kDemoReplaySlot) return std::string(kReplayFolder) + "/demo.dat";
  return std::string(kReplayFolder) + "/" + std::to_string(slot) + ".dat";
}

void BeginReplay(REPLAY_DATA& record) {
  record.frameIndex = 0;
  record.playback = PlaybackByte(g_gameMode);
  record.currentStage = g_startStage;
  record.rebuiltCounters.fill(0);
  if (record.playback == 0) return;  // the start stage keeps lives 10 and score 0, the start values

  LoadReplayFile(record, g_replaySlot);  // a replay that is not there plays no buttons
  for (int i = 0; i < kRecordedButtons; ++i) g_input.vbEnabled[i] = 0;
  g_input.vbEnabled[VB_STOP] = 1;
  if (IsStageIndex(record.currentStage)) GivePlayerStageStart(record.stages[record.currentStage]);
}

void StepReplayFrame(REPLAY_DATA& record) {
  if (!IsStageIndex(record.currentStage)) return;
  REPLAY_STAGE& stage = record.stages[record.currentStage];

  if (record.playback == 0) {
    const std::uint8_t held = HeldButtons(g_input.vb);
    stage.input.push_back(held);
    ++record.frameIndex;
    // The game reads the counters playback will give it, not the live ones: they differ after a
    // pause, during which the live counters ran on while the game stood still.
    StepCounters(record.rebuiltCounters, held);
    std::copy(record.rebuiltCounters.begin(), record.rebuiltCounters.end(), g_input.vb.begin());
    return;
  }

  StepCounters(g_input.vb, RecordedByte(stage, record.frameIndex));
  ++record.frameIndex;
  if (record.frameIndex >= stage.frameCount) record.frameIndex = std::max(stage.frameCount - 1, 0);
}

void NextReplayStage(REPLAY_DATA& record) {
  ++record.currentStage;
  if (!IsStageIndex(record.currentStage)) return;  // after the last stage the game clear stores it

  REPLAY_STAGE& next = record.stages[record.currentStage];
  if (record.playback == 0) {
    if (record.currentStage > 0)
      record.stages[record.currentStage - 1].frameCount = record.frameIndex;
    TakePlayerStageStart(next);
  } else {
    GivePlayerStageStart(next);
  }
  record.frameIndex = 0;
  // Every stage starts with all buttons up: the game holds them at zero for its first frames.
  record.rebuiltCounters.fill(0);
}

bool SaveReplayFile(const REPLAY_DATA& record, int slot) {
  const std::vector<std::uint8_t> bytes = replay_record::Encode(g_scoreTable.current, record);
  // A replay longer than the loader accepts could never be played back: saving it over the slot
  // would only lose the replay that was there.
  if (bytes.size() > replay_record::kMaxFileSize) {
    kit::log::Writef("replay of %zu bytes is longer than a replay may be; not saved", bytes.size());
    return false;
  }
  if (!MakeReplayFolder()) return false;
  return WriteFileAtomically(ReplayFilePath(slot).c_str(), bytes);
}

bool LoadReplayFile(REPLAY_DATA& record, int slot) {
  const std::string path = ReplayFilePath(slot);
  std::vector<std::uint8_t> bytes;
  // One byte over the limit tells a file that is too long from one that just fits.
  if (ReadFromDisk(path.c_str(), replay_record::kMaxFileSize + 1, &bytes) !=
      DiskReadResult::kRead) {
    return false;
  }
  if (bytes.size() > replay_record::kMaxFileSize) {
    kit::log::Writef("%s is longer than a replay may be (over %zu bytes); not loaded", path.c_str(),
                     replay_record::kMaxFileSize);
    return false;
  }
  if (!replay_record::Decode(bytes, record)) {
    kit::log::Writef("%s is not a whole replay (%zu bytes); not loaded", path.c_str(),
                     bytes.size());
    return false;
  }
  return true;
}
