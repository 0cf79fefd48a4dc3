#pragma once
// SCORE_ENTRY, one line of the score table, and "score.dat", the player record and the top ten.
//
// An entry is 40 bytes, little-endian, the same in "score.dat" and at the head of a replay:
//
//   offset  width  field
//    0      4      score
//    4      4      stage value: stages cleared minus 1 (-1 none .. 3 all four)
//    8      11     name, NUL-terminated, at most 10 characters
//   19      21     date "%d/%02d/%02d %02d:%02d", NUL-terminated
//
// "score.dat" is the player record followed by the ten best entries: 440 bytes, no header.
// Text is written zero-filled behind its terminator, so the same table always gives the same bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace score_record {

constexpr std::size_t kEntrySize = 40;
constexpr std::size_t kNameSize = 11;  // 10 characters and the terminator
constexpr std::size_t kDateSize = 21;  // 20 characters and the terminator
constexpr int kTopCount = 10;
constexpr std::size_t kFileSize = kEntrySize * (1 + kTopCount);

constexpr std::int32_t kMinStage = -1;  // no stage cleared
constexpr std::int32_t kMaxStage = 3;   // all four cleared

}  // namespace score_record

struct SCORE_ENTRY {
  std::int32_t score = 1000;
  // Stages cleared minus 1, -1..3. In the player record: the highest value ever reached.
  std::int32_t stage = 0;
  char name[score_record::kNameSize] = "NONAME";
  char date[score_record::kDateSize] = "2010/06/21 17:17";

  bool operator==(const SCORE_ENTRY&) const = default;
};

// The score table: the player record (its name goes into every new entry, its stage value decides
// which stages practice offers), the top ten best first, and the entry of the game just ended
// (which also heads a saved replay).
struct SCORE_TABLE {
  SCORE_ENTRY player;
  std::array<SCORE_ENTRY, score_record::kTopCount> top;
  SCORE_ENTRY current;
};

namespace score_record {

using EntryBytes = std::array<std::uint8_t, kEntrySize>;
using FileBytes = std::array<std::uint8_t, kFileSize>;

EntryBytes EncodeEntry(const SCORE_ENTRY& entry);

// Never fails: the name and date are cut at their last byte if unterminated and zero-filled
// behind the terminator, and the stage value is clamped to -1..3.
SCORE_ENTRY DecodeEntry(std::span<const std::uint8_t, kEntrySize> bytes);

// The player record and the top ten, as "score.dat" holds them.
FileBytes EncodeScoreFile(const SCORE_TABLE& table);

// Reads the player record and then the top ten from the start of bytes, one whole entry at a
// time: a short file replaces only the entries it holds completely and leaves the others as they
// are; bytes past 440 are ignored. Returns the number of entries replaced (0..11).
int DecodeScoreFile(std::span<const std::uint8_t> bytes, SCORE_TABLE& table);

// Copies text into a fixed text field: at most size - 1 characters, terminated, zero-filled.
void SetText(std::span<char> field, const char* text);

}  // namespace score_record
