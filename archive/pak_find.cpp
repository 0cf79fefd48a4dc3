// Finds inside an archive: the candidates of a directory are "." (and ".." below the root) and
// then its entries, matched against an upper-cased wildcard pattern.
#include <cstring>
#include <ctime>

#include "archive/pak_archive.h"

namespace archive {
namespace {

// Only a-z are raised. The byte after a lead byte is skipped, so a double-byte character's trail
// byte is kept as is. A lead byte in the last position is treated as a single byte.
std::string UpperCased(const std::string& text, int codePageKind) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(out[i]);
    if (PakIsLeadByte(codePageKind, c) && i + 1 < out.size()) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

// The result is zeroed first, so "." and ".." report zero sizes and times.
void FillDotResult(const char* name, StreamFindResult* result) {
  *result = StreamFindResult{};
  std::strcpy(result->name, name);
  result->directory = 1;
}

// Fills the result for an entry; false when its name record is bad or its name does not fit.
bool FillEntryResult(const PAK_ARCHIVE& a, const PAK_FILE_ENTRY& entry, const char* pattern,
                     StreamFindResult* result) {
  PAK_NAME_RECORD name;
  if (!PakReadNameRecord(a, entry.nameOffset, &name)) return false;
  // The stored name needs one byte left for the terminator written below.
  if (name.storedLength >= sizeof(result->name)) return false;
  // The upper-cased name fills units*4 bytes, padded after the name. The first NUL ends it; if
  // there is none, the whole field is used.
  const std::size_t upperBytes = std::size_t{name.units} * 4;
  const auto* upperEnd = static_cast<const std::uint8_t*>(std::memchr(name.upper, 0, upperBytes));
  const std::string upper(reinterpret_cast<const char*>(name.upper),
                          upperEnd ? static_cast<std::size_t>(upperEnd - name.upper) : upperBytes);
  // The upper-cased name is matched against the upper-cased pattern, so matching ignores case,
  // while the result shows the stored spelling.
  if (PakMatchWildcard(upper.c_str(), pattern, a.codePageKind) != 0) return false;
  *result = StreamFindResult{};
  std::memcpy(result->name, name.stored, name.storedLength);
  result->name[name.storedLength] = '\0';
  result->directory = entry.IsDirectory() ? 1 : 0;
  result->sizeLow = entry.size;
  // Entry sizes are 32-bit, so the high half is always zero.
  result->sizeHigh = 0;
  result->creationTime = PakFileTimeToDate(entry.creationTime);
  result->lastWriteTime = PakFileTimeToDate(entry.lastWriteTime);
  return true;
}

}  // namespace

// Dividing by 10^7 gives whole seconds since 1601, and subtracting 11644473600 gives Unix seconds;
// the fraction of a second is dropped. For example, 116444736000000000 gives 0, which is
// 1970-01-01 00:00:00 UTC shown in local time. A failed conversion yields an all-zero date.
StreamDate PakFileTimeToDate(std::uint64_t fileTime) {
  // FILETIME counts 100 ns intervals from 1601-01-01 UTC.
  constexpr std::int64_t kUnixEpochSeconds = 11644473600;
  const std::time_t seconds =
      static_cast<std::time_t>(static_cast<std::int64_t>(fileTime / 10000000) - kUnixEpochSeconds);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return StreamDate{};
  return StreamDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::unique_ptr<PAK_FIND> PakFindFirstEntry(const PAK_ARCHIVE& archive, const char* path,
                                            StreamFindResult* result) {
  if (!archive.open) return nullptr;
  std::string filePart;
  std::string directoryPart;
  PakSplitPath(path, archive, &filePart, &directoryPart);
  if (filePart.size() > kPakMaxPatternLength) return nullptr;

  auto find = std::make_unique<PAK_FIND>();
  find->archive = &archive;
  find->pattern = UpperCased(filePart, archive.codePageKind);
  // The search works on a copy of the current directory, so walking the directory part never
  // changes the archive's current directory.
  find->directory = archive.currentDirectory;
  if (!directoryPart.empty()) {
    const std::string upperDirectory = UpperCased(directoryPart, archive.codePageKind);
    if (!PakWalkDirectory(archive, &find->directory, upperDirectory.c_str())) return nullptr;
  }
  // A find is returned only after one result has been filled; no match at all gives nullptr.
  if (PakFindNextEntry(find.get(), result) != 0) return nullptr;
  ++find->index;
  return find;
}

int PakFindNextEntry(PAK_FIND* find, StreamFindResult* result) {
  const PAK_ARCHIVE& a = *find->archive;
  // Candidates are numbered "." as 0, ".." as 1 unless at the root (offset 0), and then the
  // entries. A subdirectory with 3 entries has 5 candidates, and candidates 2-4 read entries 0-2.
  const bool root = find->directory.offset == 0;
  const std::uint32_t dots = root ? 1 : 2;
  const std::uint64_t candidates = std::uint64_t{find->directory.fileCount} + dots;
  for (std::uint64_t i = find->index; i < candidates; ++i) {
    if (i < dots) {
      const char* name = i == 0 ? "." : "..";
      if (PakMatchWildcard(name, find->pattern.c_str(), a.codePageKind) != 0) continue;
      FillDotResult(name, result);
    } else {
      const PAK_FILE_ENTRY entry =
          PakReadFileEntry(a, find->directory, static_cast<std::uint32_t>(i - dots));
      // Entries with an unreadable name record, a name too long for the result, or no match are
      // passed over.
      if (!FillEntryResult(a, entry, find->pattern.c_str(), result)) continue;
    }
    find->index = i;
    return 0;
  }
  // Once the candidates are used up, index stays at their count, so further calls return -1 at
  // once.
  find->index = candidates;
  return -1;
}

}  // namespace archive
