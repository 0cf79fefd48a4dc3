// The plain-disk set of file operations over POSIX. Files are read with pread at a position kept
// here, so the end-of-file state and clamped seeks behave exactly as for a file in an archive.
// Finds list a directory with opendir and match names, case-sensitively, with the archive's
// wildcard rule; matches are reported in byte order of their names.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive/disk_access.h"
#include "archive/full_path.h"
#include "archive/pak_archive.h"
#include "archive/regular_file.h"
#include "archive/seek_target.h"

namespace archive {
namespace {

constexpr std::size_t kMaxDiskFiles = 512;
constexpr std::size_t kMaxDiskFinds = 512;
// A plain-disk handle carries this tag above its slot index, so slot 3 becomes 0xF0000003 and no
// open file ever gets the failure value 0.
constexpr StreamHandle kHandleTag = 0xF0000000u;
constexpr std::intptr_t kFindTag = 0x50000000;

struct DiskFile {
  DiskFile(FileDescriptor file, std::uint64_t size) : file(std::move(file)), size(size) {}
  FileDescriptor file;
  std::uint64_t size;
  // The read position lives here, not in the descriptor, because every read is a pread at an
  // explicit offset.
  std::uint64_t position = 0;
  // Set only when a read starts at or past the end, and cleared by any successful seek.
  bool endOfFile = false;
};

struct DiskFind {
  // All matches are gathered when the find starts; next is the index of the next one to hand out.
  std::vector<StreamFindResult> matches;
  std::size_t next = 0;
};

// The set's own tables; a handle is used by one thread at a time, the lock guards the tables.
// Operations on an open file look it up without the lock (openFiles, set and cleared under it).
struct DiskTables {
  std::mutex mutex;
  std::array<std::unique_ptr<DiskFile>, kMaxDiskFiles> files;
  std::array<std::atomic<DiskFile*>, kMaxDiskFiles> openFiles{};
  std::array<std::unique_ptr<DiskFind>, kMaxDiskFinds> finds;
};

DiskTables& Tables() {
  static DiskTables tables;
  return tables;
}

// Untagged or out-of-range handles give nullptr. The acquire load pairs with the release store in
// DiskOpen, so a file seen here is fully built.
DiskFile* FileOf(StreamHandle handle) {
  if ((handle & kHandleTag) != kHandleTag) return nullptr;
  const std::size_t index = handle & ~kHandleTag;
  if (index >= kMaxDiskFiles) return nullptr;
  return Tables().openFiles[index].load(std::memory_order_acquire);
}

// The three int arguments are not used. The file is opened and sized before the lock is taken, so
// a slow disk never holds the tables. With all slots taken, the new file is closed again and 0 is
// returned.
StreamHandle DiskOpen(const char* path, int, int, int) {
  const auto lookup = MakeLookupPath(path);
  if (!lookup) return 0;
  RegularFile opened = OpenRegularFile(DiskPathOf(*lookup).c_str());
  if (!opened.file.is_open()) return 0;
  auto file = std::make_unique<DiskFile>(std::move(opened.file), opened.size);
  DiskTables& t = Tables();
  std::lock_guard lock(t.mutex);
  for (std::size_t i = 0; i < kMaxDiskFiles; ++i) {
    if (!t.files[i]) {
      t.files[i] = std::move(file);
      t.openFiles[i].store(t.files[i].get(), std::memory_order_release);
      return static_cast<StreamHandle>(i) | kHandleTag;
    }
  }
  return 0;
}

int DiskClose(StreamHandle handle) {
  if ((handle & kHandleTag) != kHandleTag || (handle & ~kHandleTag) >= kMaxDiskFiles) return -1;
  std::unique_ptr<DiskFile> closing;
  {
    DiskTables& t = Tables();
    std::lock_guard lock(t.mutex);
    // The lock-free lookup loses the file before its owner leaves the table. The DiskFile and its
    // descriptor are destroyed after the lock is let go, and an empty slot answers -1.
    t.openFiles[handle & ~kHandleTag].store(nullptr, std::memory_order_release);
    closing = std::move(t.files[handle & ~kHandleTag]);
  }
  return closing ? 0 : -1;
}

std::int64_t DiskTell(StreamHandle handle) {
  DiskFile* f = FileOf(handle);
  return f ? static_cast<std::int64_t>(f->position) : -1;
}

int DiskSeek(StreamHandle handle, std::int64_t offset, int origin) {
  DiskFile* f = FileOf(handle);
  if (!f) return -1;
  // SeekTarget works out the new position from the size, the current position and the origin. When
  // it refuses, the position and end-of-file state stay as they were.
  const std::optional<std::uint64_t> target =
      SeekTarget(static_cast<std::int64_t>(f->size), f->position, offset, origin);
  if (!target) return -1;
  f->position = *target;
  f->endOfFile = false;
  return 0;
}

std::int64_t DiskRead(void* buffer, std::int64_t itemSize, std::int64_t itemCount,
                      StreamHandle handle) {
  DiskFile* f = FileOf(handle);
  if (!f) return -1;
  // A zero or negative item size or count reads nothing and leaves the end-of-file state alone.
  if (itemSize <= 0 || itemCount <= 0 || f->endOfFile) return 0;
  if (f->position >= f->size) {
    f->endOfFile = true;
    return 0;
  }
  std::int64_t wanted = 0;
  // An overflowing product is clamped, and the min below cuts it to what is left in the file.
  if (__builtin_mul_overflow(itemSize, itemCount, &wanted)) wanted = INT64_MAX;
  std::uint64_t n =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(wanted), f->size - f->position);
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::uint64_t done = 0;
  while (done < n) {
    const ssize_t got =
        ::pread(f->file.get(), out + done, n - done, static_cast<off_t>(f->position + done));
    if (got < 0 && errno == EINTR) continue;
    // Any other error, or 0 bytes, ends the loop; what was read so far still moves the position
    // and is counted.
    if (got <= 0) break;
    done += static_cast<std::uint64_t>(got);
  }
  f->position += done;
  // Whole items are counted, though every byte read moves the position: with item size 4, 10 items
  // asked and 6 bytes left, 6 bytes are read and 1 is returned.
  return static_cast<std::int64_t>(done) / itemSize;
}

int DiskEof(StreamHandle handle) {
  DiskFile* f = FileOf(handle);
  if (!f) return -1;
  return f->endOfFile ? -1 : 0;
}

int DiskIdleCheck(StreamHandle handle) {
  return FileOf(handle) ? 1 : -1;
}

int DiskSetCurrentDirectory(const char* path) {
  if (path == nullptr) return -1;
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return ::chdir(native.c_str()) == 0 ? 0 : -1;
}

int DiskGetCurrentDirectory(char* buffer) {
  if (buffer == nullptr) return -1;
  // getcwd is told the buffer is 256 bytes, so the caller's buffer must be at least that long. On
  // failure it is left holding an empty string.
  if (::getcwd(buffer, 256) == nullptr) {
    buffer[0] = '\0';
    return -1;
  }
  return 0;
}

void FillFromStat(const char* name, const struct stat& info, StreamFindResult* result) {
  *result = StreamFindResult{};
  // The copy fits because DiskFindFirst skips any name of sizeof(name) bytes or more.
  std::strcpy(result->name, name);
  result->directory = S_ISDIR(info.st_mode) ? 1 : 0;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // The 64-bit size is split into halves: 5 GiB (0x140000000) gives sizeHigh 1 and sizeLow
  // 0x40000000.
  result->sizeLow = static_cast<std::uint32_t>(size);
  result->sizeHigh = static_cast<std::uint32_t>(size >> 32);
  // The disk keeps no creation time: both dates are the last write.
  constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ull;
  // Seconds since the Unix epoch times 10,000,000 are 100-nanosecond ticks. Adding the epoch's
  // place in the FILETIME scale gives the tick count that PakFileTimeToDate takes.
  const std::uint64_t fileTime =
      kUnixEpochInFileTime + static_cast<std::uint64_t>(info.st_mtime) * 10000000ull;
  result->creationTime = PakFileTimeToDate(fileTime);
  result->lastWriteTime = result->creationTime;
}

std::intptr_t DiskFindFirst(const char* path, StreamFindResult* result) {
  if (result == nullptr) return -1;
  const auto lookup = MakeLookupPath(path);
  if (!lookup) return -1;
  const std::string diskPath = DiskPathOf(*lookup);
  const std::size_t slash = diskPath.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : diskPath.substr(0, slash);
  const std::string pattern = slash == std::string::npos ? diskPath : diskPath.substr(slash + 1);

  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return -1;
  auto find = std::make_unique<DiskFind>();
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir)) {
    // Names too long for the result are skipped, not cut short.
    if (std::strlen(item->d_name) >= sizeof(result->name)) continue;
    if (PakMatchWildcard(item->d_name, pattern.c_str(), kPakSingleByteNames) == 0) {
      names.emplace_back(item->d_name);
    }
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    struct stat info;
    // fstatat names the entry relative to the open directory and follows symbolic links; an entry
    // gone since readdir is simply dropped.
    if (::fstatat(::dirfd(dir), name.c_str(), &info, 0) != 0) continue;
    find->matches.emplace_back();
    FillFromStat(name.c_str(), info, &find->matches.back());
  }
  ::closedir(dir);
  // No match uses no table slot and answers -1.
  if (find->matches.empty()) return -1;

  *result = find->matches[0];
  find->next = 1;
  DiskTables& t = Tables();
  std::lock_guard lock(t.mutex);
  for (std::size_t i = 0; i < kMaxDiskFinds; ++i) {
    if (!t.finds[i]) {
      t.finds[i] = std::move(find);
      return static_cast<std::intptr_t>(i) | kFindTag;
    }
  }
  return -1;
}

