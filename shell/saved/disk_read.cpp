/*
 * Reads at most maxBytes of a file straight from the disk into a byte vector, telling a missing
 * file apart from one that is there but unreadable. The file is opened once, then read in blocks
 * until end of file or the limit.
 */
#include "shell/saved/disk_read.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "archive/regular_file.h"
#include "kit/base/log.h"
#include "kit/data_source.h"

DiskReadResult ReadFromDisk(const char* path, std::size_t maxBytes,
                            std::vector<std::uint8_t>* out) {
  const archive::RegularFile opened = archive::OpenRegularFile(path);
  const archive::FileDescriptor& file = opened.file;
  // Only ENOENT counts as missing; any other open error is logged and reported as a failure.
  if (opened.error == ENOENT) return DiskReadResult::kMissing;
  if (opened.error != 0) {
    kit::log::Writef("cannot open %s: %s", path, std::strerror(opened.error));
    return DiskReadResult::kFailed;
  }
  if (!file.is_open()) {
    kit::log::Writef("cannot read %s: it is %s", path, kit::files::DescribeFileMode(opened.mode));
    return DiskReadResult::kFailed;
  }
  // Grown a block at a time, so a small file never costs the largest allowed size.
  constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < maxBytes) {
    const std::size_t done = bytes.size();
    // With maxBytes 100000, the first pass grows the buffer to 65536 bytes and the second adds the
    // last 34464.
    bytes.resize(done + std::min(kBlock, maxBytes - done));
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    // An interrupted read shrinks the buffer back and retries the same block.
    if (got < 0 && errno == EINTR) {
      bytes.resize(done);
      continue;
    }
    if (got < 0) {
      kit::log::Writef("cannot read %s: %s", path, std::strerror(errno));
      return DiskReadResult::kFailed;
    }
    // Keeps only the bytes actually read. A file longer than maxBytes yields just its first
    // maxBytes bytes.
    bytes.resize(done + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  *out = std::move(bytes);
  return DiskReadResult::kRead;
}
