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

// What stands at path, in words for a message ("a regular file", "a folder", "a FIFO", ...), or
// nullptr when nothing does. Links are followed.
const char* DescribeWhatIsAt(const char* path);
// The same for a file mode from stat.
const char* DescribeFileMode(unsigned mode);

}  // namespace kit::files
