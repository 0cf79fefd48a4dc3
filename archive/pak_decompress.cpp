/*
 * Unpacks the archive's LZ code: a 9-byte header (unpacked size, packed size counting the header,
 * escape byte), then a stream in which every byte other than the escape is a literal. An escape
 * followed by the escape is a literal escape; followed by any other code byte it starts a match.
 * PakReadPackedHeader only parses the header, and PakDecompress checks it before decoding,
 * refusing any step that would read or write out of bounds.
 */
#include "archive/pak_decompress.h"

#include <cstring>

#include "archive/little_endian.h"

namespace archive {

bool PakReadPackedHeader(const std::uint8_t* packed, std::size_t packedAvailable,
                         PakPackedHeader* header) {
  if (packed == nullptr || packedAvailable < kPakPackedHeaderSize) return false;
  header->unpackedSize = LoadU32(packed);
  header->packedSize = LoadU32(packed + 4);
  header->escape = packed[8];
  return true;
}

std::int64_t PakDecompress(const std::uint8_t* packed, std::size_t packedAvailable,
                           std::uint8_t* output, std::size_t outputCapacity) {
  PakPackedHeader header;
  if (!PakReadPackedHeader(packed, packedAvailable, &header)) return -1;
  if (header.packedSize < kPakPackedHeaderSize || header.packedSize > packedAvailable) return -1;
  if (header.unpackedSize > kPakMaxUnpackedSize) return -1;
  // With no output buffer the call only reports the unpacked size, so the caller can size a buffer
  // and call again.
  if (output == nullptr) return header.unpackedSize;
  if (header.unpackedSize > outputCapacity) return -1;

  const std::uint8_t escape = header.escape;
  const std::uint8_t* in = packed + kPakPackedHeaderSize;
  const std::uint8_t* const inEnd = packed + header.packedSize;
  std::uint8_t* out = output;
  std::uint8_t* const outEnd = output + header.unpackedSize;

  while (in < inEnd) {
    // A run of literals up to the next escape byte.
    const auto* found = static_cast<const std::uint8_t*>(
        std::memchr(in, escape, static_cast<std::size_t>(inEnd - in)));
    const std::uint8_t* runEnd = found ? found : inEnd;
    const auto run = static_cast<std::size_t>(runEnd - in);
    if (run > static_cast<std::size_t>(outEnd - out)) return -1;
    std::memcpy(out, in, run);
    out += run;
    in = runEnd;
    if (in == inEnd) break;

    ++in;  // the escape byte
    if (in == inEnd) return -1;
    std::uint8_t m = *in++;
    if (m == escape) {
      if (out == outEnd) return -1;
      *out++ = escape;
      continue;
    }
    // Example: with escape 0x20, code byte 0x25 is read as 0x24 and 0x15 stays 0x15.
    if (m > escape) --m;  // frees the escape value itself for the literal escape

    std::size_t length = m >> kPakShortLengthShift;
    if (m & kPakExtendedLengthFlag) {
      if (in == inEnd) return -1;
      length |= static_cast<std::size_t>(*in++) * kPakShortLengthCount;
    }
    length += kPakMinMatch;

    const unsigned kind = m & kPakDistanceKindMask;
    if (kind == 3) return -1;
    const std::size_t fieldBytes = kind + 1;
    if (static_cast<std::size_t>(inEnd - in) < fieldBytes) return -1;
    std::size_t distance = 0;
    for (std::size_t i = 0; i < fieldBytes; ++i)
      distance |= static_cast<std::size_t>(in[i]) << (8 * i);
    // The field holds distance minus one, so a one-byte field of 0x00 means distance 1, the byte
    // just written.
    distance += 1;
    in += fieldBytes;

    // A match may only copy bytes already produced in this output.
    if (distance > static_cast<std::size_t>(out - output)) return -1;
    if (length > static_cast<std::size_t>(outEnd - out)) return -1;
    const std::uint8_t* from = out - distance;
    // Byte-by-byte copy when overlapping: distance 1 with length 5 writes the last byte five
    // times, which memcpy cannot do.
    if (distance >= length) {
      std::memcpy(out, from, length);
    } else {
      // Overlapping: a distance shorter than the length repeats the bytes just written.
      for (std::size_t i = 0; i < length; ++i) out[i] = from[i];
    }
    out += length;
  }

  // A stream that stops short of unpackedSize fails instead of leaving the rest of the output
  // unwritten.
  if (out != outEnd) return -1;
  return header.unpackedSize;
}

}  // namespace archive
