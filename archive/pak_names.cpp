// Name records, directories and lookups inside an archive. Names match without regard to the
// case of a-z; double-byte characters of the archive's code page are compared as they are, and
// their second byte is never taken for a separator, a wildcard or a letter.
#include <cstring>

#include "archive/pak_archive.h"

namespace archive {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::uint8_t UpperAscii(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

bool RecordMatches(const PakSearchRecord& wanted, const PAK_NAME_RECORD& name) {
  return wanted.units == name.units && wanted.parity == name.parity &&
         std::memcmp(wanted.name.data(), name.upper, std::size_t{name.units} * 4) == 0;
}

// The first entry of `directory` whose name matches and whose kind (directory or file) is the one
// wanted. Entries with a bad name record are passed over.
bool FindInDirectory(const PAK_ARCHIVE& a, const PAK_DIRECTORY_ENTRY& directory,
                     const PakSearchRecord& wanted, bool wantDirectory, PAK_FILE_ENTRY* out) {
  for (std::uint32_t i = 0; i < directory.fileCount; ++i) {
    const PAK_FILE_ENTRY entry = PakReadFileEntry(a, directory, i);
    if (entry.IsDirectory() != wantDirectory) continue;
    PAK_NAME_RECORD name;
    if (!PakReadNameRecord(a, entry.nameOffset, &name) || !RecordMatches(wanted, name)) continue;
    *out = entry;
    return true;
  }
  return false;
}

bool EnterOneLevel(const PAK_ARCHIVE& a, PAK_DIRECTORY_ENTRY* directory,
                   const PakSearchRecord& record) {
  PAK_FILE_ENTRY entry;
  if (!FindInDirectory(a, *directory, record, true, &entry)) return false;
  return PakReadDirectory(a, entry.dataOffset, directory);
}

// Moves *directory along path as a change of directory does: "." stays, "\" or "/" is the root,
// ".." the parent; otherwise component by component, where an empty component before a separator
// returns to the root and a separator at the very end is allowed. *record gets the component that
// failed, or the last one.
bool EnterPath(const PAK_ARCHIVE& a, PAK_DIRECTORY_ENTRY* directory, const char* path,
               PakSearchRecord* record) {
  PAK_DIRECTORY_ENTRY root;
  if (!PakReadDirectory(a, 0, &root)) return false;
  if (std::strcmp(path, ".") == 0) return true;
  if (std::strcmp(path, "\\") == 0 || std::strcmp(path, "/") == 0) {
    *directory = root;
    return true;
  }
  if (std::strcmp(path, "..") == 0) {
    if (directory->parent == kPakNoParent) return false;
    return PakReadDirectory(a, directory->parent, directory);
  }
  const char* p = path;
  while (*p != '\0') {
    if (IsSeparator(*p)) {
      *directory = root;
      ++p;
      continue;
    }
    std::size_t length = 0;
    if (PakMakeNameRecord(record, a, p, &length) != 0) return false;
    if (!EnterOneLevel(a, directory, *record)) return false;
    p += length;
    if (IsSeparator(*p)) ++p;
  }
  return true;
}

// The offset of the last component of path (after its last separator), double-byte aware.
std::size_t LastComponentStart(const char* path, int codePageKind, const char* separators) {
  std::size_t start = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    const auto c = static_cast<std::uint8_t>(path[i]);
    if (PakIsLeadByte(codePageKind, c) && path[i + 1] != '\0') {
      ++i;
    } else if (std::strchr(separators, path[i]) != nullptr) {
      start = i + 1;
    }
  }
  return start;
}

}  // namespace

int PakMakeNameRecord(PakSearchRecord* record, const PAK_ARCHIVE& archive, const char* text,
                      std::size_t* length) {
  return PakMakeNameRecord(record, archive.codePageKind, text, length);
}

