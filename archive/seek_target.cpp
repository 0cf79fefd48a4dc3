/*
 * Picks the base for the origin, adds the offset with an overflow check, then clamps the sum into
 * [0, size].
 */
#include "archive/seek_target.h"

#include <algorithm>

namespace archive {

std::optional<std::uint64_t> SeekTarget(std::int64_t size, std::uint64_t position,
                                        std::int64_t offset, int origin) {
  std::int64_t base = 0;
  switch (origin) {
    case 0:
      base = 0;
      break;
    case 1:
      base = static_cast<std::int64_t>(position);
      break;
    case 2:
      base = size;
      break;
    default:
      return std::nullopt;
  }
  std::int64_t target = 0;
  // An overflowing sum lies far beyond one end of the file, so a negative offset lands at the
  // start and a positive one at the end.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size;
  // For example, size 100, origin 2 and offset 20 give 120, which is clamped to 100.
  return static_cast<std::uint64_t>(std::clamp<std::int64_t>(target, 0, size));
}

}  // namespace archive
