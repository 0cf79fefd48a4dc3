#include "tests/data/data_files.h"

#include <fstream>
#include <iterator>

#if defined(VXO_DATA_TEST_ARCHIVE)
#include "archive/settings.h"
#include "archive/stream_functions.h"
#endif

namespace data_test {

void PrepareReader() {
#if defined(VXO_DATA_TEST_ARCHIVE)
  archive::SetArchiveExtension(archive::kGameArchiveExtension);
  archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
#endif
}

std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& path) {
#if defined(VXO_DATA_TEST_ARCHIVE)
  archive::StreamHandle file = archive::StreamOpen(path.c_str(), 0, 0, 0);
  if (file == 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    std::int64_t got = archive::StreamRead(chunk, 1, sizeof chunk, file);
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  archive::StreamClose(file);
  return bytes;
#else
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
#endif
}

bool DataFileExists(const std::string& path) {
#if defined(VXO_DATA_TEST_ARCHIVE)
  archive::StreamHandle file = archive::StreamOpen(path.c_str(), 0, 0, 0);
  if (file == 0) return false;
  archive::StreamClose(file);
  return true;
#else
  return std::ifstream(path, std::ios::binary).good();
#endif
}

}  // namespace data_test
