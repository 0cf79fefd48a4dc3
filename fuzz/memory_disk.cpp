/*
 * Serves the archive layer's file and archive callbacks from in-memory maps and records what is
 * asked of them. The callbacks reach the instance through the single global g_disk, which each
 * constructor overwrites and the destructor clears. Open hands out handles that are one more than
 * an index into g_open, reusing slots Close has freed, and openFiles counts the handles currently
 * open. OpenArchive serves archives by exact path, or serves everyArchive for any path whose last
 * component is everyArchiveNamed. Reinstall puts kAccess in place through SetDiskAccess, and the
 * destructor removes it again before it drops every handle.
 */
#include "memory_disk.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "archive/byte_source.h"
#include "archive/disk_access.h"
#include "archive/stream_functions.h"

namespace fuzz_support {
namespace {

using archive::StreamHandle;

// Points at the file's vector inside files, so changes to those bytes show through a handle that
// is already open.
struct OpenFile {
  const std::vector<std::uint8_t>* bytes = nullptr;
  std::int64_t position = 0;
  // A short Read sets this and Seek clears it; Eof reports it.
  bool atEnd = false;
};

MemoryDisk* g_disk = nullptr;
std::vector<OpenFile> g_open;  // handle - 1; bytes == nullptr once closed

OpenFile* Find(StreamHandle handle) {
  // Handle 0, a handle past the table and a closed slot all give null, so every callback fails on
  // a stale handle.
  if (handle == 0 || handle > g_open.size() || g_open[handle - 1].bytes == nullptr) return nullptr;
  return &g_open[handle - 1];
}

StreamHandle Open(const char* path, int, int, int) {
  // The path is logged before the lookup, so missing files are recorded too.
  g_disk->diskOpens.push_back(path);
  const auto it = g_disk->files.find(path);
  if (it == g_disk->files.end()) return 0;
  ++g_disk->openFiles;
  // Reuses the first freed slot: if handles 1 and 2 are open and 1 is closed, the next Open
  // returns 1 again.
  for (std::size_t i = 0; i < g_open.size(); ++i) {
    if (g_open[i].bytes == nullptr) {
      g_open[i] = OpenFile{&it->second};
      return static_cast<StreamHandle>(i + 1);
    }
  }
  g_open.push_back(OpenFile{&it->second});
  return static_cast<StreamHandle>(g_open.size());
}

int Close(StreamHandle handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return -1;
  file->bytes = nullptr;
  --g_disk->openFiles;
  return 0;
}

std::int64_t Tell(StreamHandle handle) {
  const OpenFile* file = Find(handle);
  return file ? file->position : -1;
}

int Seek(StreamHandle handle, std::int64_t offset, int origin) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return -1;
  const auto size = static_cast<std::int64_t>(file->bytes->size());
  // Origin 0 counts from the start, 1 from the current position, and any other value from the end.
  const std::int64_t base = origin == 0 ? 0 : origin == 1 ? file->position : size;
  // An offset larger than the size in either direction is refused; anything else is clamped into
  // 0..size. With size 10, position 8 and origin 1, an offset of 5 lands on 10.
  if (offset > size || offset < -size) return -1;
  file->position = std::clamp<std::int64_t>(base + offset, 0, size);
  file->atEnd = false;
  return 0;
}

std::int64_t Read(void* buffer, std::int64_t itemSize, std::int64_t itemCount,
                  StreamHandle handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return -1;
  if (itemSize <= 0 || itemCount <= 0) return 0;
  const auto size = static_cast<std::int64_t>(file->bytes->size());
  // Only whole items are read: with size 10, position 3, itemSize 4 and itemCount 3, (10-3)/4
  // gives 1 item, so 4 bytes are copied, the position becomes 7 and atEnd is set.
  const std::int64_t items = std::min(itemCount, (size - file->position) / itemSize);
  std::copy_n(file->bytes->begin() + file->position, items * itemSize,
              static_cast<std::uint8_t*>(buffer));
  file->position += items * itemSize;
  if (items < itemCount) file->atEnd = true;
  return items;
}

int Eof(StreamHandle handle) {
  const OpenFile* file = Find(handle);
  if (file == nullptr) return -1;
  return file->atEnd ? -1 : 0;
}

int Idle(StreamHandle handle) {
  return Find(handle) ? 1 : -1;
}
// Directories and file searches are not supported; FindFirst still logs its pattern behind "find
// ".
int SetDirectory(const char*) {
  return -1;
}
int GetDirectory(char* buffer) {
  buffer[0] = '\0';
  return -1;
}
std::intptr_t FindFirst(const char* path, archive::StreamFindResult*) {
  g_disk->diskOpens.push_back(std::string("find ") + path);
  return -1;
}
int FindNext(std::intptr_t, archive::StreamFindResult*) {
  return -1;
}
int FindClose(std::intptr_t) {
  return -1;
}

std::unique_ptr<archive::ByteSource> OpenArchive(const char* path, int* error) {
  g_disk->archiveOpens.push_back(path);
  const auto it = g_disk->archives.find(path);
  if (it != g_disk->archives.end()) return archive::MakeMemorySource(it->second);
  const std::string_view name(path);
  const std::string& every = g_disk->everyArchiveNamed;
  // The suffix must follow a '/': "a/data.dat" matches "data.dat", but "xdata.dat" and "data.dat"
  // alone do not.
  if (!every.empty() && name.size() > every.size() &&
      name.substr(name.size() - every.size()) == every &&
      name[name.size() - every.size() - 1] == '/') {
    return archive::MakeMemorySource(g_disk->everyArchive);
  }
  *error = ENOENT;
  return nullptr;
}

// The callbacks must stay in the order of DiskAccess's fields.
constexpr archive::DiskAccess kAccess = {{Open, Close, Tell, Seek, Read, Eof, Idle, SetDirectory,
                                          GetDirectory, FindFirst, FindNext, FindClose},
                                         OpenArchive};

}  // namespace

MemoryDisk::MemoryDisk() {
  // g_disk is set before installing, so the callbacks find this disk from their first call.
  g_disk = this;
  Reinstall();
}

MemoryDisk::~MemoryDisk() {
  // The callbacks are removed before g_disk goes null, so none of them runs against a cleared
  // disk.
  archive::SetDiskAccess(nullptr);
  g_disk = nullptr;
  g_open.clear();
}

void MemoryDisk::Reinstall() {
  archive::SetDiskAccess(&kAccess);
}

// Open handles and openFiles are kept, so a leak from an earlier input still shows.
void MemoryDisk::Forget() {
  archiveOpens.clear();
  diskOpens.clear();
}

}  // namespace fuzz_support
