#include "shell/saved/disk_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "kit/base/log.h"

DiskReadResult ReadFromDisk(const char* path, std::size_t maxBytes,
                            std::vector<std::uint8_t>* out) {
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  if (!file) {
    if (errno == ENOENT) return DiskReadResult::kMissing;
    kit::log::Writef("cannot open %s (errno %d)", path, errno);
    return DiskReadResult::kFailed;
  }
  // Grown a block at a time, so a small file never costs the largest allowed size.
  constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < maxBytes && !std::feof(file.get()) && !std::ferror(file.get())) {
    const std::size_t done = bytes.size();
    bytes.resize(done + std::min(kBlock, maxBytes - done));
    bytes.resize(done + std::fread(bytes.data() + done, 1, bytes.size() - done, file.get()));
  }
  if (std::ferror(file.get())) {
    kit::log::Writef("cannot read %s (errno %d)", path, errno);
    return DiskReadResult::kFailed;
  }
  *out = std::move(bytes);
  return DiskReadResult::kRead;
}
