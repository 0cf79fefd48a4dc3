#include "shell/saved/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "kit/base/log.h"

namespace {

// A name beside the target that no other writer of this process or another one uses.
std::string TemporaryNameFor(const char* path, int attempt) {
  static std::atomic<unsigned> serial{0};
  return std::string(path) + ".tmp." + std::to_string(getpid()) + "." +
         std::to_string(serial.fetch_add(1)) + "." + std::to_string(attempt);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The folder of path ("." for a bare name), synced so that the rename itself survives a crash.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the file's own contents are already on disk
  close(fd);
}

}  // namespace

bool WriteFileAtomically(const char* path, std::span<const std::uint8_t> bytes) {
  if (path == nullptr || *path == '\0') return false;

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(path, attempt);
    // 0666 before the umask, as a file made by fopen(path, "wb") would be.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    kit::log::Writef("cannot create a temporary file for %s (errno %d)", path, errno);
    return false;
  }

  errno = 0;
  // Each step runs only when the ones before it succeeded; the first failure's errno is kept.
  int error = 0;
  auto step = [&error](bool succeeded) {
    if (!succeeded && error == 0) error = errno != 0 ? errno : EIO;
    return succeeded;
  };
  bool ok = step(WriteAll(fd, bytes)) && step(fsync(fd) == 0);
  if (ok) {
    struct stat written {};
    ok =
        step(fstat(fd, &written) == 0) && step(written.st_size == static_cast<off_t>(bytes.size()));
  }
  ok = step(close(fd) == 0) && ok;
  ok = ok && step(std::rename(temporary.c_str(), path) == 0);

  if (!ok) {
    kit::log::Writef("cannot write %s (errno %d); the old file is kept", path, error);
    unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}
