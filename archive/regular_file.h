#pragma once
// Opening a file the program reads, and keeping it only when it is a regular file. The open does
// not wait: a FIFO or a device standing in a file's place would otherwise hold the program in
// open() or read() with no window up, and it is refused here instead. The descriptor handed out
// reads as any other: its reads wait for the data.
#include <cstdint>

namespace archive {

// A descriptor that is closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

struct RegularFile {
  FileDescriptor file;  // open only when the path named a regular file
  std::uint64_t size = 0;
  int error = 0;      // errno of a failed open or fstat, else 0
  unsigned mode = 0;  // what stands at the path (st_mode) when it is not a regular file
};

RegularFile OpenRegularFile(const char* path);

}  // namespace archive
