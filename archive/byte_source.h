#pragma once
// Where an archive's bytes come from: a file read at absolute offsets, or bytes in memory.
// Reads never move a shared position, so the game, audio and movie threads can read one archive
// at the same time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace archive {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads up to size bytes at offset; the count read (short only at the end), or -1 on error.
  virtual std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const = 0;
};

// Opens a regular file for reading. On failure returns nullptr and sets *error to the errno
// value (ENOENT also for something that is not a regular file).
std::unique_ptr<ByteSource> OpenFileSource(const char* path, int* error);

// Serves the given bytes (tests, fuzzing, benchmarks).
std::unique_ptr<ByteSource> MakeMemorySource(std::vector<std::uint8_t> bytes);

}  // namespace archive
