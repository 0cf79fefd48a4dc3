#pragma once
// The table of file operations through which every data read of the program passes, and the
// archive-aware set that normally fills it: a path covered by a keyed ".dat" archive beside one
// of its folders is served from that archive, any other path from the disk.
#include <cstdint>

namespace archive {

using StreamHandle = std::uint32_t;  // table index | 0xF0000000; 0 = failure

struct StreamDate {
  int year, month, day, hour, minute, second;
};

struct StreamFindResult {
  char name[260];
  int directory;          // 1 = directory
  std::uint32_t sizeLow, sizeHigh;
  StreamDate creationTime;
  StreamDate lastWriteTime;
};

// The twelve operations, in table order.
struct StreamFunctions {
  StreamHandle (*open)(const char* path, int cacheFlag, int ignored, int asyncFlag);
  int (*close)(StreamHandle file);
  std::int64_t (*tell)(StreamHandle file);
  int (*seek)(StreamHandle file, std::int64_t offset, int origin);
  std::int64_t (*read)(void* buffer, std::int64_t itemSize, std::int64_t itemCount, StreamHandle file);
  int (*eof)(StreamHandle file);
  int (*idleCheck)(StreamHandle file);
  int (*setCurrentDirectory)(const char* path);
  int (*getCurrentDirectory)(char* buffer /* 256 characters */);
  std::intptr_t (*findFirst)(const char* path, StreamFindResult* result);
  int (*findNext)(std::intptr_t find, StreamFindResult* result);
  int (*findClose)(std::intptr_t find);
};

// The table in force; holds the archive-aware set from program load.
extern StreamFunctions g_streamFunctions;

// Installs a table (copied), or with nullptr the archive-aware set (the plain-disk set when
// plainFilesOnly). Returns 0.
int SelectStreamFunctions(const StreamFunctions* table, bool plainFilesOnly = false);

// Settings (see archive/settings.h for the game's values).
int SetArchiveExtension(const char* text);
int SetArchiveKeyString(const char* text);

// Closes every archive that no open file or find uses any more (the kit calls this at its start
// and shutdown). Returns 0.
int CloseUnusedArchives();

// Convenience wrappers over g_streamFunctions.
inline StreamHandle StreamOpen(const char* path, int cacheFlag, int ignored, int asyncFlag) {
  return g_streamFunctions.open(path, cacheFlag, ignored, asyncFlag);
}
inline int StreamClose(StreamHandle f) { return g_streamFunctions.close(f); }
inline std::int64_t StreamTell(StreamHandle f) { return g_streamFunctions.tell(f); }
inline int StreamSeek(StreamHandle f, std::int64_t o, int origin) { return g_streamFunctions.seek(f, o, origin); }
inline std::int64_t StreamRead(void* b, std::int64_t s, std::int64_t n, StreamHandle f) {
  return g_streamFunctions.read(b, s, n, f);
}
inline int StreamEof(StreamHandle f) { return g_streamFunctions.eof(f); }
inline int StreamIdleCheck(StreamHandle f) { return g_streamFunctions.idleCheck(f); }

}  // namespace archive
