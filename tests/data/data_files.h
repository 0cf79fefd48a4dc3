#pragma once
// Reading a data file the way the game does: through the archive layer (the keyed ".dat" archives
// beside the folders) when it is built, else straight from the loose folders.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_test {

// Call once before reading; the working directory is build/run.
void PrepareReader();
std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& path);
bool DataFileExists(const std::string& path);

}  // namespace data_test
