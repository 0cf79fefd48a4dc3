#include "archive/pak_key.h"

#include <cstring>

namespace archive {
namespace {

constexpr std::uint8_t kFillByte = 0xAA;
constexpr PakKey kPositionMask = {0x6d, 0x3b, 0xa5, 0x1f, 0xc4, 0x72,
                                  0x98, 0x0e, 0xb3, 0x5a, 0xe1, 0x27};
constexpr PakKey kSecondKey = {0x3a, 0x91, 0xc7, 0x05, 0xe8, 0x6b,
                               0x24, 0xfd, 0x50, 0xb6, 0x1e, 0x83};

std::uint8_t RotateLeft8(std::uint8_t value, unsigned count) {
  count &= 7;
  if (count == 0) return value;
  return static_cast<std::uint8_t>((value << count) | (value >> (8 - count)));
}

// 48 bytes is the least common multiple of the key length and the 16-byte vector width, so the
// bulk loop XORs whole words against a fixed pattern and the compiler can vectorise it.
constexpr std::size_t kPatternSize = 48;

}  // namespace

PakKey PakMakeKey(const char* keyString) {
  PakKey key;
  const std::size_t length = keyString ? std::strlen(keyString) : 0;
  for (std::size_t i = 0; i < kPakKeySize; ++i) {
    key[i] = length == 0 ? kFillByte : static_cast<std::uint8_t>(keyString[i % length]);
  }
  for (std::size_t i = 0; i < kPakKeySize; ++i) {
    key[i] = RotateLeft8(static_cast<std::uint8_t>(key[i] ^ kPositionMask[i]), i % 8);
  }
  return key;
}

const PakKey& PakSecondKey() {
  return kSecondKey;
}

void PakKeyConvert(std::size_t size, void* buffer, std::uint64_t fileOffset, const PakKey& key) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t phase = static_cast<std::size_t>(fileOffset % kPakKeySize);
  std::size_t i = 0;

  // Byte by byte up to a key boundary.
  for (; i < size && phase != 0; ++i) {
    bytes[i] ^= key[phase];
    phase = phase + 1 == kPakKeySize ? 0 : phase + 1;
  }

  // Whole 48-byte groups as 64-bit words.
  if (size - i >= kPatternSize) {
    std::uint64_t words[kPatternSize / 8];
    std::uint8_t pattern[kPatternSize];
    for (std::size_t j = 0; j < kPatternSize; ++j) pattern[j] = key[j % kPakKeySize];
    std::memcpy(words, pattern, kPatternSize);
    for (; size - i >= kPatternSize; i += kPatternSize) {
      std::uint64_t block[kPatternSize / 8];
      std::memcpy(block, bytes + i, kPatternSize);
      for (std::size_t w = 0; w < kPatternSize / 8; ++w) block[w] ^= words[w];
      std::memcpy(bytes + i, block, kPatternSize);
    }
  }

  // The tail, again from a key boundary.
  for (std::size_t j = 0; i < size; ++i, ++j) bytes[i] ^= key[j % kPakKeySize];
}

}  // namespace archive
