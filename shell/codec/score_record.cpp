/*
 * Converts score entries and the score file to and from little-endian bytes at fixed offsets. The
 * file functions lay entries back to back, player record first, through EncodeEntry and
 * DecodeEntry. The text helpers keep names and dates terminated and zero-filled in both
 * directions.
 */
#include "shell/codec/score_record.h"

#include <algorithm>
#include <cstring>

#include "shell/codec/little_endian.h"

namespace score_record {
namespace {

// Field offsets of an entry.
constexpr std::size_t kScore = 0;
constexpr std::size_t kStage = 4;
constexpr std::size_t kName = 8;
constexpr std::size_t kDate = kName + kNameSize;
static_assert(kDate + kDateSize == kEntrySize);

// Copies the text of a field up to its terminator (or its last byte) and zero-fills the rest.
void StoreText(std::uint8_t* out, std::span<const char> field) {
  // Stops one byte short of the field, so an unterminated field still gets a terminator from the
  // memset.
  const std::size_t length = strnlen(field.data(), field.size() - 1);
  std::memcpy(out, field.data(), length);
  std::memset(out + length, 0, field.size() - length);
}

void LoadText(std::span<char> field, const std::uint8_t* in) {
  std::size_t length = 0;
  while (length + 1 < field.size() && in[length] != 0) ++length;
  std::memcpy(field.data(), in, length);
  std::memset(field.data() + length, 0, field.size() - length);
}

}  // namespace

EntryBytes EncodeEntry(const SCORE_ENTRY& entry) {
  EntryBytes out{};
  le::StoreI32(out.data() + kScore, entry.score);
  le::StoreI32(out.data() + kStage, entry.stage);
  StoreText(out.data() + kName, entry.name);
  StoreText(out.data() + kDate, entry.date);
  return out;
}

SCORE_ENTRY DecodeEntry(std::span<const std::uint8_t, kEntrySize> bytes) {
  SCORE_ENTRY entry;
  entry.score = le::LoadI32(bytes.data() + kScore);
  // A stored stage value of 7 loads as 3, and -5 loads as -1.
  entry.stage = std::clamp(le::LoadI32(bytes.data() + kStage), kMinStage, kMaxStage);
  LoadText(entry.name, bytes.data() + kName);
  LoadText(entry.date, bytes.data() + kDate);
  return entry;
}

FileBytes EncodeScoreFile(const SCORE_TABLE& table) {
  FileBytes out{};
  auto at = out.begin();
  const EntryBytes player = EncodeEntry(table.player);
  at = std::copy(player.begin(), player.end(), at);
  for (const SCORE_ENTRY& entry : table.top) {
    const EntryBytes bytes = EncodeEntry(entry);
    at = std::copy(bytes.begin(), bytes.end(), at);
  }
  return out;
}

int DecodeScoreFile(std::span<const std::uint8_t> bytes, SCORE_TABLE& table) {
  // Whole entries only, at most eleven: a 100-byte file gives 2, replacing the player record and
  // top[0].
  const std::size_t whole = std::min<std::size_t>(bytes.size() / kEntrySize, 1 + kTopCount);
  for (std::size_t i = 0; i < whole; ++i) {
    const SCORE_ENTRY entry = DecodeEntry(bytes.subspan(i * kEntrySize).first<kEntrySize>());
    (i == 0 ? table.player : table.top[i - 1]) = entry;
  }
  return static_cast<int>(whole);
}

void SetText(std::span<char> field, const char* text) {
  // The size - 1 below needs at least one byte; a null text leaves the field all zeros.
  if (field.empty()) return;
  const std::size_t length = text != nullptr ? strnlen(text, field.size() - 1) : 0;
  if (length > 0) std::memcpy(field.data(), text, length);
  std::memset(field.data() + length, 0, field.size() - length);
}

}  // namespace score_record
