#pragma once
// Reading the program's own files ("score.dat", the replays) straight from the disk. They are never
// looked for inside a data archive: a file the game writes must be the one it reads back.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class DiskReadResult {
  kRead,     // out holds the file's first bytes, at most maxBytes of them
  kMissing,  // no such file: the caller may create it
  kFailed,   // there, but not readable (a folder, no permission, an I/O error): leave it alone
};

DiskReadResult ReadFromDisk(const char* path, std::size_t maxBytes, std::vector<std::uint8_t>* out);