DiskFind* FindOf(std::intptr_t handle) {
  if (handle < 0 || (handle & kFindTag) != kFindTag) return nullptr;
  const auto index = static_cast<std::size_t>(handle & ~kFindTag);
  if (index >= kMaxDiskFinds) return nullptr;
  DiskTables& t = Tables();
  std::lock_guard lock(t.mutex);
  return t.finds[index].get();
}

int DiskFindNext(std::intptr_t handle, StreamFindResult* result) {
  DiskFind* find = FindOf(handle);
  if (!find || result == nullptr || find->next >= find->matches.size()) return -1;
  *result = find->matches[find->next++];
  return 0;
}

int DiskFindClose(std::intptr_t handle) {
  if (handle < 0 || (handle & kFindTag) != kFindTag) return -1;
  const auto index = static_cast<std::size_t>(handle & ~kFindTag);
  if (index >= kMaxDiskFinds) return -1;
  std::unique_ptr<DiskFind> closing;
  {
    DiskTables& t = Tables();
    std::lock_guard lock(t.mutex);
    closing = std::move(t.finds[index]);
  }
  return closing ? 0 : -1;
}

// Aggregate initialisation is positional, so the entries must follow the order of StreamFunctions'
// members.
constexpr StreamFunctions kPlainDiskFunctions = {
    DiskOpen,
    DiskClose,
    DiskTell,
    DiskSeek,
    DiskRead,
    DiskEof,
    DiskIdleCheck,
    DiskSetCurrentDirectory,
    DiskGetCurrentDirectory,
    DiskFindFirst,
    DiskFindNext,
    DiskFindClose,
};

std::unique_ptr<ByteSource> OpenMachineArchiveFile(const char* path, int* error) {
  return OpenFileSource(path, error);
}

}  // namespace

const StreamFunctions& PlainDiskStreamFunctions() {
  return kPlainDiskFunctions;
}

const DiskAccess& MachineDiskAccess() {
  static const DiskAccess disk = {kPlainDiskFunctions, &OpenMachineArchiveFile};
  return disk;
}

}  // namespace archive
