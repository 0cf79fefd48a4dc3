// Fuzzes the LZ decoder with arbitrary packed data, and checks that whatever it unpacks packs
// and unpacks back to the same bytes.
#include <cstdint>
#include <vector>

#include "archive/pak_compress.h"
#include "archive/pak_decompress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t kMaxOutput = 1 << 20;
  const std::int64_t unpacked = archive::PakDecompress(data, size, nullptr, 0);
  if (unpacked < 0 || unpacked > kMaxOutput) return 0;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(unpacked));
  if (archive::PakDecompress(data, size, out.data(), out.size()) != unpacked) return 0;

  const std::vector<std::uint8_t> packed = archive::PakCompress(out.data(), out.size());
  std::vector<std::uint8_t> again(out.size());
  if (archive::PakDecompress(packed.data(), packed.size(), again.data(), again.size()) !=
          unpacked ||
      again != out) {
    __builtin_trap();
  }
  return 0;
}
