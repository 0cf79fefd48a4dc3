/*
 * Visits the archive's files breadth-first from the root. pending serves as a queue of directories
 * with their path prefixes and grows while it is scanned. visited holds directory offsets, so a
 * directory reached again, including by a looping table, is queued only once. An entry whose name
 * record cannot be read is skipped together with anything below it.
 */
#include "archive/pak_walk.h"

#include <set>
#include <vector>

namespace archive {

void PakWalkFiles(
    const PAK_ARCHIVE& archive,
    const std::function<void(const std::string& path, const PAK_FILE_ENTRY& entry)>& visit) {
  PAK_DIRECTORY_ENTRY root;
  if (!archive.open || !PakReadDirectory(archive, 0, &root)) return;
  std::set<std::uint32_t> visited{root.offset};
  std::vector<std::pair<PAK_DIRECTORY_ENTRY, std::string>> pending{{root, ""}};
  for (std::size_t next = 0; next < pending.size(); ++next) {
    // The pair is copied, not referenced, because emplace_back below may reallocate pending.
    const auto [directory, prefix] = pending[next];
    for (std::uint32_t i = 0; i < directory.fileCount; ++i) {
      const PAK_FILE_ENTRY entry = PakReadFileEntry(archive, directory, i);
      PAK_NAME_RECORD name;
      if (!PakReadNameRecord(archive, entry.nameOffset, &name)) continue;
      const std::string path = prefix + std::string(name.stored, name.storedLength);
      if (!entry.IsDirectory()) {
        visit(path, entry);
        continue;
      }
      PAK_DIRECTORY_ENTRY child;
      if (PakReadDirectory(archive, entry.dataOffset, &child) &&
          visited.insert(child.offset).second) {
        pending.emplace_back(child, path + "/");
      }
    }
  }
}

}  // namespace archive
