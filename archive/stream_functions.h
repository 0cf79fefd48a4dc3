#pragma once
// The table of file operations through which every data read of the program passes, and the
// archive-aware set that normally fills it: a path covered by a keyed ".dat" archive beside one
// of its folders (below the current directory) is served from that archive, any other path from
// the disk. Separators '/' and '\' are both accepted; names inside an archive match without
// regard to case, names on the disk with it.
#include <cstdint>
#include <string>

namespace archive {

using StreamHandle = std::uint32_t;  // table index | 0xF0000000; 0 = failure

struct StreamDate {
  int year, month, day, hour, minute, second;
};

struct StreamFindResult {
  char name[260];
  int directory;  // 1 = directory
  std::uint32_t sizeLow, sizeHigh;
  StreamDate creationTime;
  StreamDate lastWriteTime;
};

// The twelve operations, in table order. Every operation given a handle that names no open file
// (or find) returns -1.
struct StreamFunctions {
  // 0 on failure. The cache and asynchronous flags are accepted; reads are always synchronous.
  StreamHandle (*open)(const char* path, int cacheFlag, int ignored, int asyncFlag);
  int (*close)(StreamHandle file);
  std::int64_t (*tell)(StreamHandle file);
  // origin 0 start, 1 current position, 2 end; the position is kept within the file.
  int (*seek)(StreamHandle file, std::int64_t offset, int origin);
  // Whole items read.
  std::int64_t (*read)(void* buffer, std::int64_t itemSize, std::int64_t itemCount,
                       StreamHandle file);
  // -1 once a read has found nothing left, else 0.
  int (*eof)(StreamHandle file);
  // 1: no read is pending (always, as reads are synchronous).
  int (*idleCheck)(StreamHandle file);
  // The process's current directory; archives are not consulted. 0, or -1 on failure.
  int (*setCurrentDirectory)(const char* path);
  int (*getCurrentDirectory)(char* buffer /* 256 characters */);
  // A wildcard pattern ('*', '?') in the last component; -1 when nothing matches.
  std::intptr_t (*findFirst)(const char* path, StreamFindResult* result);
  int (*findNext)(std::intptr_t find, StreamFindResult* result);
  int (*findClose)(std::intptr_t find);
};

// The table in force; holds the archive-aware set from program load.
extern StreamFunctions g_streamFunctions;

// The two sets this layer provides.
const StreamFunctions& ArchiveStreamFunctions();
const StreamFunctions& PlainDiskStreamFunctions();

// Installs a table (copied), or with nullptr the archive-aware set (the plain-disk set when
// plainFilesOnly). Returns 0.
int SelectStreamFunctions(const StreamFunctions* table, bool plainFilesOnly = false);

// Settings (see archive/settings.h for the game's values). The extension: 1-63 characters, else
// the default "PAK". The key string: its first 12 characters; nullptr or "" for none.
int SetArchiveExtension(const char* text);
int SetArchiveKeyString(const char* text);

// Whether path names a file that the data reads would find. In an archive this is answered from
// its tables alone (a packed file is not unpacked); elsewhere the table in force opens and closes
// the file.
bool StreamFileExists(const char* path);

// For the message about a file that did not open: when the archive that would serve path is there
// but cannot be read, that archive as the disk is asked for it and why ("data.dat: reason"). Empty
// when an archive serves path, when none is there (the disk serves it) and under any other table.
std::string StreamUnreadableArchive(const char* path);

// Closes every archive that no open file or find uses any more (the kit calls this at its start
// and shutdown). Returns 0.
int CloseUnusedArchives();

// Convenience wrappers over g_streamFunctions.
inline StreamHandle StreamOpen(const char* path, int cacheFlag, int ignored, int asyncFlag) {
  return g_streamFunctions.open(path, cacheFlag, ignored, asyncFlag);
}
inline int StreamClose(StreamHandle f) {
  return g_streamFunctions.close(f);
}
inline std::int64_t StreamTell(StreamHandle f) {
  return g_streamFunctions.tell(f);
}
inline int StreamSeek(StreamHandle f, std::int64_t o, int origin) {
  return g_streamFunctions.seek(f, o, origin);
}
inline std::int64_t StreamRead(void* b, std::int64_t s, std::int64_t n, StreamHandle f) {
  return g_streamFunctions.read(b, s, n, f);
}
inline int StreamEof(StreamHandle f) {
  return g_streamFunctions.eof(f);
}
inline int StreamIdleCheck(StreamHandle f) {
  return g_streamFunctions.idleCheck(f);
}
inline int StreamSetCurrentDirectory(const char* path) {
  return g_streamFunctions.setCurrentDirectory(path);
}
inline int StreamGetCurrentDirectory(char* buffer) {
  return g_streamFunctions.getCurrentDirectory(buffer);
}
inline std::intptr_t StreamFindFirst(const char* path, StreamFindResult* result) {
  return g_streamFunctions.findFirst(path, result);
}
inline int StreamFindNext(std::intptr_t find, StreamFindResult* result) {
  return g_streamFunctions.findNext(find, result);
}
inline int StreamFindClose(std::intptr_t find) {
  return g_streamFunctions.findClose(find);
}

}  // namespace archive
