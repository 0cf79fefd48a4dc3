#pragma once
// Builds archives: the packer's side of pak_archive.h. Writes version 2, with the entries of each
// directory in byte order of their names, every time stamp the same fixed instant, and each file
// packed only when that saves enough (PakPackingPays), so the same tree always gives the same
// bytes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// 2000-01-01 00:00:00 UTC as a FILETIME.
inline constexpr std::uint64_t kPakFixedFileTime = 125911584000000000ull;

// A packed file is unpacked whole when it is opened and then sits whole in memory; a stored one is
// read on demand. So a file is packed only when that saves at least a quarter of its size: media
// that are compressed already (Ogg music, Theora clips, PNG pictures) save a few percent and are
// stored, so music and clips stream from the archive and existence checks cost nothing.
inline constexpr std::uint64_t kPakPackingSavesAtLeastNumerator = 1;
inline constexpr std::uint64_t kPakPackingSavesAtLeastDenominator = 4;
bool PakPackingPays(std::uint64_t size, std::uint64_t packedSize);

// Why a name cannot be stored (empty, "." or "..", over-long, not printable ASCII, or holding a
// '\' that the reader would take for a separator), or nullptr when it can.
const char* PakCheckName(std::string_view name);

class PakWriter {
 public:
  PakWriter();
  ~PakWriter();
  PakWriter(const PakWriter&) = delete;
  PakWriter& operator=(const PakWriter&) = delete;

  // Paths are '/'-separated; missing directories are created. False (with *error) for a bad name
  // or one that equals another in its directory after upper-casing.
  bool AddFile(std::string_view path, std::vector<std::uint8_t> bytes, std::string* error);
  bool AddDirectory(std::string_view path, std::string* error);

  // The archive, scrambled with the key made from keyString. False when it would exceed the
  // format's 32-bit offsets.
  bool Build(const char* keyString, std::vector<std::uint8_t>* out, std::string* error) const;

  // Stores every file plainly (tests, and archives for the fuzzer's seeds).
  void set_packing(bool packing) { packing_ = packing; }

  struct Node;

 private:
  std::unique_ptr<Node> root_;
  bool packing_ = true;
};

}  // namespace archive
