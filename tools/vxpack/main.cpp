// vxpack: the game's archive tool.
//   vxpack pack DIR OUT.dat   packs DIR's tree (ASCII names, deterministic bytes)
//   vxpack list A.dat         prints every file with its size
//   vxpack cat A.dat PATH     writes one file of the archive to standard output
// Archives are keyed with the game's key string.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_walk.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"

namespace {

int Usage() {
  std::fputs(
      "usage: vxpack pack DIR OUT.dat\n"
      "       vxpack list A.dat\n"
      "       vxpack cat A.dat PATH\n",
      stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "vxpack: %s\n", message.c_str());
  return 1;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Adds the tree below disk folder `folder` at archive path `prefix`, in byte order of names.
bool AddTree(archive::PakWriter* writer, const std::string& folder, const std::string& prefix,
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
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const std::string diskPath = folder + "/" + name;
    const std::string archivePath = prefix.empty() ? name : prefix + "/" + name;
    if (const char* why = archive::PakCheckName(name)) {
      *error = diskPath + ": " + why;
      return false;
    }
    struct stat info;
    if (::stat(diskPath.c_str(), &info) != 0) {
      *error = diskPath + ": " + std::strerror(errno);
      return false;
    }
    if (S_ISDIR(info.st_mode)) {
      if (!writer->AddDirectory(archivePath, error) ||
          !AddTree(writer, diskPath, archivePath, error)) {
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
      *error = diskPath + ": not a regular file or directory";
      return false;
    }
  }
  return true;
}

// Writes beside the target and renames over it, so a failed pack never leaves half an archive.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int Pack(const std::string& folder, const std::string& outPath) {
  archive::PakWriter writer;
  std::string error;
  if (!AddTree(&writer, folder, "", &error)) return Fail(error);
  std::vector<std::uint8_t> bytes;
  if (!writer.Build(archive::kGameArchiveKeyString, &bytes, &error)) return Fail(error);
  if (!WriteFileAtomically(outPath, bytes)) return Fail(outPath + ": cannot be written");
  return 0;
}

bool OpenArchive(const std::string& path, archive::PAK_ARCHIVE* pak) {
  const char* reason = nullptr;
  if (archive::PakOpenArchiveStreamed(pak, path.c_str(), archive::kGameArchiveKeyString, &reason) !=
      0) {
    Fail(path + ": " + (reason ? reason : "cannot be opened"));
    return false;
  }
  return true;
}

int List(const std::string& archivePath) {
  archive::PAK_ARCHIVE pak;
  if (!OpenArchive(archivePath, &pak)) return 1;
  archive::PakWalkFiles(pak, [&](const std::string& path, const archive::PAK_FILE_ENTRY& entry) {
    if (entry.IsPacked()) {
      std::printf("%s\t%u\tpacked %u\n", path.c_str(), entry.size, entry.packedSize);
    } else {
      std::printf("%s\t%u\n", path.c_str(), entry.size);
    }
  });
  return 0;
}

int Cat(const std::string& archivePath, const std::string& path) {
  archive::PAK_ARCHIVE pak;
  if (!OpenArchive(archivePath, &pak)) return 1;
  archive::PAK_FILE file;
  if (archive::PakOpenFile(&file, pak, path.c_str(), 0) != 0) {
    return Fail(archivePath + ": no file " + path);
  }
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const std::int64_t n = archive::PakReadFile(&file, buffer.data(), buffer.size());
    if (n <= 0) break;
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), stdout) !=
        static_cast<std::size_t>(n)) {
      return Fail("standard output cannot be written");
    }
  }
  return std::fflush(stdout) == 0 ? 0 : Fail("standard output cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 3 && args[0] == "cat") return Cat(args[1], args[2]);
  return Usage();
}
