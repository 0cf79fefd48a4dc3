// The 40-byte score entry and "score.dat": exact bytes, and what hostile bytes decode to.
#include "shell/codec/score_record.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using score_record::EntryBytes;
using ::testing::ElementsAreArray;

// These are the exact 40 bytes of a default SCORE_ENTRY. The hostile cases patch copies of them.
constexpr EntryBytes kDefaultEntryBytes = {
    0xe8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4e, 0x4f, 0x4e, 0x41, 0x4d, 0x45,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x30, 0x31, 0x30, 0x2f, 0x30, 0x36, 0x2f, 0x32,
    0x31, 0x20, 0x31, 0x37, 0x3a, 0x31, 0x37, 0x00, 0x00, 0x00, 0x00, 0x00};

// The bytes are checked both ways: encoding a default entry gives them, and decoding them gives a
// default entry.
TEST(ScoreEntry, DefaultEntryHasItsExactBytes) {
  EXPECT_THAT(score_record::EncodeEntry(SCORE_ENTRY{}), ElementsAreArray(kDefaultEntryBytes));
  EXPECT_EQ(score_record::DecodeEntry(kDefaultEntryBytes), SCORE_ENTRY{});
}

TEST(ScoreEntry, NewScoreFileIsElevenDefaultEntries) {
  const score_record::FileBytes file = score_record::EncodeScoreFile(SCORE_TABLE{});
  // Entry i starts at byte 40 * i.
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_TRUE(std::equal(kDefaultEntryBytes.begin(), kDefaultEntryBytes.end(),
                           file.begin() + static_cast<std::ptrdiff_t>(40 * i)))
        << "entry " << i;
  }
}

TEST(ScoreEntry, TextIsWrittenZeroFilledAndTerminated) {
  SCORE_ENTRY entry;
  // Bytes after the terminator hold 'x' and the date has no terminator, and the encoder must copy
  // neither.
  std::memset(entry.name, 'x', sizeof entry.name);  // leftovers of a longer name behind "AB"
  std::memcpy(entry.name, "AB", 3);
  std::memset(entry.date, '9', sizeof entry.date);  // no terminator at all
  const EntryBytes bytes = score_record::EncodeEntry(entry);

  // The name takes bytes 8-18 and the date bytes 19-39. The name is written up to its terminator
  // and zero-filled after it. The date is cut to 20 characters, with a zero in the last byte.
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 19),
            std::string("AB\0\0\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(std::string(bytes.begin() + 19, bytes.end()), std::string(20, '9') + '\0');
}

// Bytes a file may hold, and the entry they must give.
struct HostileEntryCase {
  const char* what;
  // This is the byte where the patch is copied over the default entry, and the patch must fit
  // within the 40 bytes.
  int offset;
  std::vector<std::uint8_t> patch;
  // These are the fields the patched bytes must decode to.
  std::int32_t stage;
  std::string name;
  std::string date;
};

class ScoreEntryDecode : public ::testing::TestWithParam<HostileEntryCase> {};

TEST_P(ScoreEntryDecode, GivesATerminatedEntryInRange) {
  const HostileEntryCase& c = GetParam();
  EntryBytes bytes = kDefaultEntryBytes;
  std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + c.offset);
  const SCORE_ENTRY entry = score_record::DecodeEntry(bytes);

  EXPECT_EQ(entry.stage, c.stage);
  EXPECT_EQ(entry.name, c.name);
  EXPECT_EQ(entry.date, c.date);
  // The last byte of each text field is zero after decoding, even when the file held none.
  EXPECT_EQ(entry.name[10], 0);
  EXPECT_EQ(entry.date[20], 0);
  // What was read writes back canonical: the same text, zero-filled.
  EXPECT_EQ(score_record::DecodeEntry(score_record::EncodeEntry(entry)), entry);
}

// These fill the whole name and date fields with no zero in them.
const std::vector<std::uint8_t> kEleven(11, 'N');
const std::vector<std::uint8_t> kTwentyOne(21, 'D');

// The stage is read from byte 4 as a little-endian 32-bit value and clamped into -1..3: 7 becomes
// 3, while -5 and INT_MIN become -1. An unterminated name keeps its first 10 characters. A name
// ended early drops what follows its zero.
INSTANTIATE_TEST_SUITE_P(
    HostileBytes, ScoreEntryDecode,
    ::testing::Values(
        HostileEntryCase{"stage above 3", 4, {7, 0, 0, 0}, 3, "NONAME", "2010/06/21 17:17"},
        HostileEntryCase{
            "stage below -1", 4, {0xfb, 0xff, 0xff, 0xff}, -1, "NONAME", "2010/06/21 17:17"},
        HostileEntryCase{"stage INT_MIN", 4, {0, 0, 0, 0x80}, -1, "NONAME", "2010/06/21 17:17"},
        HostileEntryCase{
            "stage -1 kept", 4, {0xff, 0xff, 0xff, 0xff}, -1, "NONAME", "2010/06/21 17:17"},
        HostileEntryCase{"unterminated name", 8, kEleven, 0, "NNNNNNNNNN", "2010/06/21 17:17"},
        HostileEntryCase{"unterminated date", 19, kTwentyOne, 0, "NONAME", std::string(20, 'D')},
        HostileEntryCase{
            "garbage behind the name", 8, {'A', 0, 'Z', 'Z'}, 0, "A", "2010/06/21 17:17"}),
    [](const auto& info) {
      // Non-alphanumeric characters become '_', since gtest parameter names may hold only letters,
      // digits and underscores.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(ScoreFile, ShortFileReplacesOnlyTheEntriesItHoldsWhole) {
  SCORE_TABLE source;
  source.player.score = 1;
  for (int i = 0; i < 10; ++i) source.top[i].score = 100 + i;
  const score_record::FileBytes full = score_record::EncodeScoreFile(source);

  // {bytes in the file, entries replaced}
  const std::vector<std::pair<std::size_t, int>> cases = {{0, 0},  {39, 0},   {40, 1},
                                                          {85, 2}, {439, 10}, {440, 11}};
  for (const auto& [size, replaced] : cases) {
    SCORE_TABLE table;
    EXPECT_EQ(score_record::DecodeScoreFile(std::span(full).first(size), table), replaced) << size;
    EXPECT_EQ(table.player.score, replaced >= 1 ? 1 : 1000) << size;
    for (int i = 0; i < 10; ++i) {
      // top[i] is entry i + 1 in the file, because entry 0 is the player's.
      EXPECT_EQ(table.top[i].score, i + 1 < replaced ? 100 + i : 1000) << size << " entry " << i;
    }
  }

  std::vector<std::uint8_t> longer(full.begin(), full.end());
  // Bytes beyond 440 are ignored: 11 entries are still replaced, and encoding the table again
  // gives the original 440 bytes.
  longer.resize(500, 0xEE);
  SCORE_TABLE table;
  EXPECT_EQ(score_record::DecodeScoreFile(longer, table), 11);
  EXPECT_EQ(score_record::EncodeScoreFile(table), full);
}

}  // namespace
