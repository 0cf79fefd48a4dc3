#pragma once
// The packer's side of the archive's LZ code (see pak_decompress.h).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

// The least frequent byte value of the data (the lowest such value on a tie): it is used as the
// escape, so that as few literals as possible need two bytes.
std::uint8_t PakChooseEscape(const std::uint8_t* data, std::size_t size);

// Packs data into the archive's code, the 9-byte header included. Returns an empty vector for
// data above the unpacked-size cap. The result may be larger than the input: the caller stores
// the file plainly when packing saves nothing.
std::vector<std::uint8_t> PakCompress(const std::uint8_t* data, std::size_t size);

}  // namespace archive
