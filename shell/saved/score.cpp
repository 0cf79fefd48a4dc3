#include "shell/saved/score.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "kit/base/clock.h"
#include "kit/base/log.h"
#include "shell/saved/disk_read.h"
#include "shell/saved/file_write.h"

SCORE_TABLE g_scoreTable;

void InitScoreTable() {
  g_scoreTable = SCORE_TABLE{};
}

void LoadScoreFile(SCORE_TABLE& table) {
  std::vector<std::uint8_t> bytes;
  switch (ReadFromDisk(kScoreFileName, score_record::kFileSize, &bytes)) {
    case DiskReadResult::kRead:
      if (score_record::DecodeScoreFile(bytes, table) < 1 + score_record::kTopCount) {
        kit::log::Writef("%s holds %zu of its %zu bytes; the entries it lacks are kept",
                         kScoreFileName, bytes.size(), score_record::kFileSize);
      }
      break;
    case DiskReadResult::kMissing:
      SaveScoreFile(table);  // on failure the next start tries again
      break;
    case DiskReadResult::kFailed:
      break;  // logged; the player's scores may still be in it, so it is not overwritten
  }
}

bool SaveScoreFile(const SCORE_TABLE& table) {
  const score_record::FileBytes bytes = score_record::EncodeScoreFile(table);
  return WriteFileAtomically(kScoreFileName, bytes);
}

bool InsertScore(SCORE_TABLE& table) {
  const auto place = std::find_if(table.top.begin(), table.top.end(), [&](const SCORE_ENTRY& e) {
    return table.current.score > e.score;
  });
  if (place == table.top.end()) return false;
  std::move_backward(place, table.top.end() - 1, table.top.end());
  *place = table.current;
  SaveScoreFile(table);  // the table keeps the entry even when the file cannot be written
  return true;
}

void FillScoreEntry(SCORE_TABLE& table, std::int64_t score, int stage) {
  SCORE_ENTRY& entry = table.current;
  score_record::SetText(entry.name, table.player.name);
  entry.score = static_cast<std::int32_t>(std::clamp<std::int64_t>(score, INT_MIN, INT_MAX));
  entry.stage = std::clamp(stage, score_record::kMinStage, score_record::kMaxStage);
  const kit::clock::DateTime now = kit::clock::LocalNow();
  char date[64];  // room for five of any int: the text is cut to the field below, not here
  std::snprintf(date, sizeof date, "%d/%02d/%02d %02d:%02d", now.year, now.month, now.day, now.hour,
                now.minute);
  score_record::SetText(entry.date, date);
}
