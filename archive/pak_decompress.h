#pragma once
// The archive's byte-oriented LZ code. Packed data start with a 9-byte header (unpacked size,
// packed size with the header, escape byte); the code stream follows. A byte other than the
// escape is a literal; escape + escape is a literal escape byte; escape + m (+ an extension byte)
// + a 1-3 byte distance field is a copy of 4-8195 bytes from up to 2^24 bytes back.
#include <cstddef>
#include <cstdint>

namespace archive {

inline constexpr std::size_t kPakPackedHeaderSize = 9;
// Larger files are stored, never packed: the whole unpacked file is held in memory while open.
inline constexpr std::uint32_t kPakMaxUnpackedSize = 256u << 20;
inline constexpr std::size_t kPakMinMatch = 4;
inline constexpr std::size_t kPakMaxMatch = 8195;
inline constexpr std::size_t kPakMaxDistance = std::size_t{1} << 24;

// The code byte of a copy, once the reader has lowered it: bits 3-7 hold length - 4 below 32
// (the short lengths), bit 2 says an extension byte follows with the length's higher bits, bits
// 0-1 are the distance field's byte count less one (3 is never valid).
inline constexpr unsigned kPakShortLengthShift = 3;
inline constexpr std::size_t kPakShortLengthCount = 32;
inline constexpr unsigned kPakExtendedLengthFlag = 0x04;
inline constexpr unsigned kPakDistanceKindMask = 0x03;
static_assert(kPakMaxMatch == kPakMinMatch + 256 * kPakShortLengthCount - 1,
              "the longest copy is the longest length an extension byte can give");

struct PakPackedHeader {
  std::uint32_t unpackedSize;
  std::uint32_t packedSize;  // the 9 header bytes included
  std::uint8_t escape;
};

// Reads the header of packed data of packedAvailable bytes; false when there are fewer than 9.
bool PakReadPackedHeader(const std::uint8_t* packed, std::size_t packedAvailable,
                         PakPackedHeader* header);

// Unpacks packed data. With output == nullptr, returns the unpacked size from the header and does
// nothing else. Otherwise returns the unpacked size with the file in output, or -1 when the data
// are not sound: a header whose packed size is below 9 or beyond packedAvailable, an unpacked size
// above the cap or outputCapacity, a stream that ends inside a code, refers before the start of
// its output, writes past its end, uses distance kind 3, or stops short of the unpacked size.
std::int64_t PakDecompress(const std::uint8_t* packed, std::size_t packedAvailable,
                           std::uint8_t* output, std::size_t outputCapacity);

}  // namespace archive
