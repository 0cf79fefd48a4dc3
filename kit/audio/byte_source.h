#pragma once
// A seekable stream of bytes for the Ogg Vorbis decoder: the file layer for streamed music, or
// bytes in memory for sounds decoded whole (and tests).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::audio {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Bytes read into buffer; 0 at the end or on an error.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  // origin as for fseek: SEEK_SET, SEEK_CUR, SEEK_END. False when the position is not reachable.
  virtual bool Seek(std::int64_t offset, int origin) = 0;
  virtual std::int64_t Tell() = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t size) override;
  bool Seek(std::int64_t offset, int origin) override;
  std::int64_t Tell() override { return position_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace kit::audio
