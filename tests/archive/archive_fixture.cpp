/*
 * Builds a tiny archive byte by byte for the archive tests, with every field little-endian: a
 * header, a data area and a table block holding names, file entries and directory entries.
 * MakeHandArchive writes the data area first, then the block, and only then the header that points
 * at both, because the header needs their sizes. It ends by recording absolute offsets of single
 * fields, so a test can damage exactly one with PutU32 and then scramble the result. Scrambled
 * converts a copy, so plain stays unscrambled for the next damage.
 */
#include "archive_fixture.h"

#include <filesystem>
#include <fstream>

namespace archive::testing {
namespace {

// Low byte first: Put16 of 0x1234 pushes 0x34, then 0x12; Put32 and Put64 follow the same order.
void Put16(std::vector<std::uint8_t>* b, std::uint16_t v) {
  b->push_back(static_cast<std::uint8_t>(v));
  b->push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>* b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<std::uint8_t>* b, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) b->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The terminator is never written; zeros then fill up to padTo. "CSV" with padTo 4 gives
// 'C','S','V',0. Text as long as padTo or longer gets no padding and is not cut.
void PutText(std::vector<std::uint8_t>* b, const char* text, std::size_t padTo) {
  std::size_t n = 0;
  for (; text[n] != '\0'; ++n) b->push_back(static_cast<std::uint8_t>(text[n]));
  for (; n < padTo; ++n) b->push_back(0);
}

}  // namespace

std::vector<std::uint8_t> HandArchive::Scrambled(const PakKey& key) const {
  std::vector<std::uint8_t> out = plain;
  // Converts the whole copy from offset 0, header included, with the given key.
  PakKeyConvert(out.size(), out.data(), 0, key);
  return out;
}

// Overwrites four bytes in place, low byte first. The bytes at through at+3 must already exist,
// because operator[] does no bounds check.
void PutU32(std::vector<std::uint8_t>* bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

HandArchive MakeHandArchive(int version) {
  HandArchive a;
  // Version 4's header is 4 bytes longer to hold the field written last. Versions 2 and up add a
  // packed-size word to each entry, which takes it from 40 to 44 bytes.
  a.headerSize = version == 4 ? 28 : 24;
  a.entrySize = version <= 1 ? 40 : 44;
  const bool packs = version >= 2;

  // Data area: "1,2\n" at 0, then a.txt at 4.
  std::vector<std::uint8_t> data = {'1', ',', '2', '\n'};
  if (packs) {
    // The 9-byte packed header is unpacked size, packed size and escape byte. Here the packed size
    // is 13: 4 + 4 + 1 for the header plus the 4 stream bytes.
    Put32(&data, 11);      // unpacked size
    Put32(&data, 13);      // packed size, header included
    data.push_back(0xFF);  // escape
    for (std::uint8_t b : {0x41, 0xFF, 0x30, 0x00}) data.push_back(b);
  } else {
    for (int i = 0; i < 11; ++i) data.push_back('A');
  }

  // Name table: "CSV" at 0, "a.txt" at 12, "Bgm.csv" at 30; padded to 52.
  std::vector<std::uint8_t> block;
  // Each name record is a 16-bit count of 4-byte units, a 16-bit sum of the uppercase characters,
  // the uppercase name, then the name as written. For "CSV" the sum is 67 + 83 + 86 = 236. The
  // records are 12, 18 and 20 bytes long, so they start at 0, 12 and 30 and end at 50.
  Put16(&block, 1);
  Put16(&block, 'C' + 'S' + 'V');
  PutText(&block, "CSV", 4);
  PutText(&block, "CSV", 4);
  Put16(&block, 2);
  Put16(&block, 'A' + '.' + 'T' + 'X' + 'T');
  PutText(&block, "A.TXT", 8);
  PutText(&block, "a.txt", 6);
  Put16(&block, 2);
  Put16(&block, 'B' + 'G' + 'M' + '.' + 'C' + 'S' + 'V');
  PutText(&block, "BGM.CSV", 8);
  PutText(&block, "Bgm.csv", 8);
  block.resize(52, 0);

  // File table: root's two entries, then CSV's one.
  const std::uint32_t fileTable = 52;
  // An entry is: name offset, attributes, three equal 64-bit times, data offset, size and, from
  // version 2 on, packed size. That is 4 + 4 + 24 + 4 + 4 = 40 bytes, or 44 with the packed size,
  // matching a.entrySize.
  auto entry = [&](std::uint32_t name, std::uint32_t attributes, std::uint32_t offset,
                   std::uint32_t size, std::uint32_t packed) {
    Put32(&block, name);
    Put32(&block, attributes);
    Put64(&block, 125911584000000000ull);
    Put64(&block, 125911584000000000ull);
    Put64(&block, 125911584000000000ull);
    Put32(&block, offset);
    Put32(&block, size);
    if (version >= 2) Put32(&block, packed);
  };
  // The root entry for "CSV" has attribute 0x10. Its offset, 16, is the position of CSV's record
  // in the directory table, not data. A packed size of 0xFFFFFFFF marks an entry that is not
  // packed.
  entry(0, 0x10, 16, 0, 0xFFFFFFFF);
  entry(12, 0x20, 4, 11, packs ? 13 : 0xFFFFFFFF);
  // Bgm.csv holds the 4 bytes "1,2\n" at data offset 0.
  entry(30, 0x20, 0, 4, 0xFFFFFFFF);

  // Directory table: the root, then CSV.
  const auto directoryTable = static_cast<std::uint32_t>(block.size());
  // Two 16-byte directory records. The third word is the entry count and the fourth is the offset
  // of the first entry in the file table, so CSV's one entry starts right after root's two.
  Put32(&block, 0xFFFFFFFF);
  Put32(&block, 0xFFFFFFFF);
  Put32(&block, 2);
  Put32(&block, 0);
  Put32(&block, 0);
  Put32(&block, 0);
  Put32(&block, 1);
  Put32(&block, static_cast<std::uint32_t>(2 * a.entrySize));

  // The data area follows the header directly. For version 2 the header is 24 bytes and the data
  // area 4 + 13 bytes, so the table block starts at 41.
  a.dataArea = a.headerSize;
  a.tableBlock = a.headerSize + data.size();
  Put16(&a.plain, 0x5844);
  Put16(&a.plain, static_cast<std::uint16_t>(version));
  Put32(&a.plain, static_cast<std::uint32_t>(block.size()));
  Put32(&a.plain, static_cast<std::uint32_t>(a.dataArea));
  Put32(&a.plain, static_cast<std::uint32_t>(a.tableBlock));
  Put32(&a.plain, fileTable);
  Put32(&a.plain, directoryTable);
  // This is the code page 949 that the header comment names for version 4.
  if (version == 4) Put32(&a.plain, 949);
  a.plain.insert(a.plain.end(), data.begin(), data.end());
  a.plain.insert(a.plain.end(), block.begin(), block.end());

  // The recorded offsets switch from block-relative to absolute. For example, fileTable is 52
  // bytes past tableBlock.
  a.nameTable = a.tableBlock;
  a.fileTable = a.tableBlock + fileTable;
  a.directoryTable = a.tableBlock + directoryTable;
  a.csvEntry = a.fileTable;
  a.aTxtEntry = a.fileTable + a.entrySize;
  a.bgmEntry = a.fileTable + 2 * a.entrySize;
  // CSV's record is the second 16-byte record in the directory table.
  a.csvDirectory = a.directoryTable + 16;
  // Skips Bgm.csv's 4 bytes; this is where a.txt's packed header begins (or its plain bytes in
  // version 1).
  a.aTxtData = a.dataArea + 4;
  return a;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent, so no directory is created for it.
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace archive::testing
