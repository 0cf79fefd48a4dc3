/*
 * Checks the archive reader against small archives built by the test fixture, scrambled with a key
 * and opened in one of three ways: streamed from a byte source, loaded whole, or borrowed from a
 * caller's memory image. Most tests open an archive, then exercise lookups through PakOpenFile and
 * PakReadFile, finds, directory changes and file info, and compare contents or failure reasons.
 * Two ByteSource subclasses fake a disk that fails after the header and a file far larger than its
 * bytes, so error paths can be reached without big files. Name helpers (path splitting, name
 * records, lead bytes, wildcards) are also tested directly for each code-page kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/settings.h"
#include "archive_fixture.h"
#include "tests/support/temp_dir.h"

namespace archive {
namespace {

using testing::HandArchive;
using testing::MakeHandArchive;

// Reads through a 5-byte buffer so every file takes several reads: the 11-byte A.TXT comes back as
// 5, 5 and 1 bytes, then a 0 ends the loop. A failed open returns the marker "<not found>", which
// no file in the hand archives contains.
std::string ReadAll(const PAK_ARCHIVE& pak, const char* path) {
  PAK_FILE file;
  if (PakOpenFile(&file, pak, path, 0) != 0) return "<not found>";
  std::string out;
  char buffer[5];
  // Stops on 0 (end of file) and also on any negative result, so a read error ends the text early
  // instead of looping.
  for (std::int64_t n; (n = PakReadFile(&file, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  return out;
}

// The parameter is the archive version handed to MakeHandArchive; the suite runs it for versions
// 1, 2 and 4.
class HandAssembledArchive : public ::testing::TestWithParam<int> {};

TEST_P(HandAssembledArchive, ServesItsFilesWhateverTheCaseAndSeparators) {
  const HandArchive hand = MakeHandArchive(GetParam());
  PAK_ARCHIVE pak;
  ASSERT_EQ(PakOpenArchiveStreamed(
                &pak, MakeMemorySource(hand.Scrambled(PakMakeKey(kGameArchiveKeyString))),
                kGameArchiveKeyString),
            0);
  // Lookups ignore case and accept either separator and a leading backslash, so all four spellings
  // reach the one stored "Bgm.csv".
  for (const char* path : {"csv/bgm.csv", "CSV\\BGM.CSV", "\\CSV\\BGM.CSV", "CSV/Bgm.csv"}) {
    EXPECT_EQ(ReadAll(pak, path), "1,2\n") << path;
  }
  EXPECT_EQ(ReadAll(pak, "A.TXT"), std::string(11, 'A'));
  // A directory name, the same name with a trailing separator, and a file placed under the wrong
  // directory all fail to open as files.
  EXPECT_EQ(ReadAll(pak, "CSV"), "<not found>");
  EXPECT_EQ(ReadAll(pak, "CSV\\"), "<not found>");
  EXPECT_EQ(ReadAll(pak, "CSV/a.txt"), "<not found>");
  // Versions 1 and 2 leave the code-page kind at 0, while the version-four hand archive yields
  // kind 2.
  EXPECT_EQ(pak.codePageKind, GetParam() == 4 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, HandAssembledArchive, ::testing::Values(1, 2, 4));

TEST(PakReader, EveryOpenModeReadsTheSameFiles) {
  const HandArchive hand = MakeHandArchive(2);
  const std::vector<std::uint8_t> scrambled = hand.Scrambled(PakMakeKey(kGameArchiveKeyString));

  PAK_ARCHIVE whole;
  ASSERT_EQ(PakOpenArchiveLoadWhole(&whole, MakeMemorySource(scrambled), kGameArchiveKeyString), 0);
  EXPECT_NE(PakGetMemoryImage(&whole), nullptr);
  EXPECT_EQ(ReadAll(whole, "a.txt"), std::string(11, 'A'));

  // Works on a copy, because opening from memory descrambles the caller's bytes in place and
  // scrambles them back at close; the check after the block relies on this copy staying comparable
  // to scrambled.
  std::vector<std::uint8_t> image = scrambled;
  {
    PAK_ARCHIVE memory;
    ASSERT_EQ(PakOpenArchiveFromMemory(&memory, image.data(), image.size(), kGameArchiveKeyString),
              0);
    EXPECT_EQ(ReadAll(memory, "csv\\bgm.csv"), "1,2\n");
    EXPECT_EQ(ReadAll(memory, "a.txt"), std::string(11, 'A'));
  }
  EXPECT_EQ(image, scrambled) << "the caller's image is scrambled back when the archive closes";

  PAK_ARCHIVE again;
  ASSERT_EQ(PakOpenArchiveFromMemory(&again, image.data(), image.size(), kGameArchiveKeyString), 0);
  // The context is already holding an archive from the line above, so a second open into it is
  // refused with -1.
  EXPECT_EQ(PakOpenArchiveFromMemory(&again, image.data(), image.size(), kGameArchiveKeyString), -1)
      << "a context holds one archive";
}

// Serves the first bytes of an archive, its header among them, and fails every read past them,
// as a file on a failing disk does.
class FailsPastTheStart : public ByteSource {
 public:
  explicit FailsPastTheStart(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    // Any read whose end passes kPakHeaderSizeV4 fails, so the header can be read and the next
    // read of the archive fails. Size still reports the full length, so the open gets past its
    // size checks first.
    if (offset + size > kPakHeaderSizeV4) return -1;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), size,
                static_cast<std::uint8_t*>(buffer));
    return static_cast<std::int64_t>(size);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

using OpenFromSource = int (*)(PAK_ARCHIVE*, std::unique_ptr<ByteSource>, const char*,
                               const char**);
using OpenFromPath = int (*)(PAK_ARCHIVE*, const char*, const char*, const char**);

// Pairs each open mode's source entry point with its path entry point, so one loop can drive both
// modes with the same expectations.
struct OpenMode {
  const char* name;
  OpenFromSource fromSource;
  OpenFromPath fromPath;
  bool memoryImage;           // whether the open keeps the whole archive in memory
  // Each mode reports a different reason for the same unreadable file, because the streamed mode
  // fails reading the table block and the whole-load mode fails reading the archive.
  const char* unreadableWhy;  // the reason when the file cannot be read past its header
};

// The lambdas give both path overloads one signature; the whole-load path overload takes an extra
// argument, passed here as 0.
const OpenMode kOpenModes[] = {
    {"streamed", PakOpenArchiveStreamed,
     [](PAK_ARCHIVE* a, const char* path, const char* key, const char** why) {
       return PakOpenArchiveStreamed(a, path, key, why);
     },
     false, "table block cannot be read"},
    {"loaded whole", PakOpenArchiveLoadWhole,
     [](PAK_ARCHIVE* a, const char* path, const char* key, const char** why) {
       return PakOpenArchiveLoadWhole(a, path, key, 0, why);
     },
     true, "archive cannot be read"},
};

// The scrambled archive is written to a temporary file so the path overloads can be checked
// against the source overloads; a path that does not exist fails with "no such archive file" in
// every mode.
TEST(PakReader, EachOpenModeOpensAFileByPathTheWayItOpensASource) {
  const std::vector<std::uint8_t> scrambled =
      MakeHandArchive(2).Scrambled(PakMakeKey(kGameArchiveKeyString));
  const vxo::test::TempDir dir;
  const std::string path = dir.File("data.dat");
  testing::WriteFile(path, scrambled);
  for (const OpenMode& mode : kOpenModes) {
    SCOPED_TRACE(mode.name);
    PAK_ARCHIVE byPath;
    ASSERT_EQ(mode.fromPath(&byPath, path.c_str(), kGameArchiveKeyString, nullptr), 0);
    EXPECT_EQ(PakGetMemoryImage(&byPath) != nullptr, mode.memoryImage);
    EXPECT_EQ(ReadAll(byPath, "csv/bgm.csv"), "1,2\n");

    PAK_ARCHIVE missing;
    const char* why = nullptr;
    EXPECT_EQ(mode.fromPath(&missing, (path + ".none").c_str(), kGameArchiveKeyString, &why), -1);
    EXPECT_STREQ(why, "no such archive file");
  }
}

TEST(PakReader, AFileThatCannotBeReadPastItsHeaderFailsTheOpenAndLeavesTheContextFree) {
  const std::vector<std::uint8_t> scrambled =
      MakeHandArchive(2).Scrambled(PakMakeKey(kGameArchiveKeyString));
  for (const OpenMode& mode : kOpenModes) {
    SCOPED_TRACE(mode.name);
    PAK_ARCHIVE pak;
    const char* why = nullptr;
    EXPECT_EQ(mode.fromSource(&pak, std::make_unique<FailsPastTheStart>(scrambled),
                              kGameArchiveKeyString, &why),
              -1);
    EXPECT_STREQ(why, mode.unreadableWhy);
    EXPECT_FALSE(pak.open);
    // Reopening into the same context succeeds, which shows the failed open left it free rather
    // than half-open.
    EXPECT_EQ(mode.fromSource(&pak, MakeMemorySource(scrambled), kGameArchiveKeyString, nullptr),
              0);
  }
}

// Data and tables may run up to the very end of what holds them: the last byte of the archive
// is a file's last byte, and a directory's entries end the table block.
TEST(PakReader, AFileOrADirectoryMayEndExactlyWhereItsHolderEnds) {
  // Appends "end\n" after every existing byte and points the bgm entry's data field (entry + 32,
  // counted from dataArea) at it. "end\n" has the same 4 bytes as "1,2\n", so the size field stays
  // valid and the file's last byte is the archive's last byte.
  const PakKey key = PakMakeKey(kGameArchiveKeyString);
  HandArchive dataLast = MakeHandArchive(2);
  const std::size_t end = dataLast.plain.size();
  for (char c : std::string("end\n")) dataLast.plain.push_back(static_cast<std::uint8_t>(c));
  testing::PutU32(&dataLast.plain, dataLast.bgmEntry + 32,
                  static_cast<std::uint32_t>(end - dataLast.dataArea));

  // A copy of CSV's one entry appended to the table block (which ends the file), and CSV's
  // directory pointed at it.
  HandArchive entriesLast = MakeHandArchive(2);
  // Copies the bgm entry's bytes so they can be appended as a second copy of CSV's only entry.
  const std::vector<std::uint8_t> bgm(
      entriesLast.plain.begin() + static_cast<std::ptrdiff_t>(entriesLast.bgmEntry),
      entriesLast.plain.begin() +
          static_cast<std::ptrdiff_t>(entriesLast.bgmEntry + entriesLast.entrySize));
  const std::size_t blockSize = entriesLast.plain.size() - entriesLast.tableBlock;
  entriesLast.plain.insert(entriesLast.plain.end(), bgm.begin(), bgm.end());
  // The header field at offset 4 holds the table block size, here grown by one entry.
  testing::PutU32(&entriesLast.plain, 4, static_cast<std::uint32_t>(blockSize + bgm.size()));
  // CSV's entries field (directory + 12) counts from fileTable, so the new entries sit at
  // blockSize minus fileTable's distance into the block. For example, tableBlock 100, fileTable
  // 150 and block size 200 put the copy at byte 300 and give the field 150.
  testing::PutU32(
      &entriesLast.plain, entriesLast.csvDirectory + 12,
      static_cast<std::uint32_t>(blockSize - (entriesLast.fileTable - entriesLast.tableBlock)));

  const struct {
    const char* name;
    const HandArchive& hand;
    const char* bgm;
  } cases[] = {{"data at the archive's end", dataLast, "end\n"},
               {"entries at the table block's end", entriesLast, "1,2\n"}};
  // Each case is read both from a stream and from a borrowed image, since the two open modes read
  // the tables from different places.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PAK_ARCHIVE streamed;
    ASSERT_EQ(PakOpenArchiveStreamed(&streamed, MakeMemorySource(c.hand.Scrambled(key)),
                                     kGameArchiveKeyString),
              0);
    EXPECT_EQ(ReadAll(streamed, "csv/bgm.csv"), c.bgm);
    // The image is declared before the archive so that the archive, which borrows it, is destroyed
    // first.
    std::vector<std::uint8_t> image = c.hand.Scrambled(key);
    PAK_ARCHIVE memory;
    ASSERT_EQ(PakOpenArchiveFromMemory(&memory, image.data(), image.size(), kGameArchiveKeyString),
              0);
    EXPECT_EQ(ReadAll(memory, "csv/bgm.csv"), c.bgm);
  }

  // An empty directory whose entries would begin right at the block's end.
  HandArchive emptyLast = MakeHandArchive(2);
  // Sets CSV's entry count (directory + 8) to 0 and its entries field to the end of the block, so
  // the empty range starts exactly where the block ends.
  testing::PutU32(&emptyLast.plain, emptyLast.csvDirectory + 8, 0);
  testing::PutU32(&emptyLast.plain, emptyLast.csvDirectory + 12,
                  static_cast<std::uint32_t>(emptyLast.plain.size() - emptyLast.fileTable));
  PAK_ARCHIVE pak;
  ASSERT_EQ(PakOpenArchiveStreamed(&pak, MakeMemorySource(emptyLast.Scrambled(key)),
                                   kGameArchiveKeyString),
            0);
  EXPECT_EQ(PakChangeDirectory(&pak, "csv", 1, nullptr), 0) << "an empty directory is entered";
}

// A default-constructed context holds no archive, so every lookup fails, and even "\\" fails
// because there is no root to return to.
TEST(PakReader, AContextHoldingNoArchiveServesNothing) {
  PAK_ARCHIVE empty;
  PAK_FILE file;
  StreamFindResult result;
  EXPECT_FALSE(PakFindEntry("a.txt", empty));
  EXPECT_EQ(PakOpenFile(&file, empty, "a.txt", 0), -1);
  EXPECT_FALSE(PakFindFirstEntry(empty, "*", &result));
  EXPECT_EQ(PakChangeDirectory(&empty, "\\", 1, nullptr), -1) << "no root to return to";
  EXPECT_EQ(PakChangeDirectory(&empty, "csv", 1, nullptr), -1);
}

// Presents an archive header over a file of the given size whose every later read fails.
class HeaderOnly : public FailsPastTheStart {
 public:
  // Claims a much larger file than its bytes so a huge table block size is not rejected as running
  // past the file, while every read past the header still fails.
  HeaderOnly(std::vector<std::uint8_t> bytes, std::uint64_t size)
      : FailsPastTheStart(std::move(bytes)), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  std::uint64_t size_;
};

// Exactly 64 MiB passes the size limit and fails only when the block is read; one byte more is
// refused by the limit itself. The two reason strings tell the cases apart, and the 1 GiB reported
// size keeps the file length out of the way.
TEST(PakReader, TheTableBlockMayTakeUpTo64MiB) {
  const struct {
    std::uint32_t blockSize;
    const char* why;
  } cases[] = {{64u << 20, "table block cannot be read"},
               {(64u << 20) + 1, "table block larger than 64 MiB"}};
  for (const auto& c : cases) {
    HandArchive hand = MakeHandArchive(2);
    testing::PutU32(&hand.plain, 4, c.blockSize);
    PAK_ARCHIVE pak;
    const char* why = nullptr;
    EXPECT_EQ(PakOpenArchiveStreamed(
                  &pak,
                  std::make_unique<HeaderOnly>(hand.Scrambled(PakMakeKey(kGameArchiveKeyString)),
                                               std::uint64_t{1} << 30),
                  kGameArchiveKeyString, &why),
              -1);
    EXPECT_STREQ(why, c.why) << "block size " << c.blockSize;
  }
}

TEST(PakReader, KeysDecideWhoCanOpen) {
  const HandArchive hand = MakeHandArchive(2);
  const char* reason = nullptr;

  PAK_ARCHIVE withSecondKey;
  // An archive scrambled with PakSecondKey opens whatever key string is given, here an arbitrary
  // one.
  EXPECT_EQ(PakOpenArchiveStreamed(&withSecondKey, MakeMemorySource(hand.Scrambled(PakSecondKey())),
                                   "anything at all"),
            0);
  EXPECT_EQ(ReadAll(withSecondKey, "a.txt"), std::string(11, 'A'));

  PAK_ARCHIVE otherKey;
  EXPECT_EQ(PakOpenArchiveStreamed(&otherKey, MakeMemorySource(hand.Scrambled(PakMakeKey("OTHER"))),
                                   kGameArchiveKeyString, &reason),
            -1);
  EXPECT_STREQ(reason, "not an archive, or made with another key");

  PAK_ARCHIVE noKey;
  // Scrambled with no key string and opened with "", matching the key test that gives both the
  // same key.
  EXPECT_EQ(
      PakOpenArchiveStreamed(&noKey, MakeMemorySource(hand.Scrambled(PakMakeKey(nullptr))), ""), 0)
      << "an empty key string means no key string";

  // A failed open from memory must not leave the caller's bytes half descrambled, so the image is
  // compared with a copy taken before the open.
  std::vector<std::uint8_t> image = hand.Scrambled(PakMakeKey("OTHER"));
  const std::vector<std::uint8_t> given = image;
  PAK_ARCHIVE memory;
  EXPECT_EQ(PakOpenArchiveFromMemory(&memory, image.data(), image.size(), kGameArchiveKeyString),
            -1);
  EXPECT_EQ(image, given) << "a failed open leaves the caller's image as given";
}

TEST(PakReader, SeekingStaysInsideTheFileAndEndOfFileComesOnlyAfterTheLastByte) {
  const HandArchive hand = MakeHandArchive(2);
  std::vector<std::uint8_t> image = hand.Scrambled(PakMakeKey(kGameArchiveKeyString));
  PAK_ARCHIVE pak;  // after the image it borrows
  ASSERT_EQ(PakOpenArchiveFromMemory(&pak, image.data(), image.size(), kGameArchiveKeyString), 0);

  for (const char* path : {"csv/bgm.csv", "a.txt"}) {  // stored and packed
    PAK_FILE file;
    ASSERT_EQ(PakOpenFile(&file, pak, path, 0), 0);
    // The entry's size is the readable length for both the stored and the packed file, as the full
    // read below confirms.
    const std::int64_t size = file.entry.size;
    char buffer[32];
    // Seeks clamp into 0..size: 100 past the end lands on size, -1000 lands on 0, and INT64_MIN
    // lands on 0 without overflow. A seek with an unknown origin such as 7 returns -1.
    EXPECT_EQ(PakSeekFile(&file, 100, 2), 0);
    EXPECT_EQ(PakTellFile(file), size);
    // End of file is set only by a read that finds no bytes left, not by a seek to the end or by
    // reading the last byte; any seek clears it again.
    EXPECT_EQ(PakEofFile(file), 0);
    EXPECT_EQ(PakReadFile(&file, buffer, 1), 0);
    EXPECT_EQ(PakEofFile(file), -1);
    EXPECT_EQ(PakSeekFile(&file, -1000, 1), 0);
    EXPECT_EQ(PakTellFile(file), 0);
    EXPECT_EQ(PakEofFile(file), 0) << "a seek clears the end-of-file state";
    EXPECT_EQ(PakReadFile(&file, buffer, sizeof buffer), size);
    EXPECT_EQ(PakEofFile(file), 0) << "reading the last byte leaves the state clear";
    EXPECT_EQ(PakReadFile(&file, buffer, sizeof buffer), 0);
    EXPECT_EQ(PakEofFile(file), -1);
    EXPECT_EQ(PakSeekFile(&file, INT64_MIN, 2), 0);
    EXPECT_EQ(PakTellFile(file), 0);
    EXPECT_EQ(PakSeekFile(&file, 0, 7), -1) << "unknown origin";
  }
}

// Gathers every name a find reports. PakFindFirstEntry gives the first result; after each
// PakFindNextEntry that returns 0 the helper advances the find's index itself, and a nonzero
// return ends the list.
std::vector<std::string> FindAll(const PAK_ARCHIVE& pak, const char* path) {
  std::vector<std::string> names;
  StreamFindResult result;
  auto find = PakFindFirstEntry(pak, path, &result);
  if (!find) return names;
  do {
    names.push_back(result.name);
    if (PakFindNextEntry(find.get(), &result) != 0) break;
    ++find->index;
  } while (true);
  return names;
}

TEST(PakReader, FindsReportDotsThenEntriesInStoredCase) {
  const HandArchive hand = MakeHandArchive(2);
  PAK_ARCHIVE pak;
  ASSERT_EQ(PakOpenArchiveStreamed(
                &pak, MakeMemorySource(hand.Scrambled(PakMakeKey(kGameArchiveKeyString))),
                kGameArchiveKeyString),
            0);
  using Names = std::vector<std::string>;
  // The root lists "." but no "..", a subdirectory lists both, and names come back in their stored
  // case ("CSV", "Bgm.csv") whatever case the pattern used.
  EXPECT_EQ(FindAll(pak, "*"), (Names{".", "CSV", "a.txt"}));
  EXPECT_EQ(FindAll(pak, "csv\\*"), (Names{".", "..", "Bgm.csv"}));
  EXPECT_EQ(FindAll(pak, "csv/*.csv"), (Names{"Bgm.csv"}));
  EXPECT_EQ(FindAll(pak, "*.TXT"), (Names{"a.txt"}));
  EXPECT_EQ(FindAll(pak, "*.png"), Names{});
  EXPECT_EQ(FindAll(pak, "nowhere/*"), Names{});
  // A 300-character pattern is refused and yields no names, rather than being matched.
  EXPECT_EQ(FindAll(pak, std::string(300, '*').c_str()), Names{}) << "over-long pattern";

  StreamFindResult result;
  auto find = PakFindFirstEntry(pak, "a.txt", &result);
  ASSERT_TRUE(find);
  // A find on a plain name reports that single entry with its file attributes: not a directory, 11
  // bytes, and a write time in the year 2000.
  EXPECT_EQ(result.directory, 0);
  EXPECT_EQ(result.sizeLow, 11u);
  EXPECT_EQ(result.lastWriteTime.year, 2000);
}

TEST(PakReader, ChangingDirectoryWalksTheTree) {
  const HandArchive hand = MakeHandArchive(2);
  std::vector<std::uint8_t> image = hand.Scrambled(PakMakeKey(kGameArchiveKeyString));
  PAK_ARCHIVE pak;
  ASSERT_EQ(PakOpenArchiveFromMemory(&pak, image.data(), image.size(), kGameArchiveKeyString), 0);
  // The root has no parent, so ".." fails there.
  EXPECT_EQ(PakChangeDirectory(&pak, "..", 1, nullptr), -1) << "no parent above the root";
  EXPECT_EQ(PakChangeDirectory(&pak, "csv", 1, nullptr), 0);
  EXPECT_EQ(ReadAll(pak, "bgm.csv"), "1,2\n");
  EXPECT_EQ(PakChangeDirectory(&pak, "..", 1, nullptr), 0);
  EXPECT_EQ(pak.currentDirectory.offset, 0u);
  EXPECT_EQ(PakChangeDirectory(&pak, "csv/", 1, nullptr), 0) << "a trailing separator is allowed";
  EXPECT_EQ(PakChangeDirectory(&pak, "\\", 1, nullptr), 0);
  EXPECT_EQ(pak.currentDirectory.offset, 0u);
  PakSearchRecord failed;
  // With the third argument 1, a failed walk puts the current directory back at the root and
  // writes the component that failed, "NOPE", into the given record.
  EXPECT_EQ(PakChangeDirectory(&pak, "CSV/NOPE", 1, &failed), -1);
  EXPECT_EQ(pak.currentDirectory.offset, 0u) << "restored on failure";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(failed.name.data())), "NOPE");
  // With 0, the walk stops in CSV (offset 16) instead of being undone; the lookup below still
  // reaches a.txt because a leading backslash starts from the root.
  EXPECT_EQ(PakChangeDirectory(&pak, "CSV/NOPE", 0, nullptr), -1);
  EXPECT_EQ(pak.currentDirectory.offset, 16u) << "left where the walk stopped";
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  EXPECT_EQ(PakGetFileInfo(pak, "\\a.txt", &offset, &size), 0);
  EXPECT_EQ(offset, hand.aTxtData);
  EXPECT_EQ(size, 11u);
}

struct WildcardCase {
  const char* name;
  const char* pattern;
  bool matches;
};

// PakMatchWildcard returns 0 on a match. The "AXBYB" and "A.B.PNG" rows pin down that a '*' is not
// tried against later places where the rest of the pattern could match; "**B" still matches "AB",
// and '?' needs exactly one character.
TEST(PakMatchWildcard, Table) {
  const WildcardCase cases[] = {
      {"BGM.CSV", "*.CSV", true},
      {"AXBYB", "A*B", false},
      {"A.B.PNG", "*.PNG", false},
      {"ABC", "A?C", true},
      {"AC", "A?C", false},
      {"ABC", "*", true},
      {"", "*", true},
      {"ABC", "ABC", true},
      {"ABCD", "ABC", false},
      {"ABC", "ABCD", false},
      {"AB", "**B", true},
      {"", "?", false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(PakMatchWildcard(c.name, c.pattern, 0) == 0, c.matches)
        << c.name << " ~ " << c.pattern;
  }
}

TEST(PakNames, DoubleByteCharactersFollowTheCodePage) {
  // In Shift-JIS (kind 0/1) 0x81 leads a pair, so the '\' after it is part of the character
  // and the 'a' after 0x81 is not upper-cased; with code page 949 every byte from 0x80 leads.
  PAK_ARCHIVE shiftJis;
  PAK_ARCHIVE korean;
  korean.codePageKind = 2;
  std::string file;
  std::string directory;
  // The split is made at the last separator outside a double-byte character: after 0x81 the
  // backslash belongs to the character, so the file part is "\x81\\".
  PakSplitPath("DIR\\\x81\\", shiftJis, &file, &directory);
  EXPECT_EQ(directory, "DIR\\");
  EXPECT_EQ(file, "\x81\\");
  // In Shift-JIS 0xA0 is a single byte, so the trailing backslash is a separator and the whole
  // string is the directory; in the Korean kind 0xA0 leads a pair and the split moves back.
  PakSplitPath("DIR\\\xA0\\", shiftJis, &file, &directory);
  EXPECT_EQ(directory, "DIR\\\xA0\\") << "0xA0 is a single byte in Shift-JIS";
  PakSplitPath("DIR\\\xA0\\", korean, &file, &directory);
  EXPECT_EQ(directory, "DIR\\");

  PakSearchRecord record;
  std::size_t length = 0;
  // A record holds one path component, up to the '/'. Three bytes are consumed, and single-byte
  // letters are upper-cased except the 'a' that is bound to the 0x81 lead byte.
  ASSERT_EQ(PakMakeNameRecord(&record, shiftJis,
                              "\x81"
                              "ab/rest",
                              &length),
            0);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.name.data())),
            "\x81"
            "aB");
  EXPECT_EQ(record.units, 1);
  // The parity is the byte sum of the stored name: 0x81 + 'a' + 'B' = 129 + 97 + 66 = 292.
  EXPECT_EQ(record.parity, 0x81 + 'a' + 'B');
  // A 256-byte component is refused, the same limit the writer enforces when it rejects 256 bytes
  // and accepts 255.
  EXPECT_EQ(PakMakeNameRecord(&record, shiftJis, std::string(256, 'x').c_str(), nullptr), -1)
      << "over-long component";
}

TEST(PakNames, TheCodePageOfAVersionFourArchiveDecidesItsKind) {
  const struct {
    std::uint32_t codePage;
    int kind;
  } cases[] = {{932, 1}, {949, 2}, {950, 3}, {936, 4}, {1252, 0}, {0, 0}};
  for (const auto& c : cases) {
    HandArchive hand = MakeHandArchive(4);
    // Offset 24 of the version-four header holds the code page. 932, 949, 950 and 936 give kinds 1
    // to 4, and any other value, 0 included, gives kind 0.
    testing::PutU32(&hand.plain, 24, c.codePage);
    PAK_ARCHIVE pak;
    ASSERT_EQ(PakOpenArchiveStreamed(
                  &pak, MakeMemorySource(hand.Scrambled(PakMakeKey(kGameArchiveKeyString))),
                  kGameArchiveKeyString),
              0);
    EXPECT_EQ(pak.codePageKind, c.kind) << "code page " << c.codePage;
  }
}

TEST(PakNames, LeadBytesOfEachCodePageKind) {
  // Kinds 0 and 1 (Shift-JIS) lead with 0x81-0x9F and 0xE0-0xFC; kinds 2-4 with every byte from
  // 0x80; names known to be single-byte have no lead bytes at all.
  const struct {
    std::uint8_t byte;
    bool shiftJis, wide;
  } cases[] = {
      {0x7F, false, false}, {0x80, false, true}, {0x81, true, true},   {0x9F, true, true},
      {0xA0, false, true},  {0xDF, false, true}, {0xE0, true, true},   {0xFC, true, true},
      {0xFD, false, true},  {0xFF, false, true}, {'\\', false, false}, {'a', false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << int{c.byte});
    EXPECT_FALSE(PakIsLeadByte(kPakSingleByteNames, c.byte));
    for (int kind : {0, 1}) EXPECT_EQ(PakIsLeadByte(kind, c.byte), c.shiftJis) << "kind " << kind;
    for (int kind : {2, 3, 4}) EXPECT_EQ(PakIsLeadByte(kind, c.byte), c.wide) << "kind " << kind;
  }
}

TEST(PakReader, RefusesVersionsAboveFour) {
  HandArchive hand = MakeHandArchive(2);
  // Byte 2 of the header holds the version. The archive is scrambled and opened with no key
  // string, so the refusal comes from the version and not from a key mismatch.
  hand.plain[2] = 5;
  PAK_ARCHIVE pak;
  const char* reason = nullptr;
  EXPECT_EQ(PakOpenArchiveStreamed(&pak, MakeMemorySource(hand.Scrambled(PakMakeKey(nullptr))),
                                   nullptr, &reason),
            -1);
  EXPECT_STREQ(reason, "archive version not supported");
  EXPECT_FALSE(pak.open);
}

}  // namespace
}  // namespace archive
