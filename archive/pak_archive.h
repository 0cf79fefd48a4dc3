#pragma once
// The reader of the game's keyed archives: one file per data folder holding that folder's tree,
// every byte scrambled with a 12-byte key (pak_key.h), each file stored plainly or packed with
// the archive's LZ code (pak_decompress.h).
//
// Layout (little-endian; offsets inside the tables count from the start of their own table):
//   header at 0: magic 0x5844, version 0-4, table block size, data area offset, table block
//     offset, file table offset and directory table offset within the block (+ code page, v4);
//   table block: name table at its start, then the file and directory tables;
//   file entry (40 bytes in v0-1, 44 in v2-4): name offset, attributes, three FILETIMEs, data
//     offset (a directory: its directory entry), size, packed size or 0xFFFFFFFF (v2-4);
//   directory entry (16 bytes, the root at 0): -, parent, file entry count, first file entry;
//   name record: u16 length in 4-byte units, u16 parity, the upper-cased name padded with zeros,
//     then the name in its stored case, zero-terminated.
//
// Archives are outside input: every size, offset, count and name is checked before use. A bad
// header or table layout fails the open with a reason; a bad entry is simply not found.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "archive/byte_source.h"
#include "archive/pak_key.h"
#include "archive/stream_functions.h"

namespace archive {

inline constexpr std::uint16_t kPakMagic = 0x5844;
inline constexpr std::uint16_t kPakMaxVersion = 4;
inline constexpr std::size_t kPakHeaderSize = 24;
inline constexpr std::size_t kPakHeaderSizeV4 = 28;
inline constexpr std::size_t kPakDirectoryEntrySize = 16;
inline constexpr std::uint32_t kPakMaxTableBlockSize = 64u << 20;
inline constexpr std::uint32_t kPakDirectoryAttribute = 0x10;
inline constexpr std::uint32_t kPakStoredPlainly = 0xFFFFFFFF;
inline constexpr std::uint32_t kPakNoParent = 0xFFFFFFFF;
// Longest path component and longest find pattern the reader accepts.
inline constexpr std::size_t kPakMaxNameLength = 255;
inline constexpr std::size_t kPakMaxPatternLength = 259;
// Code-page kind for names that have no double-byte characters at all (disk names).
inline constexpr int kPakSingleByteNames = -1;

inline std::size_t PakFileEntrySize(unsigned version) {
  return version <= 1 ? 40 : 44;
}

struct PAK_HEADER {
  std::uint16_t magic = 0;
  std::uint16_t version = 0;
  std::uint32_t tableBlockSize = 0;
  std::uint32_t dataAreaOffset = 0;
  std::uint32_t tableBlockOffset = 0;
  std::uint32_t fileTableOffset = 0;
  std::uint32_t directoryTableOffset = 0;
  std::uint32_t codePage = 0;  // version 4 only
};

// A directory entry, read and checked: its file entries lie inside the table block.
struct PAK_DIRECTORY_ENTRY {
  std::uint32_t offset = 0;  // within the directory table; the root is at 0
  std::uint32_t parent = kPakNoParent;
  std::uint32_t fileCount = 0;
  std::uint32_t firstFile = 0;  // within the file table
};

struct PAK_FILE_ENTRY {
  std::uint32_t nameOffset = 0;
  std::uint32_t attributes = 0;
  std::uint64_t creationTime = 0;   // FILETIME
  std::uint64_t lastWriteTime = 0;  // FILETIME
  std::uint32_t dataOffset = 0;     // file: from the data area; directory: its directory entry
  std::uint32_t size = 0;
  std::uint32_t packedSize = kPakStoredPlainly;
  bool IsDirectory() const { return (attributes & kPakDirectoryAttribute) != 0; }
  bool IsPacked() const { return packedSize != kPakStoredPlainly; }
};

// A name record inside the table block, checked to lie wholly inside it.
struct PAK_NAME_RECORD {
  std::uint16_t units = 0;
  std::uint16_t parity = 0;
  const std::uint8_t* upper = nullptr;  // units × 4 bytes
  const char* stored = nullptr;         // zero-terminated
  std::size_t storedLength = 0;
};

// A path component in the form of a name record, for comparing against the stored ones.
struct PakSearchRecord {
  std::uint16_t units = 0;
  std::uint16_t parity = 0;
  std::array<std::uint8_t, kPakMaxNameLength + 5> name{};
};

// One open archive. Streamed archives read their file at absolute offsets on demand; the
// whole-file and memory modes hold the whole image unscrambled. Closed on destruction.
struct PAK_ARCHIVE {
  PAK_ARCHIVE() = default;
  ~PAK_ARCHIVE();
  PAK_ARCHIVE(const PAK_ARCHIVE&) = delete;
  PAK_ARCHIVE& operator=(const PAK_ARCHIVE&) = delete;

