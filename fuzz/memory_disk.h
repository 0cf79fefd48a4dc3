#pragma once
// A disk held in memory under the archive layer, for the targets that read through the kit's file
// layer: files by the path the disk is asked for, archive files by their absolute path. It notes
// every archive candidate and disk path asked for and counts the files left open. One at a time.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fuzz_support {

class MemoryDisk {
 public:
  // Installs itself under the archive layer (the lookup cache emptied, unused archives closed).
  MemoryDisk();
  // Puts the machine's disk back.
  ~MemoryDisk();
  MemoryDisk(const MemoryDisk&) = delete;
  MemoryDisk& operator=(const MemoryDisk&) = delete;

  // Installs itself again: the layer forgets its cache and closes the archives nobody uses.
  void Reinstall();
  // Forgets the candidates and paths asked for (each input starts afresh, so that its allocations
  // balance and the fuzzer's leak check stays quiet).
  void Forget();

  std::map<std::string, std::vector<std::uint8_t>> files;     // by the path the disk is asked for
  std::map<std::string, std::vector<std::uint8_t>> archives;  // by absolute path
  // An archive file of this name (say "data.dat") in any folder holds everyArchive.
  std::string everyArchiveNamed;
  std::vector<std::uint8_t> everyArchive;
  std::vector<std::string> archiveOpens;  // candidates asked for, in order
  std::vector<std::string> diskOpens;     // disk paths asked for, in order
  int openFiles = 0;                      // disk files open now
};

}  // namespace fuzz_support
