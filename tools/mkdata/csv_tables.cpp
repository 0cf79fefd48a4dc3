/*
 * Parses the comma- and line-separated integer tables and checks them before the sheets are cut
 * from them. CopyTables first copies every file under assets/csv into data/csv and keeps each text
 * in a map keyed by its full source path. ReadChecked then parses the four fixed tables from that
 * map and bounds their row counts, and CheckCells limits the cell sizes in the first two columns.
 * A final check keeps the total number of animation sets within 40.
 */
#include "tools/mkdata/csv_tables.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace mkdata {

IntTable ParseIntTable(std::string_view text, int headerCount, int columnCount) {
  IntTable table;
  std::vector<std::string> values;
  std::string current;
  bool inHeader = headerCount > 0;
  std::vector<int> row;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The line feed that closes a comment is passed over too, so it does not end a value.
    if (c == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c != ',' && c != '\n') {
      // Values are capped at 63 characters; an empty value, as between two commas, reads as 0
      // through atoi.
      if (current.size() < 63) current += c;
      continue;
    }
    int value = std::atoi(current.c_str());
    current.clear();
    if (inHeader) {
      table.header.push_back(value);
      if (static_cast<int>(table.header.size()) == headerCount) {
        inHeader = false;
        if (c == ',')
          while (i < text.size() && text[i] != '\n') ++i;
      }
      continue;
    }
    row.push_back(value);
    // Rows are cut from the value stream every columnCount values, whatever the line breaks. A
    // final partial row, or a value with no comma or line feed after it, is dropped.
    if (static_cast<int>(row.size()) == columnCount) {
      table.rows.push_back(row);
      row.clear();
    }
  }
  return table;
}

namespace {

// Parses a table from the text already copied (each file is read once), checking its row count.
IntTable ReadChecked(const std::map<std::filesystem::path, std::string>& copied,
                     const std::filesystem::path& path, int headerCount, int columnCount,
                     std::size_t minRows, std::size_t maxRows) {
  // The lookup uses the same path form as the keys that CopyTables stored from the directory
  // iterator.
  const auto text = copied.find(path);
  if (text == copied.end()) throw std::runtime_error("cannot read " + path.string());
  IntTable table = ParseIntTable(text->second, headerCount, columnCount);
  if (table.rows.size() < minRows || table.rows.size() > maxRows)
    throw std::runtime_error(path.string() + ": " + std::to_string(table.rows.size()) +
                             " rows, expected " + std::to_string(minRows) + " to " +
                             std::to_string(maxRows));
  return table;
}

void CheckCells(const IntTable& table, const std::filesystem::path& path) {
  // Only the first two columns are checked, and each must be in 1..512; every table passed here
  // has six columns.
  for (const auto& row : table.rows)
    if (row[0] <= 0 || row[1] <= 0 || row[0] > 512 || row[1] > 512)
      throw std::runtime_error(path.string() + ": a cell size is outside 1..512");
}

}  // namespace

GameTables CopyTables(const std::filesystem::path& assets, const OutputTree& tree) {
  std::filesystem::path csv = assets / "csv";
  if (!std::filesystem::is_directory(csv))
    throw std::runtime_error("no table folder " + csv.string());
  std::map<std::filesystem::path, std::string> copied;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(csv)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = std::filesystem::relative(entry.path(), csv).generic_string();
    const std::string& text = copied[entry.path()] = ReadTextFile(entry.path());
    tree.WriteText("data/csv/" + relative, text);
  }
  GameTables tables;
  tables.bgm = ReadChecked(copied, csv / "Bgm.csv", 0, 1, 1, 20);
  tables.boss = ReadChecked(copied, csv / "boss.csv", 0, 6, 5, 5);
  tables.enemy = ReadChecked(copied, csv / "Enemy.csv", 0, 6, 8, 40);
  tables.bullet = ReadChecked(copied, csv / "Bullet.csv", 0, 6, 13, 40);
  CheckCells(tables.enemy, csv / "Enemy.csv");
  CheckCells(tables.bullet, csv / "Bullet.csv");
  CheckCells(tables.boss, csv / "boss.csv");
  // Two sets plus one per row of the boss, enemy and bullet tables: the smallest accepted tables
  // need 2 + 5 + 8 + 13 = 28.
  if (2 + tables.boss.rows.size() + tables.enemy.rows.size() + tables.bullet.rows.size() > 40)
    throw std::runtime_error("the tables need more than the 40 animation sets");
  return tables;
}

}  // namespace mkdata
