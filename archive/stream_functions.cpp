// The archive-aware set of file operations and the table in force. A file is served from the
// archive that covers its path, or from the disk when none does; a path that an archive covers is
// never looked for on the disk, even when the archive lacks it.
//
// The layer's tables are behind one mutex, held only to find, add or remove an entry: opening an
// archive file (its header and table block), opening a file inside an archive (which may unpack
// it) and a find's listing run outside it, and the operations on an open file (read, seek, tell)
// never take it, so the audio thread's music reads never wait for a level's loading. An archive
// stays alive while any of its files is open (the reference count), and a handle is used by one
// thread at a time.
#include <algorithm>
#include <new>

#include "archive/archive_layer.h"
#include "archive/log.h"
#include "archive/stream_functions.h"

namespace archive {
namespace {

constexpr StreamHandle kHandleTag = 0xF0000000u;
constexpr std::intptr_t kFindTag = 0x60000000;
constexpr char kTooManyFilesMessage[] = "同時に開けるファイルの数が限界を超えました\n";
constexpr char kNoMemoryMessage[] = "ファイルの情報を格納するメモリの確保に失敗しました\n";

bool HandleIndex(StreamHandle handle, std::size_t* index) {
  if ((handle & kHandleTag) != kHandleTag) return false;
  *index = handle & ~kHandleTag;
  return *index < kMaxStreamFiles;
}

STREAM_FILE_SLOT* SlotOf(StreamHandle handle) {
  std::size_t index = 0;
  if (!HandleIndex(handle, &index)) return nullptr;
  return TheArchiveLayer().openFiles[index].load(std::memory_order_acquire);
}

// Gives back what an open that cannot be entered in the table holds.
void AbandonOpen(ArchiveLayer& layer, STREAM_FILE_SLOT& slot) {
  if (slot.inArchive) {
    ReleaseArchiveReference(layer, slot.archiveIndex);
  } else {
    slot.disk.close(slot.diskHandle);
  }
}

StreamHandle ArchiveOpen(const char* path, int cacheFlag, int ignored, int asyncFlag) {
  ArchiveLayer& layer = TheArchiveLayer();
  {
    std::lock_guard lock(layer.mutex);
    if (layer.filesInUse >= kMaxStreamFiles) {
      LogMessage(kTooManyFilesMessage);
      return 0;
    }
  }
  std::unique_ptr<STREAM_FILE_SLOT> slot(new (std::nothrow) STREAM_FILE_SLOT);
  if (!slot) {
    LogMessage(kNoMemoryMessage);
    return 0;
  }
  const auto lookup = MakeLookupPath(path);
  if (!lookup) return 0;

  std::string pathInArchive;
  const PAK_ARCHIVE* archive = nullptr;
  {
    std::unique_lock lock(layer.mutex);
    slot->disk = layer.disk.files;
    std::size_t index = 0;
    if (FindArchiveForPath(layer, lock, *lookup, &index, nullptr, &pathInArchive) == 0) {
      archive = &layer.archives[index]->archive;
      slot->inArchive = true;
      slot->archiveIndex = index;
    }
  }
  if (archive) {
    if (PakOpenFile(&slot->file, *archive, pathInArchive.c_str(), asyncFlag) != 0) {
      std::lock_guard lock(layer.mutex);
      ReleaseArchiveReference(layer, slot->archiveIndex);
      return 0;
    }
  } else {
    slot->diskHandle = slot->disk.open(DiskPathOf(*lookup).c_str(), cacheFlag, ignored, asyncFlag);
    if (slot->diskHandle == 0) return 0;
  }

  std::lock_guard lock(layer.mutex);
  for (std::size_t i = 0; i < kMaxStreamFiles; ++i) {
    if (!layer.files[i]) {
      layer.files[i] = std::move(slot);
      layer.openFiles[i].store(layer.files[i].get(), std::memory_order_release);
      ++layer.filesInUse;
      return static_cast<StreamHandle>(i) | kHandleTag;
    }
  }
  // Another thread took the last place meanwhile.
  LogMessage(kTooManyFilesMessage);
  AbandonOpen(layer, *slot);
  return 0;
}

// The archive-aware existence check: the covering archive's tables, or the disk's open.
bool ArchiveFileExists(const char* path) {
  const auto lookup = MakeLookupPath(path);
  if (!lookup) return false;
  ArchiveLayer& layer = TheArchiveLayer();
  StreamFunctions disk;
  const PAK_ARCHIVE* archive = nullptr;
  std::size_t index = 0;
  std::string pathInArchive;
  {
    std::unique_lock lock(layer.mutex);
    disk = layer.disk.files;
    if (FindArchiveForPath(layer, lock, *lookup, &index, nullptr, &pathInArchive) == 0) {
      archive = &layer.archives[index]->archive;
    }
  }
  if (archive) {
    PAK_FILE_ENTRY entry;
    std::uint64_t dataFileOffset = 0;
    const bool found = PakLocateFile(*archive, pathInArchive.c_str(), &entry, &dataFileOffset);
    std::lock_guard lock(layer.mutex);
    ReleaseArchiveReference(layer, index);
    return found;
  }
  const StreamHandle file = disk.open(DiskPathOf(*lookup).c_str(), 0, 0, 0);
  if (file == 0) return false;
  disk.close(file);
  return true;
}

int ArchiveClose(StreamHandle handle) {
  std::size_t index = 0;
  if (!HandleIndex(handle, &index)) return -1;
  ArchiveLayer& layer = TheArchiveLayer();
  std::unique_ptr<STREAM_FILE_SLOT> closing;
  {
    std::lock_guard lock(layer.mutex);
    layer.openFiles[index].store(nullptr, std::memory_order_release);
    closing = std::move(layer.files[index]);
    if (!closing) return -1;
    --layer.filesInUse;
    if (closing->inArchive) ReleaseArchiveReference(layer, closing->archiveIndex);
  }
  if (closing->inArchive) {
    PakCloseFile(&closing->file);
  } else {
    closing->disk.close(closing->diskHandle);
  }
  return 0;
}

std::int64_t ArchiveTell(StreamHandle handle) {
  STREAM_FILE_SLOT* slot = SlotOf(handle);
  if (!slot) return -1;
  return slot->inArchive ? PakTellFile(slot->file) : slot->disk.tell(slot->diskHandle);
}

int ArchiveSeek(StreamHandle handle, std::int64_t offset, int origin) {
  STREAM_FILE_SLOT* slot = SlotOf(handle);
  if (!slot) return -1;
  return slot->inArchive ? PakSeekFile(&slot->file, offset, origin)
                         : slot->disk.seek(slot->diskHandle, offset, origin);
}

std::int64_t ArchiveRead(void* buffer, std::int64_t itemSize, std::int64_t itemCount,
                         StreamHandle handle) {
  STREAM_FILE_SLOT* slot = SlotOf(handle);
  if (!slot) return -1;
  if (!slot->inArchive) return slot->disk.read(buffer, itemSize, itemCount, slot->diskHandle);
  if (itemSize <= 0 || itemCount <= 0) return 0;
  std::int64_t wanted = 0;
  if (__builtin_mul_overflow(itemSize, itemCount, &wanted)) wanted = INT64_MAX;
  const std::int64_t bytes = PakReadFile(&slot->file, buffer, static_cast<std::uint64_t>(wanted));
  return bytes / itemSize;
}

int ArchiveEof(StreamHandle handle) {
  STREAM_FILE_SLOT* slot = SlotOf(handle);
  if (!slot) return -1;
  return slot->inArchive ? PakEofFile(slot->file) : slot->disk.eof(slot->diskHandle);
}

int ArchiveIdleCheck(StreamHandle handle) {
  STREAM_FILE_SLOT* slot = SlotOf(handle);
  if (!slot) return -1;
  // Reads are synchronous: nothing is ever pending.
  return slot->inArchive ? PakCheckFileReadDone(&slot->file)
                         : slot->disk.idleCheck(slot->diskHandle);
}

int ArchiveSetCurrentDirectory(const char* path) {
  ArchiveLayer& layer = TheArchiveLayer();
  StreamFunctions disk;
  {
    std::lock_guard lock(layer.mutex);
    disk = layer.disk.files;
  }
  return disk.setCurrentDirectory(path);
}

int ArchiveGetCurrentDirectory(char* buffer) {
  ArchiveLayer& layer = TheArchiveLayer();
  StreamFunctions disk;
  {
    std::lock_guard lock(layer.mutex);
    disk = layer.disk.files;
  }
  return disk.getCurrentDirectory(buffer);
}

bool FindIndex(std::intptr_t handle, std::size_t* index) {
  if (handle < 0 || (handle & kFindTag) != kFindTag) return false;
  *index = static_cast<std::size_t>(handle & ~kFindTag);
  return *index < kMaxStreamFinds;
}

// Gives back what a find holds: its archive's reference or the disk's find.
void ReleaseFind(ArchiveLayer& layer, STREAM_FIND& find) {
  if (find.inArchive) {
    ReleaseArchiveReference(layer, find.archiveIndex);
  } else {
    find.disk.findClose(find.diskFind);
  }
}

// As an open: the lock is held to look the archive up and to enter the find, never while the disk
// lists a folder or the archive's tables are searched.
std::intptr_t ArchiveFindFirst(const char* path, StreamFindResult* result) {
  if (result == nullptr) return -1;
  const auto lookup = MakeLookupPath(path);
  if (!lookup) return -1;
  std::unique_ptr<STREAM_FIND> find(new (std::nothrow) STREAM_FIND);
  if (!find) return -1;

  ArchiveLayer& layer = TheArchiveLayer();
  std::string pathInArchive;
  const PAK_ARCHIVE* archive = nullptr;
  {
    std::unique_lock lock(layer.mutex);
    if (std::none_of(layer.finds.begin(), layer.finds.end(),
                     [](const auto& slot) { return slot == nullptr; })) {
      return -1;
    }
    find->disk = layer.disk.files;
    std::size_t index = 0;
    if (FindArchiveForPath(layer, lock, *lookup, &index, nullptr, &pathInArchive) == 0) {
      archive = &layer.archives[index]->archive;
      find->inArchive = true;
      find->archiveIndex = index;
    }
  }
  if (archive) {
    find->archiveFind = PakFindFirstEntry(*archive, pathInArchive.c_str(), result);
    if (!find->archiveFind) {
      std::lock_guard lock(layer.mutex);
      ReleaseArchiveReference(layer, find->archiveIndex);
      return -1;
    }
  } else {
    find->diskFind = find->disk.findFirst(DiskPathOf(*lookup).c_str(), result);
    if (find->diskFind == -1) return -1;
  }

  std::lock_guard lock(layer.mutex);
  for (std::size_t i = 0; i < kMaxStreamFinds; ++i) {
    if (!layer.finds[i]) {
      layer.finds[i] = std::move(find);
      return static_cast<std::intptr_t>(i) | kFindTag;
    }
  }
  // Another thread took the last place meanwhile.
  ReleaseFind(layer, *find);
  return -1;
}

int ArchiveFindNext(std::intptr_t handle, StreamFindResult* result) {
  std::size_t index = 0;
  if (!FindIndex(handle, &index) || result == nullptr) return -1;
  ArchiveLayer& layer = TheArchiveLayer();
  std::lock_guard lock(layer.mutex);
  STREAM_FIND* find = layer.finds[index].get();
  if (!find) return -1;
  if (!find->inArchive) return find->disk.findNext(find->diskFind, result);
  if (PakFindNextEntry(find->archiveFind.get(), result) != 0) return -1;
  ++find->archiveFind->index;
  return 0;
}

int ArchiveFindClose(std::intptr_t handle) {
  std::size_t index = 0;
  if (!FindIndex(handle, &index)) return -1;
  ArchiveLayer& layer = TheArchiveLayer();
  std::lock_guard lock(layer.mutex);
  std::unique_ptr<STREAM_FIND> find = std::move(layer.finds[index]);
  if (!find) return -1;
  ReleaseFind(layer, *find);
  return 0;
}

constexpr StreamFunctions kArchiveFunctions = {
    ArchiveOpen,
    ArchiveClose,
    ArchiveTell,
    ArchiveSeek,
    ArchiveRead,
    ArchiveEof,
    ArchiveIdleCheck,
    ArchiveSetCurrentDirectory,
    ArchiveGetCurrentDirectory,
    ArchiveFindFirst,
    ArchiveFindNext,
    ArchiveFindClose,
};

}  // namespace

StreamFunctions g_streamFunctions = kArchiveFunctions;

bool StreamFileExists(const char* path) {
  if (path == nullptr) return false;
  if (g_streamFunctions.open == kArchiveFunctions.open) return ArchiveFileExists(path);
  const StreamHandle file = g_streamFunctions.open(path, 0, 0, 0);
  if (file == 0) return false;
  g_streamFunctions.close(file);
  return true;
}

std::string StreamUnreadableArchive(const char* path) {
  if (path == nullptr || g_streamFunctions.open != kArchiveFunctions.open) return {};
  const auto lookup = MakeLookupPath(path);
  if (!lookup) return {};
  ArchiveLayer& layer = TheArchiveLayer();
  std::unique_lock lock(layer.mutex);
  std::size_t index = 0;
  std::string unreadable;
  if (FindArchiveForPath(layer, lock, *lookup, &index, nullptr, nullptr, &unreadable) == 0) {
    ReleaseArchiveReference(layer, index);
  }
  return unreadable;
}

const StreamFunctions& ArchiveStreamFunctions() {
  return kArchiveFunctions;
}

int SelectStreamFunctions(const StreamFunctions* table, bool plainFilesOnly) {
  if (table) {
    g_streamFunctions = *table;
  } else {
    g_streamFunctions = plainFilesOnly ? PlainDiskStreamFunctions() : kArchiveFunctions;
  }
  return 0;
}

}  // namespace archive
