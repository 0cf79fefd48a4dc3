#pragma once
// The archive-aware layer's state: the settings, the table of open archives with its lookup
// cache, and the tables of open files and finds, all behind one mutex. Internal to archive/.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "archive/disk_access.h"
#include "archive/full_path.h"
#include "archive/pak_archive.h"

namespace archive {

inline constexpr std::size_t kMaxArchives = 512;
inline constexpr std::size_t kMaxStreamFiles = 512;
inline constexpr std::size_t kMaxStreamFinds = 512;
inline constexpr std::size_t kMaxArchiveExtensionLength = 63;
inline constexpr std::size_t kMaxArchiveKeyStringLength = 12;
inline constexpr char kDefaultArchiveExtension[] = "PAK";

struct ARCHIVE_SLOT {
  int referenceCount = 0;  // open files and finds using the archive
  PAK_ARCHIVE archive;
  std::string path;  // as opened: absolute
};

struct STREAM_FILE_SLOT {
  bool inArchive = false;
  StreamFunctions disk{};  // the disk the file was opened on
  StreamHandle diskHandle = 0;
  std::size_t archiveIndex = 0;
  PAK_FILE file;
};

struct STREAM_FIND {
  bool inArchive = false;
  StreamFunctions disk{};
  std::intptr_t diskFind = -1;
  std::size_t archiveIndex = 0;
  std::unique_ptr<PAK_FIND> archiveFind;
};

// The last successful lookup: every further path under the same folder skips the search.
struct ArchiveLookupCache {
  std::string archivePath;
  std::size_t prefixLength = 0;  // 0 = empty
  std::size_t index = 0;
};

struct ArchiveLayer {
  std::mutex mutex;
  DiskAccess disk = MachineDiskAccess();
  std::string archiveExtension;  // empty: the default extension
  bool archiveKeyStringSet = false;
  std::string archiveKeyString;

  // Declared before the files and finds that refer to them, so they are destroyed last.
  std::array<std::unique_ptr<ARCHIVE_SLOT>, kMaxArchives> archives;
  std::size_t archivesInUse = 0;
  ArchiveLookupCache cache;
  // The lines already written about archives that do not open: each is written once.
  std::set<std::string> reportedFailures;
  std::array<std::unique_ptr<STREAM_FILE_SLOT>, kMaxStreamFiles> files;
  // The same slots for the operations on an open file, which look them up without the lock: a
  // handle is used by one thread at a time, so its slot cannot go while it is in use, and a read
  // of the music never waits for another thread's open or close. Set and cleared under the lock.
  std::array<std::atomic<STREAM_FILE_SLOT*>, kMaxStreamFiles> openFiles{};
  std::size_t filesInUse = 0;
  std::array<std::unique_ptr<STREAM_FIND>, kMaxStreamFinds> finds;
};

ArchiveLayer& TheArchiveLayer();

// The functions below are called with the layer's mutex held (lock owns it). The two that may
// open an archive file let go of the lock meanwhile: the file's open, its header and its table
// block are read without it, so other threads' reads never wait for a slow disk; the archive is
// entered in the table once the lock is taken again.

// Finds the archive that covers path: the cached one, or the first of "<folder>.<extension>" for
// each folder of the path below the current directory, shortest first. 0 with a reference to the
// archive for the caller, or -1 when none covers it; then *unreadable (when given) names the first
// candidate that is there but does not open, and why ("data.dat: reason"), or is left empty.
int FindArchiveForPath(ArchiveLayer& layer, std::unique_lock<std::mutex>& lock,
                       const LookupPath& path, std::size_t* index, std::string* archivePath,
                       std::string* pathInArchive, std::string* unreadable = nullptr);
// The table index of the open archive at path (opening it when needed, and raising its reference
// count), or -1; then *failure (when given) says why an archive file that is there did not open.
int OpenArchiveInTable(ArchiveLayer& layer, std::unique_lock<std::mutex>& lock, int hint,
                       const std::string& path, bool wholeFile, bool asyncFlag,
                       std::string* failure = nullptr);
// Takes every entry no file or find uses out of the table, for the caller to close (after
// letting go of the lock); ReleaseUnusedArchives closes them at once.
std::vector<std::unique_ptr<ARCHIVE_SLOT>> TakeUnusedArchives(ArchiveLayer& layer);
void ReleaseUnusedArchives(ArchiveLayer& layer);
void ReleaseArchiveReference(ArchiveLayer& layer, std::size_t index);

}  // namespace archive
