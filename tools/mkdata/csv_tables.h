#pragma once
// The integer tables of assets/csv: copied verbatim into data/csv, and read here with the game's
// own rules (a '/' drops the rest of the line, ',' and line feeds end values, rows are a stream of
// values) so that the sheets can be cut to match them.
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/mkdata/output_tree.h"

namespace mkdata {

struct IntTable {
  std::vector<int> header;
  std::vector<std::vector<int>> rows;
};

IntTable ParseIntTable(std::string_view text, int headerCount, int columnCount);

struct GameTables {
  IntTable bgm, enemy, bullet, boss;
};

// Copies every file below assets/csv to data/csv and returns the fixed tables, checked.
GameTables CopyTables(const std::filesystem::path& assets, const OutputTree& tree);

}  // namespace mkdata
