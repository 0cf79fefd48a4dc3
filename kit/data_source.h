#pragma once
// Where the game's data below one of its folders comes from, checked once at start-up so a player
// is told which data is missing rather than shown a black window.

namespace kit::files {

enum class DataSource {
  kArchive,  // "<root>.<extension>" beside the current directory's folders
  kFolder,   // the folder "<root>/" itself
  kMissing,  // neither
};

// root is a folder name relative to the current directory ("data"); the archive is looked for
// first, as the archive layer does.
DataSource FindDataSource(const char* root, const char* archiveExtension);

}  // namespace kit::files
