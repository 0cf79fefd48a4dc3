// Fuzzes the "score.dat" reader with files of any length, over a table of defaults. It must replace
// exactly the whole entries the file holds (at most 11) and leave the others as they were, every
// entry must come back with its name
// and date terminated and zero-filled behind the terminator and its stage value in -1..3, and the
// table must re-encode and decode to itself.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "shell/codec/score_record.h"

namespace {

bool IsCleanText(std::span<const char> field) {
  const std::size_t length = strnlen(field.data(), field.size());
  if (length == field.size()) return false;  // unterminated
  return std::all_of(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(),
                     [](char c) { return c == 0; });
}

bool IsClean(const SCORE_ENTRY& entry) {
  return entry.stage >= score_record::kMinStage && entry.stage <= score_record::kMaxStage &&
         IsCleanText(entry.name) && IsCleanText(entry.date);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SCORE_TABLE table;
  const int replaced = score_record::DecodeScoreFile({data, size}, table);
  const auto whole =
      std::min<std::size_t>(size / score_record::kEntrySize, 1 + score_record::kTopCount);
  if (replaced != static_cast<int>(whole)) __builtin_trap();

  if (!IsClean(table.player)) __builtin_trap();
  for (std::size_t i = 0; i < table.top.size(); ++i) {
    if (!IsClean(table.top[i])) __builtin_trap();
    if (1 + i >= whole && table.top[i] != SCORE_ENTRY{}) __builtin_trap();
  }

  const score_record::FileBytes encoded = score_record::EncodeScoreFile(table);
  SCORE_TABLE again;
  if (score_record::DecodeScoreFile(encoded, again) != 1 + score_record::kTopCount ||
      again.player != table.player || again.top != table.top) {
    __builtin_trap();
  }
  return 0;
}