  bool open = false;
  PAK_HEADER header;
  int codePageKind = 0;
  PakKey key{};
  std::uint64_t archiveSize = 0;
  std::unique_ptr<ByteSource> file;            // streamed mode
  std::unique_ptr<std::uint8_t[]> ownedImage;  // whole-file mode
  std::uint8_t* image = nullptr;               // memory modes: the unscrambled image
  bool memoryMode = false;
  bool callersImage = false;
  std::unique_ptr<std::uint8_t[]> tableBlock;
  PAK_DIRECTORY_ENTRY currentDirectory;
};

// One file open inside an archive; its archive must stay open while it is.
struct PAK_FILE {
  const PAK_ARCHIVE* archive = nullptr;
  PAK_FILE_ENTRY entry;
  std::uint64_t dataFileOffset = 0;          // absolute offset of the stored bytes
  std::unique_ptr<std::uint8_t[]> unpacked;  // packed files, unpacked whole at open
  std::uint64_t position = 0;
  bool endOfFile = false;
  bool asynchronous = false;
};

// One find in an archive.
struct PAK_FIND {
  const PAK_ARCHIVE* archive = nullptr;
  std::string pattern;  // upper-cased
  PAK_DIRECTORY_ENTRY directory;
  std::uint64_t index = 0;  // next candidate
};

// --- Opening and closing. Results are 0 for success and -1 for failure; on failure *reason
// (when given) says why, and the context is left empty.
void PakInitArchive(PAK_ARCHIVE* archive);
int PakOpenArchiveStreamed(PAK_ARCHIVE* archive, const char* path, const char* keyString,
                           const char** reason = nullptr);
int PakOpenArchiveStreamed(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file,
                           const char* keyString, const char** reason = nullptr);
// Reads are synchronous, so the load is complete when the open returns; the asynchronous flag is
// accepted for callers that poll PakCheckWholeLoadDone, which answers 1 at once.
int PakOpenArchiveLoadWhole(PAK_ARCHIVE* archive, const char* path, const char* keyString,
                            int asyncFlag, const char** reason = nullptr);
int PakOpenArchiveLoadWhole(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file,
                            const char* keyString, const char** reason = nullptr);
int PakCheckWholeLoadDone(PAK_ARCHIVE* archive);
// The caller's image is unscrambled in place while the archive is open and scrambled back when it
// is closed (or when the open fails), so the caller gets its memory back as it gave it.
int PakOpenArchiveFromMemory(PAK_ARCHIVE* archive, void* image, std::size_t imageSize,
                             const char* keyString, const char** reason = nullptr);
int PakCloseArchive(PAK_ARCHIVE* archive);
int PakTerminateArchive(PAK_ARCHIVE* archive);
void* PakGetMemoryImage(PAK_ARCHIVE* archive);

// Reads size plain bytes of the archive at an absolute file offset: false when they are not all
// inside the archive or cannot be read.
bool PakReadPlain(const PAK_ARCHIVE& archive, std::uint64_t fileOffset, void* buffer,
                  std::size_t size);

// --- The tables.
bool PakReadDirectory(const PAK_ARCHIVE& archive, std::uint32_t offset, PAK_DIRECTORY_ENTRY* out);
// index < directory.fileCount.
PAK_FILE_ENTRY PakReadFileEntry(const PAK_ARCHIVE& archive, const PAK_DIRECTORY_ENTRY& directory,
                                std::uint32_t index);
bool PakReadNameRecord(const PAK_ARCHIVE& archive, std::uint32_t nameOffset, PAK_NAME_RECORD* out);
bool PakIsLeadByte(int codePageKind, std::uint8_t byte);

// --- Names and directories.
// Builds the record of text up to its end or its first '\' or '/'; -1 for a component longer than
// kPakMaxNameLength. *length (when given) is the byte count taken.
int PakMakeNameRecord(PakSearchRecord* record, const PAK_ARCHIVE& archive, const char* text,
                      std::size_t* length);
// The same for names of the given code-page kind (as in PakIsLeadByte, or kPakSingleByteNames);
// the packer builds the stored records with it.
int PakMakeNameRecord(PakSearchRecord* record, int codePageKind, const char* text,
                      std::size_t* length);
int PakChangeDirectoryOneLevel(PAK_ARCHIVE* archive, const PakSearchRecord& record);
int PakChangeDirectory(PAK_ARCHIVE* archive, const char* path, int restoreOnFailure,
                       PakSearchRecord* record);
// Moves *directory along path as PakChangeDirectory does, leaving the context as it is (lookups
// and finds run from several threads). False when a component is not found.
bool PakWalkDirectory(const PAK_ARCHIVE& archive, PAK_DIRECTORY_ENTRY* directory, const char* path);
// Cuts the path after its last '/', '\' or ':'. Returns 0.
int PakSplitPath(const char* path, const PAK_ARCHIVE& archive, std::string* filePart,
                 std::string* directoryPart);
// 0 when name matches pattern ('*' and '?'), else -1. codePageKind as in PakIsLeadByte, or
// kPakSingleByteNames.
int PakMatchWildcard(const char* name, const char* pattern, int codePageKind);
// The file (never a directory) at path, from the current directory; the context is not changed.
std::optional<PAK_FILE_ENTRY> PakFindEntry(const char* path, const PAK_ARCHIVE& archive);
int PakGetFileInfo(const PAK_ARCHIVE& archive, const char* path, std::uint64_t* fileOffset,
                   std::uint32_t* size);

// --- Finds. The first match is reported by PakFindFirstEntry; PakFindNextEntry reports the
// match at or after the find's index and leaves the index on it (the caller advances it).
std::unique_ptr<PAK_FIND> PakFindFirstEntry(const PAK_ARCHIVE& archive, const char* path,
                                            StreamFindResult* result);
int PakFindNextEntry(PAK_FIND* find, StreamFindResult* result);
// A FILETIME as local time; all zero when it cannot be represented.
StreamDate PakFileTimeToDate(std::uint64_t fileTime);

// --- Files.
// The file at path and the absolute offset of its stored bytes, from the tables alone (nothing is
// read or unpacked): false when there is no such file or its bytes are not all in the archive.
bool PakLocateFile(const PAK_ARCHIVE& archive, const char* path, PAK_FILE_ENTRY* entry,
                   std::uint64_t* dataFileOffset);
// A packed file is unpacked whole here; a stored one is only located, and each read then reads
// the bytes it asks for at their offset in the archive.
int PakOpenFile(PAK_FILE* file, const PAK_ARCHIVE& archive, const char* path, int asyncFlag);
int PakCheckFileReadDone(PAK_FILE* file);
std::int64_t PakReadFile(PAK_FILE* file, void* buffer, std::uint64_t size);
int PakSeekFile(PAK_FILE* file, std::int64_t offset, int origin);
std::int64_t PakTellFile(const PAK_FILE& file);
int PakEofFile(const PAK_FILE& file);
int PakCloseFile(PAK_FILE* file);

}  // namespace archive
