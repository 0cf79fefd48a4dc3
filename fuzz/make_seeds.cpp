// Writes the seed corpora of the fuzz targets into DIR/<target>.
#include <cstdio>
#include <fstream>

#include "seeds.h"

namespace fuzz_seeds {

// The parent folders are created first, so no target's folder has to exist beforehand; binary mode
// writes the bytes unchanged.
void Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace fuzz_seeds

int main(int argc, char** argv) {
  // Exactly one argument, the root, is required; anything else prints the usage and exits with
  // status 2.
  if (argc != 2) {
    std::fputs("usage: make_fuzz_seeds DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // Each writer puts its corpora under root/<target>.
  fuzz_seeds::WriteArchiveSeeds(root);
  fuzz_seeds::WriteRecordSeeds(root);
  fuzz_seeds::WriteCsvSeeds(root);
  fuzz_seeds::WriteWavSeeds(root);
  fuzz_seeds::WriteMqoSeeds(root);
  fuzz_seeds::WriteMediaSeeds(root);
  fuzz_seeds::WritePathSeeds(root);
  return 0;
}
