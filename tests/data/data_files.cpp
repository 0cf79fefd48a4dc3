#include "tests/data/data_files.h"

#include "archive/settings.h"
#include "archive/stream_functions.h"

namespace data_test {

// The data set is read the way the game reads it: through the archive layer, which serves the
// packed archives and falls back to loose folders that no archive covers.
void PrepareReader() { archive::ApplyGameArchiveSettings(); }

std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& path) {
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
}

bool DataFileExists(const std::string& path) {
  archive::StreamHandle file = archive::StreamOpen(path.c_str(), 0, 0, 0);
  if (file == 0) return false;
  archive::StreamClose(file);
  return true;
}

}  // namespace data_test
