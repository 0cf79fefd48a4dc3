#include "front/title/replay_slot_line.h"

#include <cstdio>

#include "shell/saved/replay.h"

ReplaySlotLine ReadReplaySlotLine(REPLAY_DATA& record, int slot) {
  ReplaySlotLine line;
  if (!LoadReplayFile(record, slot)) {
    line.text = kNoReplayData;
    return line;
  }
  const SCORE_ENTRY& header = record.header;
  // The header's stage value is the stages cleared minus one: + 2 is the stage the game ended in.
  char stage[16];
  if (header.stage == score_record::kMaxStage) {
    std::snprintf(stage, sizeof stage, "C");
  } else {
    std::snprintf(stage, sizeof stage, "%d", header.stage + 2);
  }
  char text[96];
  std::snprintf(text, sizeof text, "%10s  %09d  %s  %s", header.name, header.score, stage,
                header.date);
  line.text = text;
  line.hasData = true;
  return line;
}
