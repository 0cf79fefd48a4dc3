#pragma once
// The line a replay slot shows in the replay list and the replay-save chooser.
#include <string>

#include "shell/codec/replay_record.h"

inline constexpr const char* kNoReplayData = "--- NO DATA ---";

// Reads the slot into record. With data: name, score, the stage the recorded game ended in ("C"
// for a cleared game) and date; without: "--- NO DATA ---" and hasData false.
struct ReplaySlotLine {
  std::string text;
  bool hasData = false;
};
ReplaySlotLine ReadReplaySlotLine(REPLAY_DATA& record, int slot);
