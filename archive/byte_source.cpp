/*
 * Supplies the two byte sources behind an archive: a regular file read with pread at absolute
 * offsets, and a vector held in memory. Neither keeps a read position, so one source can serve
 * ReadAt calls from several threads without a lock. OpenFileSource opens through OpenRegularFile
 * and builds a file source with the size taken at open.
 */
#include "archive/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "archive/regular_file.h"

namespace archive {
namespace {

class FileSource final : public ByteSource {
 public:
  FileSource(FileDescriptor file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

  std::uint64_t Size() const override { return size_; }

  std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped. A signal
    // interruption is retried, and 0 means the file ended, which gives a short count.
    while (done < size) {
      const ssize_t got =
          ::pread(file_.get(), out + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
  }

 private:
  FileDescriptor file_;
  std::uint64_t size_;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    // Clamped to what is left: with 10 bytes, offset 8 and size 5 copies 2. An offset at or past
    // the end reads 0.
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(size, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, n);
    return static_cast<std::int64_t>(n);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const char* path, int* error) {
  RegularFile opened = OpenRegularFile(path);
  if (!opened.file.is_open()) {
    // Anything but a regular file in an archive's place counts as no archive there.
    *error = opened.error != 0 ? opened.error : ENOENT;
    return nullptr;
  }
  *error = 0;
  return std::make_unique<FileSource>(std::move(opened.file), opened.size);
}

std::unique_ptr<ByteSource> MakeMemorySource(std::vector<std::uint8_t> bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}

}  // namespace archive
