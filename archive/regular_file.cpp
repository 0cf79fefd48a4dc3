#include "archive/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace archive {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

RegularFile OpenRegularFile(const char* path) {
  RegularFile result;
  FileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.is_open()) {
    result.error = errno;
    return result;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.mode = info.st_mode;
    return result;
  }
  // Not waiting was for the open alone (a FIFO or a device cannot hold it). Some file systems
  // (FUSE, network ones) honour the flag on regular files too, where a read would fail with EAGAIN.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    result.error = errno;
    return result;
  }
  result.file = std::move(file);
  result.size = static_cast<std::uint64_t>(info.st_size);
  return result;
}

}  // namespace archive
