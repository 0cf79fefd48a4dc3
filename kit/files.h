#pragma once
// The kit's read-only file layer. Every data read of the program (images, sounds, music, models,
// movies, tables, existence checks) passes through the archive layer's table of file operations:
// a path that a ".dat" archive covers is served from that archive, any other from the disk.
// Safe to call from several threads (a handle is used by one at a time).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit::files {

using FileHandle = std::uint32_t;  // 0 = none
constexpr FileHandle kNoFile = 0;

FileHandle Open(const char* path);
void Close(FileHandle file);
// Bytes read (0 at the end or on a bad handle).
std::int64_t Read(FileHandle file, void* buffer, std::int64_t size);
// One byte 0-255, or -1 at the end of the file (the game's readers stop at the byte 0xFF too).
int ReadByte(FileHandle file);
// origin 0 start, 1 current, 2 end. 0 or -1.
int Seek(FileHandle file, std::int64_t offset, int origin);
std::int64_t Tell(FileHandle file);
bool AtEof(FileHandle file);
// An open file, closed when it goes (kNoFile when the path did not open).
class File {
 public:
  explicit File(const char* path) : handle_(Open(path)) {}
  File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNoFile)) {}
  File& operator=(File&&) = delete;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(handle_); }

  FileHandle get() const { return handle_; }
  explicit operator bool() const { return handle_ != kNoFile; }

 private:
  FileHandle handle_;
};

// Does the path name a file for the game's data reads? In an archive the answer comes from its
// tables: nothing is read or unpacked.
bool Exists(const char* path);
// The most ReadAll reads: the same cap as an entry of an archive has when unpacked.
inline constexpr std::int64_t kMaxReadAllBytes = std::int64_t{256} << 20;
// The whole file, or false (logged with the path and the reason) when it cannot be opened or is
// larger than kMaxReadAllBytes; *out is untouched on failure.
bool ReadAll(const char* path, std::vector<std::uint8_t>* out);

// A data file that could not be loaded: "kit: cannot load PATH: REASON" on the kit's log, once for
// each file and reason while the kit runs (a file loaded again for every scene is named once).
void ReportUnloadable(const char* path, std::string_view reason);
// The reason to give when path did not open: whether the data reads find it at all, what stands
// in its place, the archive that would hold it and cannot be read, or the open's own error.
std::string OpenFailureReason(const char* path);
// Forgets which files were named (the kit's start-up: a new run names them again).
void ForgetReportedFailures();

}  // namespace kit::files
