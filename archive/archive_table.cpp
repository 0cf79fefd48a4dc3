// The table of open archives, the lookup from a path to the archive that covers it, and the
// settings that the lookup reads.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "archive/archive_layer.h"
#include "archive/log.h"

namespace archive {
namespace {

// Every lookup under a broken archive tries it again: its line is written once for the run (for
// each reason it gives), not once for every file read through it.
void LogArchiveFailure(ArchiveLayer& layer, const std::string& path, const std::string& reason) {
  std::string message = "archive ";
  message += path;
  message += ": ";
  message += reason;
  message += '\n';
  if (!layer.reportedFailures.insert(message).second) return;
  LogMessage(message);
}

// A cached prefix serves the path when it is one of the path's folders strictly below the
// current directory (a folder at or above it would be an ancestor's archive).
bool CacheCovers(const ArchiveLookupCache& cache, const LookupPath& path) {
  const std::size_t length = cache.prefixLength;
  return length > 0 && length > path.baseLength + 1 && path.full.size() > length &&
         path.full[length] == '/' &&
         path.full.compare(0, length, cache.archivePath, 0, length) == 0;
}

}  // namespace

ArchiveLayer& TheArchiveLayer() {
  static ArchiveLayer layer;
  return layer;
}

std::vector<std::unique_ptr<ARCHIVE_SLOT>> TakeUnusedArchives(ArchiveLayer& layer) {
  std::vector<std::unique_ptr<ARCHIVE_SLOT>> unused;
  for (auto& slot : layer.archives) {
    if (slot && slot->referenceCount <= 0) {
      unused.push_back(std::move(slot));
      --layer.archivesInUse;
    }
  }
  return unused;
}

void ReleaseUnusedArchives(ArchiveLayer& layer) {
  TakeUnusedArchives(layer);
}

void ReleaseArchiveReference(ArchiveLayer& layer, std::size_t index) {
  if (index < kMaxArchives && layer.archives[index] && layer.archives[index]->referenceCount > 0) {
    --layer.archives[index]->referenceCount;
  }
}

namespace {

// The entry holding the archive at path, its reference count raised; -1 when there is none.
int ReferenceOpenArchive(ArchiveLayer& layer, int hint, const std::string& path) {
  if (hint >= 0 && static_cast<std::size_t>(hint) < kMaxArchives && layer.archives[hint] &&
      layer.archives[hint]->path == path) {
    ++layer.archives[hint]->referenceCount;
    return hint;
  }
  for (std::size_t i = 0; i < kMaxArchives; ++i) {
    if (layer.archives[i] && layer.archives[i]->path == path) {
      ++layer.archives[i]->referenceCount;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Opens and checks the archive file; called without the layer's lock. nullptr when it does not
// open, with *failure set to what is worth a line in the log (empty when there is simply no such
// file).
std::unique_ptr<ARCHIVE_SLOT> OpenArchiveSlot(const DiskAccess& disk, const std::string& path,
                                              const char* keyString, bool wholeFile,
                                              std::string* failure) {
  int error = 0;
  auto file = disk.openArchiveFile(path.c_str(), &error);
  if (!file) {
    // Most candidates simply do not exist.
    if (error != ENOENT && error != ENOTDIR) *failure = std::strerror(error);
    return nullptr;
  }
  std::unique_ptr<ARCHIVE_SLOT> slot(new (std::nothrow) ARCHIVE_SLOT);
  if (!slot) return nullptr;
  const char* reason = "cannot be opened";
  const int opened =
      wholeFile ? PakOpenArchiveLoadWhole(&slot->archive, std::move(file), keyString, &reason)
                : PakOpenArchiveStreamed(&slot->archive, std::move(file), keyString, &reason);
  if (opened != 0) {
    *failure = reason;
    return nullptr;
  }
  slot->path = path;
  return slot;
}

}  // namespace

int OpenArchiveInTable(ArchiveLayer& layer, std::unique_lock<std::mutex>& lock, int hint,
                       const std::string& path, bool wholeFile, bool /*asyncFlag*/,
                       std::string* failure) {
  if (const int found = ReferenceOpenArchive(layer, hint, path); found >= 0) return found;
  if (layer.archivesInUse >= kMaxArchives) ReleaseUnusedArchives(layer);
  if (layer.archivesInUse >= kMaxArchives) return -1;

  // The settings in force now; the open itself runs without the lock.
  const DiskAccess disk = layer.disk;
  const std::string keyString = layer.archiveKeyString;
  const bool keyStringSet = layer.archiveKeyStringSet;
  lock.unlock();
  std::string why;
  std::unique_ptr<ARCHIVE_SLOT> slot =
      OpenArchiveSlot(disk, path, keyStringSet ? keyString.c_str() : nullptr, wholeFile, &why);
  lock.lock();
  if (!why.empty()) LogArchiveFailure(layer, path, why);
  if (failure) *failure = why;
  if (!slot) return -1;

  // Another thread may have entered the same archive meanwhile: that entry serves, and this
  // one is closed again.
  if (const int found = ReferenceOpenArchive(layer, -1, path); found >= 0) return found;
  if (layer.archivesInUse >= kMaxArchives) ReleaseUnusedArchives(layer);
  for (std::size_t i = 0; i < kMaxArchives; ++i) {
    if (!layer.archives[i]) {
      slot->referenceCount = 1;
      layer.archives[i] = std::move(slot);
      ++layer.archivesInUse;
      return static_cast<int>(i);
    }
  }
  return -1;
}

int FindArchiveForPath(ArchiveLayer& layer, std::unique_lock<std::mutex>& lock,
                       const LookupPath& path, std::size_t* index, std::string* archivePath,
                       std::string* pathInArchive, std::string* unreadable) {
  if (unreadable) unreadable->clear();
  if (path.baseLength == kNotBelowBase) return -1;

  std::size_t prefixLength = 0;
  int found = -1;
  if (CacheCovers(layer.cache, path)) {
    const ArchiveLookupCache cached = layer.cache;
    found = OpenArchiveInTable(layer, lock, static_cast<int>(cached.index), cached.archivePath,
                               false, false);
    if (found >= 0) {
      prefixLength = cached.prefixLength;
      if (archivePath) *archivePath = cached.archivePath;
    } else if (layer.cache.archivePath == cached.archivePath) {
      // A cached archive that no longer opens is forgotten, and the search starts afresh.
      layer.cache = ArchiveLookupCache{};
    }
  }

  std::string candidate;
  std::string firstFailure;
  if (found < 0) {
    const std::string extension =
        layer.archiveExtension.empty() ? kDefaultArchiveExtension : layer.archiveExtension;
    for (std::size_t i = path.baseLength + 1; i < path.full.size(); ++i) {
      if (path.full[i] != '/') continue;
      candidate.assign(path.full, 0, i);
      candidate += '.';
      candidate += extension;
      std::string failure;
      found = OpenArchiveInTable(layer, lock, -1, candidate, false, false, &failure);
      if (found >= 0) {
        prefixLength = i;
        layer.cache = ArchiveLookupCache{candidate, i, static_cast<std::size_t>(found)};
        if (archivePath) *archivePath = candidate;
        break;
      }
      if (firstFailure.empty() && !failure.empty()) {
        firstFailure = DiskPathOf(LookupPath{candidate, path.baseLength}) + ": " + failure;
      }
    }
  }
  if (found < 0) {
    if (unreadable) *unreadable = firstFailure;
    return -1;
  }

  *index = static_cast<std::size_t>(found);
  if (pathInArchive) pathInArchive->assign(path.full, prefixLength + 1);
  return 0;
}

int SetArchiveExtension(const char* text) {
  ArchiveLayer& layer = TheArchiveLayer();
  std::lock_guard lock(layer.mutex);
  const std::size_t length = text ? std::strlen(text) : 0;
  if (length == 0 || length > kMaxArchiveExtensionLength) {
    layer.archiveExtension.clear();
  } else {
    layer.archiveExtension.assign(text, length);
  }
  return 0;
}

int SetArchiveKeyString(const char* text) {
  ArchiveLayer& layer = TheArchiveLayer();
  std::lock_guard lock(layer.mutex);
  // An empty key string has nothing to repeat into a key: it means "no key string".
  const std::size_t length = text ? std::strlen(text) : 0;
  layer.archiveKeyStringSet = length > 0;
  layer.archiveKeyString.assign(text ? text : "", std::min(length, kMaxArchiveKeyStringLength));
  return 0;
}

int CloseUnusedArchives() {
  ArchiveLayer& layer = TheArchiveLayer();
  std::vector<std::unique_ptr<ARCHIVE_SLOT>> closing;
  {
    std::lock_guard lock(layer.mutex);
    closing = TakeUnusedArchives(layer);
  }
  // Closed (their files and table blocks freed) without the lock.
  closing.clear();
  return 0;
}

void SetDiskAccess(const DiskAccess* disk) {
  ArchiveLayer& layer = TheArchiveLayer();
  std::lock_guard lock(layer.mutex);
  layer.disk = disk ? *disk : MachineDiskAccess();
  layer.cache = ArchiveLookupCache{};
  layer.reportedFailures.clear();
  ReleaseUnusedArchives(layer);
}

}  // namespace archive
