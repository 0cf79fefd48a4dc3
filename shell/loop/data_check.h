#pragma once
// Tells the player, on stderr through the kit's log, which of the game's data archives or folders
// it cannot find. The game itself goes on without what fails to load.

// The data folders the game reads, each served by its archive or by the folder itself.
inline constexpr const char* kDataRoots[] = {"data", "data2", "data3"};

// One line per missing data folder; returns how many are missing.
int ReportMissingData();
