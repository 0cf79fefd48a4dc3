// Fuzzes PNG loading through the kit's file layer: the bytes are a file on a disk in memory, read
// as the game reads a picture. An accepted picture has sides 1..kMaxPictureSide and exactly four
// bytes a pixel; a refused one leaves the caller's picture untouched. Either way the file is
// closed again.
#include <cstdint>
#include <vector>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/base/log.h"
#include "kit/png_codec.h"
#include "memory_disk.h"

namespace {

fuzz_support::MemoryDisk* g_disk = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kit::log::SetQuiet(true);
  archive::SetArchiveExtension(archive::kGameArchiveExtension);
  g_disk = new fuzz_support::MemoryDisk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_disk->Forget();
  g_disk->files["img/in.png"].assign(data, data + size);
  kit::png::Picture picture;
  picture.width = -5;
  picture.rgba = {1, 2, 3};
  const bool ok = kit::png::Load("img/in.png", &picture);
  if (ok) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.width > static_cast<int>(kit::png::kMaxPictureSide) ||
        picture.height > static_cast<int>(kit::png::kMaxPictureSide) ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
      __builtin_trap();
    }
  } else if (picture.width != -5 || picture.height != 0 ||
             picture.rgba != std::vector<std::uint8_t>{1, 2, 3}) {
    __builtin_trap();
  }
  if (g_disk->openFiles != 0) __builtin_trap();
  return 0;
}
