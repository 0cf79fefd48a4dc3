// vxpack: the game's archive tool.
//   vxpack pack DIR OUT.dat   packs DIR's tree (ASCII names, deterministic bytes)
//   vxpack list A.dat         prints every file with its size
//   vxpack cat A.dat PATH     writes one file of the archive to standard output
// Archives are keyed with the game's key string.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_walk.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"
#include "tools/vxpack/vxpack_commands.h"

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
  if (!vxpack::AddTree(&writer, folder, &error)) return Fail(error);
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
  std::string error;
  if (!vxpack::CatFile(pak, path, stdout, &error)) return Fail(archivePath + ": " + error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 3 && args[0] == "cat") return Cat(args[1], args[2]);
  return Usage();
}
