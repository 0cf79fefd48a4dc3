#pragma once
// Shared by the archive tests: an archive assembled byte by byte (not by the packer), and files
// written whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/pak_key.h"

namespace archive::testing {

// The tree: "CSV" (a directory) holding "Bgm.csv" = "1,2\n" stored, and "a.txt" = 11 × 'A',
// packed as the stream 41 FF 30 00 with escape 0xFF (stored plainly in version 1).
struct HandArchive {
  std::vector<std::uint8_t> plain;  // unscrambled
  std::size_t headerSize = 0;
  std::size_t entrySize = 0;
  std::size_t dataArea = 0;
  std::size_t tableBlock = 0;
  std::size_t nameTable = 0;  // absolute offsets from here on
  std::size_t fileTable = 0;
  std::size_t directoryTable = 0;
  // Absolute offsets of the file entries: root "CSV", root "a.txt", "CSV/Bgm.csv".
  std::size_t csvEntry = 0, aTxtEntry = 0, bgmEntry = 0;
  std::size_t csvDirectory = 0;  // the directory entry of "CSV"
  std::size_t aTxtData = 0;      // the packed data of "a.txt"

  std::vector<std::uint8_t> Scrambled(const PakKey& key) const;
};

// versions 1, 2 and 4 (code page 949).
HandArchive MakeHandArchive(int version);

void PutU32(std::vector<std::uint8_t>* bytes, std::size_t at, std::uint32_t value);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace archive::testing
