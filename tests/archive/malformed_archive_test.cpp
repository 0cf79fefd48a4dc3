// Archives are outside input: a table of damaged archives, each of which must fail cleanly (the
// open fails with a reason, or the damaged entry is simply not found) without reading or writing
// outside any buffer. The suite also runs under AddressSanitizer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_walk.h"
#include "archive/settings.h"
#include "archive_fixture.h"

namespace archive {
namespace {

using testing::HandArchive;
using testing::MakeHandArchive;
using testing::PutU32;

// Besides kOpenFails, each value names which of the two files must then fail to open.
enum class Outcome { kOpenFails, kBgmNotFound, kATxtNotFound, kBothNotFound };

struct Damage {
  const char* name;
  std::function<void(HandArchive*)> apply;
  Outcome outcome;
};

// Writes into the unscrambled image; scrambling happens only after the damage is applied.
void Set(HandArchive* a, std::size_t at, std::uint32_t value) {
  PutU32(&a->plain, at, value);
}

// Header words as MakeHandArchive writes them: block size at 4, data area at 8, table block at 12,
// file table at 16, directory table at 20. In entries, +32 is the offset, +36 the size and +40 the
// packed size; in directory records, +8 is the count and +12 the first entry.
std::vector<Damage> Damages() {
  return {
      // Header.
      {"cut inside the header", [](HandArchive* a) { a->plain.resize(20); }, Outcome::kOpenFails},
      {"table block larger than 64 MiB", [](HandArchive* a) { Set(a, 4, (64u << 20) + 1); },
       Outcome::kOpenFails},
      {"table block past the end", [](HandArchive* a) { Set(a, 4, 0x1000); }, Outcome::kOpenFails},
      {"table block offset past the end", [](HandArchive* a) { Set(a, 12, 0xFFFFFFF0); },
       Outcome::kOpenFails},
      {"data area past the end", [](HandArchive* a) { Set(a, 8, 0x7FFFFFFF); },
       Outcome::kOpenFails},
      {"file table outside the block", [](HandArchive* a) { Set(a, 16, 0xFFFFFFFF); },
       Outcome::kOpenFails},
      {"directory table outside the block", [](HandArchive* a) { Set(a, 20, 0xFFFFFFF8); },
       Outcome::kOpenFails},
      {"archive cut inside the table block",
       [](HandArchive* a) { a->plain.resize(a->plain.size() - 1); }, Outcome::kOpenFails},
      // Root directory.
      {"root file count overflows 32 bits",
       [](HandArchive* a) { Set(a, a->directoryTable + 8, 0x7FFFFFFF); }, Outcome::kOpenFails},
      {"root first entry past the block",
       [](HandArchive* a) { Set(a, a->directoryTable + 12, 0xFFFFFFF0); }, Outcome::kOpenFails},
      // Sub-directory.
      {"directory entry past the table",
       [](HandArchive* a) { Set(a, a->csvEntry + 32, 0xFFFFFFF0); }, Outcome::kBgmNotFound},
      {"directory entry straddling the block end",
       [](HandArchive* a) {
         // This is the directory table's size measured from its start; for version 2 it is 216 -
         // 184 = 32. An offset of end - 8 = 24 would make a 16-byte record run to 40.
         const std::size_t end = a->plain.size() - a->directoryTable;
         Set(a, a->csvEntry + 32, static_cast<std::uint32_t>(end - 8));
       },
       Outcome::kBgmNotFound},
      {"directory count past the block", [](HandArchive* a) { Set(a, a->csvDirectory + 8, 1000); },
       Outcome::kBgmNotFound},
      {"directory loops onto itself", [](HandArchive* a) { Set(a, a->csvDirectory + 12, 0); },
       Outcome::kBgmNotFound},
      // Names.
      {"name offset past the block", [](HandArchive* a) { Set(a, a->bgmEntry, 0xFFFFFFFC); },
       Outcome::kBgmNotFound},
      {"name length past the block",
       [](HandArchive* a) {
         // Sets the length word of Bgm.csv's name record, which starts at 30, to 0xFFFF units.
         a->plain[a->nameTable + 30] = 0xFF;
         a->plain[a->nameTable + 31] = 0xFF;
       },
       Outcome::kBgmNotFound},
      {"name record running past the block end",
       [](HandArchive* a) {
         // The record at the last 8 bytes of the block would have its stored name past the end.
         const std::size_t end = a->plain.size() - a->tableBlock;
         // Moves a.txt's name record to the last 8 bytes of the block, which leave room for its
         // two words and its uppercase name but not for the name as written.
         Set(a, a->aTxtEntry, static_cast<std::uint32_t>(end - 8));
       },
       Outcome::kATxtNotFound},
      // Data.
      {"data offset past the end", [](HandArchive* a) { Set(a, a->bgmEntry + 32, 0xFFFFFFF0); },
       Outcome::kBgmNotFound},
      {"size past the end", [](HandArchive* a) { Set(a, a->bgmEntry + 36, 0x10000); },
       Outcome::kBgmNotFound},
      {"packed size past the end", [](HandArchive* a) { Set(a, a->aTxtEntry + 40, 0x10000); },
       Outcome::kATxtNotFound},
      {"packed size below the packed header", [](HandArchive* a) { Set(a, a->aTxtEntry + 40, 5); },
       Outcome::kATxtNotFound},
      {"packed header disagrees on the packed size",
       [](HandArchive* a) { Set(a, a->aTxtData + 4, 12); }, Outcome::kATxtNotFound},
      {"packed header disagrees on the unpacked size",
       [](HandArchive* a) { Set(a, a->aTxtData, 12); }, Outcome::kATxtNotFound},
      {"unpacked size above 256 MiB",
       [](HandArchive* a) {
         // Header and entry agree, so only the 256 MiB cap can reject this one.
         Set(a, a->aTxtData, (256u << 20) + 1);
         Set(a, a->aTxtEntry + 36, (256u << 20) + 1);
       },
       Outcome::kATxtNotFound},
      // Packed streams.
      {"stream with distance kind 3", [](HandArchive* a) { a->plain[a->aTxtData + 11] = 0x33; },
       Outcome::kATxtNotFound},
      {"stream reaching before its output",
       [](HandArchive* a) { a->plain[a->aTxtData + 12] = 0x05; }, Outcome::kATxtNotFound},
      {"stream running past its output", [](HandArchive* a) { a->plain[a->aTxtData + 11] = 0x38; },
       Outcome::kATxtNotFound},
      {"stream cut inside a code",
       [](HandArchive* a) {
         // Packed size 12 in both header and entry drops the last stream byte, leaving the code
         // without its distance field.
         Set(a, a->aTxtData + 4, 12);
         Set(a, a->aTxtEntry + 40, 12);
       },
       Outcome::kATxtNotFound},
  };
}

// Everything a caller can do with an archive, to be sure nothing reads out of bounds.
void Exercise(const PAK_ARCHIVE& pak) {
  // Reads every walked file to its end in 64-byte pieces, then runs three find patterns to their
  // end.
  PakWalkFiles(pak, [&](const std::string& path, const PAK_FILE_ENTRY&) {
    PAK_FILE file;
    if (PakOpenFile(&file, pak, path.c_str(), 0) == 0) {
      char buffer[64];
      while (PakReadFile(&file, buffer, sizeof buffer) > 0) {
      }
    }
  });
  for (const char* pattern : {"*", "CSV\\*", "*.CSV"}) {
    StreamFindResult result;
    auto find = PakFindFirstEntry(pak, pattern, &result);
    while (find) {
      EXPECT_NE(result.name[0], '\0') << "a find reports only entries whose names it could read";
      if (PakFindNextEntry(find.get(), &result) != 0) break;
      // The loop itself advances the find's index after each successful next.
      ++find->index;
    }
  }
}

bool Opens(const PAK_ARCHIVE& pak, const char* path) {
  PAK_FILE file;
  return PakOpenFile(&file, pak, path, 0) == 0;
}

TEST(MalformedArchive, EachFailsCleanly) {
  const PakKey key = PakMakeKey(kGameArchiveKeyString);
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    // A fresh archive for each damage, because apply changes it in place.
    HandArchive hand = MakeHandArchive(2);
    damage.apply(&hand);

    // Streamed, and from memory (which unscrambles the image in place).
    PAK_ARCHIVE streamed;
    const char* reason = nullptr;
    // The streamed open and the in-memory open must agree on success or failure for every damage.
    const int opened = PakOpenArchiveStreamed(&streamed, MakeMemorySource(hand.Scrambled(key)),
                                              kGameArchiveKeyString, &reason);
    std::vector<std::uint8_t> image = hand.Scrambled(key);
    PAK_ARCHIVE memory;
    EXPECT_EQ(PakOpenArchiveFromMemory(&memory, image.data(), image.size(), kGameArchiveKeyString),
              opened);

    if (damage.outcome == Outcome::kOpenFails) {
      EXPECT_EQ(opened, -1);
      EXPECT_NE(reason, nullptr);
      EXPECT_EQ(image, hand.Scrambled(key)) << "a failed memory open gives the image back";
      continue;
    }
    ASSERT_EQ(opened, 0) << (reason ? reason : "");
    for (const PAK_ARCHIVE* pak : {&streamed, &memory}) {
      const bool bgmBad =
          damage.outcome == Outcome::kBgmNotFound || damage.outcome == Outcome::kBothNotFound;
      const bool aTxtBad =
          damage.outcome == Outcome::kATxtNotFound || damage.outcome == Outcome::kBothNotFound;
      EXPECT_EQ(Opens(*pak, "CSV/Bgm.csv"), !bgmBad);
      EXPECT_EQ(Opens(*pak, "a.txt"), !aTxtBad);
      // No CSV/a.txt exists, so a damaged CSV directory must not resolve to root's a.txt.
      EXPECT_FALSE(Opens(*pak, "CSV/a.txt")) << "a damaged directory never stands for another";
      Exercise(*pak);
    }
  }
}

TEST(MalformedArchive, EveryTruncationFailsCleanly) {
  const PakKey key = PakMakeKey(kGameArchiveKeyString);
  const HandArchive hand = MakeHandArchive(2);
  const std::vector<std::uint8_t> whole = hand.Scrambled(key);
  // Every prefix length from 0 to one byte short of the whole image is tried.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    PAK_ARCHIVE pak;
    if (PakOpenArchiveStreamed(&pak, MakeMemorySource(cut), kGameArchiveKeyString) == 0)
      Exercise(pak);
    EXPECT_FALSE(pak.open) << "the table block lies at the end, so any cut must fail; size "
                           << size;
  }
}

}  // namespace
}  // namespace archive
