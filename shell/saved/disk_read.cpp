#include "shell/saved/disk_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "kit/base/log.h"
#include "kit/data_source.h"

namespace {

// Closes the descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

DiskReadResult ReadFromDisk(const char* path, std::size_t maxBytes,
                            std::vector<std::uint8_t>* out) {
  // Opened without waiting, so a FIFO or a device in the file's place is refused below rather
  // than holding the program in open() or read().
  const Descriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return DiskReadResult::kMissing;
    kit::log::Writef("cannot open %s: %s", path, std::strerror(errno));
    return DiskReadResult::kFailed;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    kit::log::Writef("cannot open %s: %s", path, std::strerror(errno));
    return DiskReadResult::kFailed;
  }
  if (!S_ISREG(info.st_mode)) {
    kit::log::Writef("cannot read %s: it is %s", path, kit::files::DescribeFileMode(info.st_mode));
    return DiskReadResult::kFailed;
  }
  // Grown a block at a time, so a small file never costs the largest allowed size.
  constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < maxBytes) {
    const std::size_t done = bytes.size();
    bytes.resize(done + std::min(kBlock, maxBytes - done));
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) {
      bytes.resize(done);
      continue;
    }
    if (got < 0) {
      kit::log::Writef("cannot read %s: %s", path, std::strerror(errno));
      return DiskReadResult::kFailed;
    }
    bytes.resize(done + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  *out = std::move(bytes);
  return DiskReadResult::kRead;
}
