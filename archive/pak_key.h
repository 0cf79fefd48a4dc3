#pragma once
// The 12-byte key that scrambles every byte of an archive: the byte stored at file offset p is the
// plain byte XOR key[p mod 12], header, tables and data alike.
#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

inline constexpr std::size_t kPakKeySize = 12;
using PakKey = std::array<std::uint8_t, kPakKeySize>;

// The key made from a key string: the string repeated to 12 bytes (or cut to its first 12), each
// byte then passed through its position's transform. nullptr and "" both mean "no key string",
// for which every byte starts as the fill byte.
PakKey PakMakeKey(const char* keyString);

// The fixed key tried when the key made from the key string does not unlock an archive.
const PakKey& PakSecondKey();

// XORs size bytes in place; buffer[0] is the byte at file offset fileOffset. The same call
// scrambles and unscrambles.
void PakKeyConvert(std::size_t size, void* buffer, std::uint64_t fileOffset, const PakKey& key);

}  // namespace archive
