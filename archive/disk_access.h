#pragma once
// The machine's files as the archive-aware set sees them: the plain-disk set for paths no archive
// covers, and a way to open a candidate archive file. Tests swap in a recording fake to watch
// which candidates are tried and that a covered path never reaches the disk.
#include <memory>

#include "archive/byte_source.h"
#include "archive/stream_functions.h"

namespace archive {

struct DiskAccess {
  StreamFunctions files;
  // nullptr with *error set when there is no such file (ENOENT) or it cannot be opened.
  std::unique_ptr<ByteSource> (*openArchiveFile)(const char* path, int* error);
};

// POSIX files: the plain-disk set and OpenFileSource.
const DiskAccess& MachineDiskAccess();

// Installs the disk under the archive-aware set (copied); nullptr restores the machine's. The
// lookup cache is emptied and unused archives are closed; files already open keep the disk they
// were opened on.
void SetDiskAccess(const DiskAccess* disk);

}  // namespace archive
