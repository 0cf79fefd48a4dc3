#include "kit/files.h"

#include <mutex>
#include <utility>

#include "archive/stream_functions.h"

namespace kit::files {
namespace {

// The game's main thread, the audio thread and the movie threads all read through here; the
// archive layer's table is not promised to be thread-safe, so every call holds this lock.
std::mutex& FileLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

FileHandle Open(const char* path) {
  if (path == nullptr || path[0] == '\0') return kNoFile;
  std::lock_guard guard(FileLock());
  return archive::StreamOpen(path, 0, 0, 0);
}

void Close(FileHandle file) {
  if (file == kNoFile) return;
  std::lock_guard guard(FileLock());
  archive::StreamClose(file);
}

std::int64_t Read(FileHandle file, void* buffer, std::int64_t size) {
  if (file == kNoFile || buffer == nullptr || size <= 0) return 0;
  std::lock_guard guard(FileLock());
  const std::int64_t got = archive::StreamRead(buffer, 1, size, file);
  return got > 0 ? got : 0;
}

int ReadByte(FileHandle file) {
  std::uint8_t byte = 0;
  return Read(file, &byte, 1) == 1 ? byte : -1;
}

int Seek(FileHandle file, std::int64_t offset, int origin) {
  if (file == kNoFile || origin < 0 || origin > 2) return -1;
  std::lock_guard guard(FileLock());
  return archive::StreamSeek(file, offset, origin) == 0 ? 0 : -1;
}

std::int64_t Tell(FileHandle file) {
  if (file == kNoFile) return 0;
  std::lock_guard guard(FileLock());
  return archive::StreamTell(file);
}

bool AtEof(FileHandle file) {
  if (file == kNoFile) return true;
  std::lock_guard guard(FileLock());
  return archive::StreamEof(file) != 0;
}

bool Exists(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  std::lock_guard guard(FileLock());
  return archive::StreamFileExists(path);
}

bool ReadAll(const char* path, std::vector<std::uint8_t>* out) {
  if (out == nullptr) return false;
  const File file(path);
  if (!file) return false;
  // The size is not asked of the archive layer: reading in chunks until the end works the same
  // for plain files and packed entries.
  std::vector<std::uint8_t> bytes;
  constexpr std::int64_t kChunk = 64 * 1024;
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + kChunk);
    const std::int64_t got = Read(file.get(), bytes.data() + used, kChunk);
    bytes.resize(used + static_cast<std::size_t>(got));
    if (got < kChunk) break;
  }
  *out = std::move(bytes);
  return true;
}

}  // namespace kit::files
