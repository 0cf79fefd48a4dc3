/*
 * Gathers a disk folder into a PakWriter and streams one archived file out. AddTree starts a
 * recursive AddFolder at an empty prefix; each level lists its names, sorts them, checks each name
 * and its type, and adds folders before recursing into them. CatFile opens the entry, copies it to
 * the output in 64 KiB chunks, and then compares the final position with the entry's size to find
 * a short read.
 */
#include "tools/vxpack/vxpack_commands.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace vxpack {
namespace {

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reading to the end can set eofbit and failbit, so only badbit counts as a failure.
  return !in.bad();
}

bool AddFolder(archive::PakWriter* writer, const std::string& folder, const std::string& prefix,
               std::string* error) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    *error = folder + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // Sorting by bytes makes the packed order independent of the order readdir returns.
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const std::string diskPath = folder + "/" + name;
    // Archive paths are always joined with '/', and names at the root have no prefix.
    const std::string archivePath = prefix.empty() ? name : prefix + "/" + name;
    if (const char* why = archive::PakCheckName(name)) {
      *error = diskPath + ": " + why;
      return false;
    }
    struct stat info;
    // lstat reports a link itself rather than its target, so the symbolic-link check below can see
    // it.
    if (::lstat(diskPath.c_str(), &info) != 0) {
      *error = diskPath + ": " + std::strerror(errno);
      return false;
    }
    if (S_ISLNK(info.st_mode)) {
      *error = diskPath + ": a symbolic link; only regular files and folders are packed";
      return false;
    }
    if (S_ISDIR(info.st_mode)) {
      // The folder's own entry is added before its contents, and a failure at any depth stops the
      // whole walk.
      if (!writer->AddDirectory(archivePath, error) ||
          !AddFolder(writer, diskPath, archivePath, error)) {
        return false;
      }
    } else if (S_ISREG(info.st_mode)) {
      std::vector<std::uint8_t> bytes;
      if (!ReadWholeFile(diskPath, &bytes)) {
        *error = diskPath + ": cannot be read";
        return false;
      }
      if (!writer->AddFile(archivePath, std::move(bytes), error)) return false;
    } else {
      *error = diskPath + ": not a regular file or folder";
      return false;
    }
  }
  return true;
}

}  // namespace

bool AddTree(archive::PakWriter* writer, const std::string& folder, std::string* error) {
  return AddFolder(writer, folder, "", error);
}

bool CatFile(const archive::PAK_ARCHIVE& archive, const std::string& path, std::FILE* out,
             std::string* error) {
  archive::PAK_FILE file;
  // On failure, PakFindEntry tells a missing path apart from one that exists but cannot be opened.
  if (archive::PakOpenFile(&file, archive, path.c_str(), 0) != 0) {
    *error = archive::PakFindEntry(path.c_str(), archive) ? path + ": cannot be read"
                                                          : "no file " + path;
    return false;
  }
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const std::int64_t n = archive::PakReadFile(&file, buffer.data(), buffer.size());
    // Zero or a negative count ends the loop; the position check after it decides whether this was
    // the end.
    if (n <= 0) break;
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) !=
        static_cast<std::size_t>(n)) {
      *error = "the output cannot be written";
      return false;
    }
  }
  // A read that fails returns nothing, as the end does: only the position tells them apart.
  if (archive::PakTellFile(file) != static_cast<std::int64_t>(file.entry.size)) {
    *error = path + ": read error after " + std::to_string(archive::PakTellFile(file)) + " of " +
             std::to_string(file.entry.size) + " bytes";
    return false;
  }
  // Flushing surfaces any write error still held in stdio's buffer.
  if (std::fflush(out) != 0) {
    *error = "the output cannot be written";
    return false;
  }
  return true;
}

}  // namespace vxpack
