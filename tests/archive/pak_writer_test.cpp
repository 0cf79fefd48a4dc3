/*
 * Builds archives with PakWriter from a map of paths to bytes, reopens them with the reader and
 * walks every file to compare contents and whether it was stored packed. Other tests pin the
 * packing threshold, check that building the same tree twice gives identical bytes, and check
 * which paths AddFile refuses.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_walk.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"

namespace archive {
namespace {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Mixes a highly repetitive CSV, pseudo-random noise, noise padded with zeros by two amounts, an
// empty file, a deeply nested file and a file of one repeated byte, so that both the packed and
// the stored outcomes occur.
Files MixedTree() {
  Files files;
  std::string csv = "id,name,value\n";
  for (int i = 0; i < 200; ++i) csv += std::to_string(i) + ",row" + std::to_string(i % 7) + ",42\n";
  files["csv/Bgm.csv"].assign(csv.begin(), csv.end());
  std::vector<std::uint8_t> noise(3000);
  std::uint32_t s = 1;
  // The generator starts from the fixed seed 1 and keeps the top byte of each step, so every call
  // yields the same noise; the same-bytes test relies on this.
  for (auto& b : noise) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 24);
  files["img/noise.bin"] = noise;
  // Noise with a run of zeros: packing saves about a tenth (stored), or about half (packed).
  std::vector<std::uint8_t> tenth(noise.begin(), noise.end());
  // Makes 3000 * 10 / 9 = 3333 bytes, 333 of them zero; 562 makes 6000 bytes, half of them zero.
  tenth.resize(noise.size() * 10 / 9, 0);
  files["img/tenth.bin"] = tenth;
  std::vector<std::uint8_t> half(noise.begin(), noise.end());
  half.resize(noise.size() * 2, 0);
  files["img/half.bin"] = half;
  files["img/empty.bin"] = {};
  files["img/sub/deep/z.txt"] = {'z'};
  files["Title.png"] = std::vector<std::uint8_t>(5000, 0x80);
  return files;
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
std::vector<std::uint8_t> Build(const Files& files, bool packing = true) {
  PakWriter writer;
  writer.set_packing(packing);
  std::string error;
  for (const auto& [path, bytes] : files) EXPECT_TRUE(writer.AddFile(path, bytes, &error)) << error;
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(writer.Build(kGameArchiveKeyString, &out, &error)) << error;
  return out;
}

TEST(PakWriter, RoundTripsATreeAndPacksOnlyWhenItSaves) {
  const Files files = MixedTree();
  PAK_ARCHIVE pak;
  ASSERT_EQ(PakOpenArchiveStreamed(&pak, MakeMemorySource(Build(files)), kGameArchiveKeyString), 0);
  Files read;
  std::map<std::string, bool> packed;
  // The walk reports each file with its path and entry, and the buffer is sized from the entry so
  // each file is read with a single call.
  PakWalkFiles(pak, [&](const std::string& path, const PAK_FILE_ENTRY& entry) {
    packed[path] = entry.IsPacked();
    PAK_FILE file;
    ASSERT_EQ(PakOpenFile(&file, pak, path.c_str(), 0), 0) << path;
    std::vector<std::uint8_t> bytes(entry.size);
    EXPECT_EQ(PakReadFile(&file, bytes.data(), bytes.size()),
              static_cast<std::int64_t>(bytes.size()));
    read[path] = bytes;
  });
  EXPECT_EQ(read, files);
  EXPECT_TRUE(packed["csv/Bgm.csv"]);
  EXPECT_TRUE(packed["Title.png"]);
  EXPECT_FALSE(packed["img/noise.bin"]) << "random bytes do not pack";
  EXPECT_FALSE(packed["img/empty.bin"]);
  // Saving about a tenth falls short of the quarter that PakPackingPays requires, so the file is
  // stored.
  EXPECT_FALSE(packed["img/tenth.bin"]) << "a tenth saved is not worth unpacking at every open";
  EXPECT_TRUE(packed["img/half.bin"]);
}

TEST(PakWriter, PackingPaysFromAQuarterSaved) {
  struct Case {
    std::uint64_t size, packed;
    bool pays;
  };
  // Packing pays when the packed size is at most three quarters: 750 of 1000 pays and 751 does
  // not. An empty file never pays, and the UINT32_MAX row checks the rule at the top of the 32-bit
  // range.
  const Case cases[] = {
      {1000, 750, true},   {1000, 751, false}, {1000, 1000, false},
      {1000, 1200, false}, {4, 3, true},       {3, 2, true},
      {0, 0, false},       {1000, 9, true},    {UINT32_MAX, UINT32_MAX / 4 * 3, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PakPackingPays(c.size, c.packed), c.pays) << c.size << " -> " << c.packed;
  }
}

TEST(PakWriter, SameTreeGivesTheSameBytes) {
  EXPECT_EQ(Build(MixedTree()), Build(MixedTree()));
  // Turning packing off must change the output, which shows at least one file in the tree is
  // stored packed.
  EXPECT_NE(Build(MixedTree()), Build(MixedTree(), false));
}

TEST(PakWriter, RefusesNamesTheReaderCannotServe) {
  struct Case {
    const char* path;
    const char* why;
  };
  const std::string longName(256, 'n');
  const Case cases[] = {
      {"", "empty"},
      {"a//b", "empty component"},
      {"./a", "dot"},
      {"a/../b", "dot-dot"},
      {"caf\xc3\xa9.txt", "non-ASCII"},
      {"tab\there", "control character"},
      {"back\\slash", "separator of the reader"},
  };
  for (const Case& c : cases) {
    PakWriter writer;
    std::string error;
    EXPECT_FALSE(writer.AddFile(c.path, {1}, &error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
  PakWriter writer;
  std::string error;
  EXPECT_FALSE(writer.AddFile(longName, {1}, &error)) << "over-long";
  // A 255-byte component is accepted where 256 was refused. Names are compared after upper-casing,
  // for files and directories alike, and a path that runs through an existing file is refused.
  EXPECT_TRUE(writer.AddFile(std::string(255, 'n'), {1}, &error)) << error;
  EXPECT_TRUE(writer.AddFile("data/Bgm.csv", {1}, &error));
  EXPECT_FALSE(writer.AddFile("data/BGM.CSV", {2}, &error)) << "equal after upper-casing";
  EXPECT_FALSE(writer.AddFile("DATA/x", {2}, &error)) << "directory equal after upper-casing";
  EXPECT_FALSE(writer.AddFile("data/Bgm.csv/x", {2}, &error)) << "a file is not a directory";
}

}  // namespace
}  // namespace archive
