#pragma once
// Where a seek lands in a file of known size, for the disk files and the files in archives alike.
#include <cstdint>
#include <optional>

namespace archive {

// The position after moving `offset` bytes from the start (origin 0), from `position` (origin 1)
// or from the end (origin 2) of a file of `size` bytes, clamped to the file: before the start is
// the start, past the end is the end. Nothing for any other origin.
std::optional<std::uint64_t> SeekTarget(std::int64_t size, std::uint64_t position,
                                        std::int64_t offset, int origin);

}  // namespace archive
