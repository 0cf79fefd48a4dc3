/*
 * Gives file-like reads and seeks over an in-memory byte vector through one cursor. Read copies
 * what remains up to the size asked, returning a short count near the end and 0 at it. Seek moves
 * the cursor only to a target within 0 to the size, inclusive.
 */
#include "kit/audio/byte_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kit::audio {

std::size_t MemorySource::Read(void* buffer, std::size_t size) {
  const auto available =
      static_cast<std::size_t>(static_cast<std::int64_t>(bytes_.size()) - position_);
  const std::size_t count = std::min(size, available);
  if (count > 0) {
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += static_cast<std::int64_t>(count);
  }
  return count;
}

bool MemorySource::Seek(std::int64_t offset, int origin) {
  std::int64_t base = 0;
  switch (origin) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = position_;
      break;
    case SEEK_END:
      base = static_cast<std::int64_t>(bytes_.size());
      break;
    default:
      return false;
  }
  // With 100 bytes, SEEK_END with -10 lands on 90, while +1 would give 101 and be refused, leaving
  // the cursor where it was.
  const std::int64_t target = base + offset;
  if (target < 0 || target > static_cast<std::int64_t>(bytes_.size())) return false;
  position_ = target;
  return true;
}

}  // namespace kit::audio
