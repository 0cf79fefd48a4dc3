// Fuzzes the archive reader. The input is an archive's plain bytes; they are scrambled with the
// game's key first, so the fuzzer mutates the structure itself rather than noise under the key.
// The archive is opened streamed and from memory, every directory is walked once (a visited set
// stops loops), every file is found, opened, read and sought.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/settings.h"

namespace {

constexpr int kMaxEntriesVisited = 4096;

void ReadThrough(const archive::PAK_ARCHIVE& pak, const std::string& path) {
  archive::PAK_FILE file;
  if (archive::PakOpenFile(&file, pak, path.c_str(), 0) != 0) return;
  std::uint8_t buffer[512];
  archive::PakReadFile(&file, buffer, sizeof buffer);
  archive::PakSeekFile(&file, -7, 2);
  while (archive::PakReadFile(&file, buffer, sizeof buffer) > 0) {
  }
  archive::PakSeekFile(&file, 3, 0);
  archive::PakReadFile(&file, buffer, 5);
  archive::PakTellFile(file);
  archive::PakEofFile(file);
}

void Walk(archive::PAK_ARCHIVE* pak) {
  std::set<std::uint32_t> visited;
  std::vector<std::string> pending{""};
  int budget = kMaxEntriesVisited;
  for (std::size_t next = 0; next < pending.size() && budget > 0; ++next) {
    const std::string directory = pending[next];
    // Directories are told apart by their entry in the directory table.
    pak->currentDirectory = archive::PAK_DIRECTORY_ENTRY{};
    archive::PakReadDirectory(*pak, 0, &pak->currentDirectory);
    if (!directory.empty() && archive::PakChangeDirectory(pak, directory.c_str(), 1, nullptr) != 0)
      continue;
    if (!visited.insert(pak->currentDirectory.offset).second) continue;
    archive::PakReadDirectory(*pak, 0, &pak->currentDirectory);

    archive::StreamFindResult result;
    auto find = archive::PakFindFirstEntry(*pak, (directory + "*").c_str(), &result);
    while (find && budget-- > 0) {
      const std::string name = result.name;
      if (name != "." && name != "..") {
        if (result.directory) {
          pending.push_back(directory + name + "\\");
        } else {
          ReadThrough(*pak, directory + name);
        }
      }
      if (archive::PakFindNextEntry(find.get(), &result) != 0) break;
      ++find->index;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const archive::PakKey key = archive::PakMakeKey(archive::kGameArchiveKeyString);
  std::vector<std::uint8_t> scrambled(data, data + size);
  archive::PakKeyConvert(scrambled.size(), scrambled.data(), 0, key);

  {
    archive::PAK_ARCHIVE streamed;
    if (archive::PakOpenArchiveStreamed(&streamed, archive::MakeMemorySource(scrambled),
                                        archive::kGameArchiveKeyString) == 0) {
      Walk(&streamed);
    }
  }
  std::vector<std::uint8_t> image = scrambled;
  {
    archive::PAK_ARCHIVE memory;
    if (archive::PakOpenArchiveFromMemory(&memory, image.data(), image.size(),
                                          archive::kGameArchiveKeyString) == 0) {
      Walk(&memory);
    }
  }
  // Whatever happened, the caller's image comes back as it was given.
  if (image != scrambled) __builtin_trap();
  return 0;
}