int PakMakeNameRecord(PakSearchRecord* record, int codePageKind, const char* text,
                      std::size_t* length) {
  PakSearchRecord r;
  std::size_t n = 0;
  std::uint16_t parity = 0;
  while (text[n] != '\0' && !IsSeparator(text[n])) {
    const auto c = static_cast<std::uint8_t>(text[n]);
    const bool pair = PakIsLeadByte(codePageKind, c) && text[n + 1] != '\0';
    const std::size_t take = pair ? 2 : 1;
    if (n + take > kPakMaxNameLength) return -1;
    for (std::size_t k = 0; k < take; ++k) {
      const auto b = static_cast<std::uint8_t>(text[n + k]);
      const std::uint8_t stored = pair ? b : UpperAscii(b);
      r.name[n + k] = stored;
      parity = static_cast<std::uint16_t>(parity + stored);
    }
    n += take;
  }
  r.units = static_cast<std::uint16_t>((n + 4) / 4);
  r.parity = parity;
  *record = r;
  if (length) *length = n;
  return 0;
}

int PakChangeDirectoryOneLevel(PAK_ARCHIVE* archive, const PakSearchRecord& record) {
  return EnterOneLevel(*archive, &archive->currentDirectory, record) ? 0 : -1;
}

int PakChangeDirectory(PAK_ARCHIVE* archive, const char* path, int restoreOnFailure,
                       PakSearchRecord* record) {
  PakSearchRecord scratch;
  PAK_DIRECTORY_ENTRY directory = archive->currentDirectory;
  const bool entered = EnterPath(*archive, &directory, path, record ? record : &scratch);
  if (entered || !restoreOnFailure) archive->currentDirectory = directory;
  return entered ? 0 : -1;
}

bool PakWalkDirectory(const PAK_ARCHIVE& archive, PAK_DIRECTORY_ENTRY* directory,
                      const char* path) {
  PakSearchRecord scratch;
  return EnterPath(archive, directory, path, &scratch);
}

int PakSplitPath(const char* path, const PAK_ARCHIVE& archive, std::string* filePart,
                 std::string* directoryPart) {
  const std::size_t cut = LastComponentStart(path, archive.codePageKind, "\\/:");
  if (directoryPart) directoryPart->assign(path, cut);
  if (filePart) filePart->assign(path + cut);
  return 0;
}

int PakMatchWildcard(const char* name, const char* pattern, int codePageKind) {
  const auto* n = reinterpret_cast<const std::uint8_t*>(name);
  const auto* p = reinterpret_cast<const std::uint8_t*>(pattern);
  for (;;) {
    if (*p == 0) return *n == 0 ? 0 : -1;
    if (PakIsLeadByte(codePageKind, *p) && p[1] != 0) {
      if (n[0] != p[0] || n[1] != p[1]) return -1;
      n += 2;
      p += 2;
    } else if (*p == '?') {
      if (*n == 0) return -1;
      ++n;
      ++p;
    } else if (*p == '*') {
      while (*p == '*') ++p;
      if (*p == 0) return 0;
      // Only the first occurrence of the next pattern byte is tried.
      const auto* at =
          reinterpret_cast<const std::uint8_t*>(std::strchr(reinterpret_cast<const char*>(n), *p));
      if (at == nullptr) return -1;
      n = at + 1;
      ++p;
    } else {
      if (*n != *p) return -1;
      ++n;
      ++p;
    }
  }
}

std::optional<PAK_FILE_ENTRY> PakFindEntry(const char* path, const PAK_ARCHIVE& archive) {
  if (!archive.open) return std::nullopt;
  PAK_DIRECTORY_ENTRY directory = archive.currentDirectory;
  const std::size_t last = LastComponentStart(path, archive.codePageKind, "\\/");
  if (last > 0) {
    const std::string directoryPart(path, last);
    PakSearchRecord scratch;
    if (!EnterPath(archive, &directory, directoryPart.c_str(), &scratch)) return std::nullopt;
  }
  const char* fileName = path + last;
  if (*fileName == '\0') return std::nullopt;
  PakSearchRecord record;
  if (PakMakeNameRecord(&record, archive, fileName, nullptr) != 0) return std::nullopt;
  PAK_FILE_ENTRY entry;
  if (!FindInDirectory(archive, directory, record, false, &entry)) return std::nullopt;
  return entry;
}

int PakGetFileInfo(const PAK_ARCHIVE& archive, const char* path, std::uint64_t* fileOffset,
                   std::uint32_t* size) {
  const auto entry = PakFindEntry(path, archive);
  if (!entry) return -1;
  if (fileOffset) *fileOffset = std::uint64_t{archive.header.dataAreaOffset} + entry->dataOffset;
  if (size) *size = entry->size;
  return 0;
}

}  // namespace archive
