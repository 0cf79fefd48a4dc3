// The file layer over the archive layer's table, on plain files.
#include <gtest/gtest.h>

#include "archive/pak_key.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/files.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace files = kit::files;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF};
    vxo::test::WriteFileBytes(path_ = dir_.File("table.csv"), bytes_);
  }
  vxo::test::TempDir dir_;
  std::string path_;
  std::vector<std::uint8_t> bytes_;
};

TEST_F(Files, ReadsSeeksAndReportsTheEnd) {
  const files::FileHandle file = files::Open(path_.c_str());
  ASSERT_NE(file, files::kNoFile);
  std::uint8_t head[4] = {};
  EXPECT_EQ(files::Read(file, head, 4), 4);
  EXPECT_EQ(head[3], 3);
  EXPECT_EQ(files::Tell(file), 4);
  EXPECT_EQ(files::Seek(file, -1, 2), 0);
  EXPECT_EQ(files::ReadByte(file), 0xFF);  // a byte of 255 is data, not the end
  EXPECT_EQ(files::ReadByte(file), -1);
  EXPECT_TRUE(files::AtEof(file));
  EXPECT_EQ(files::Seek(file, 2, 0), 0);
  EXPECT_EQ(files::Seek(file, 3, 1), 0);
  EXPECT_EQ(files::ReadByte(file), 5);
  EXPECT_FALSE(files::AtEof(file));
  EXPECT_EQ(files::Seek(file, 0, 7), -1);  // no such origin
  std::uint8_t rest[64] = {};
  EXPECT_EQ(files::Read(file, rest, sizeof rest), 4);  // a short read at the end
  files::Close(file);
}

TEST_F(Files, ExistsAndReadAll) {
  EXPECT_TRUE(files::Exists(path_.c_str()));
  EXPECT_FALSE(files::Exists(dir_.File("missing.csv").c_str()));
  EXPECT_FALSE(files::Exists(""));
  EXPECT_FALSE(files::Exists(nullptr));
  std::vector<std::uint8_t> all;
  ASSERT_TRUE(files::ReadAll(path_.c_str(), &all));
  EXPECT_EQ(all, bytes_);
  all = {9};
  EXPECT_FALSE(files::ReadAll(dir_.File("missing.csv").c_str(), &all));
  EXPECT_EQ(all, std::vector<std::uint8_t>{9});  // untouched on failure

  // Larger than one read chunk, and exactly one chunk.
  for (std::size_t size : {std::size_t{200000}, std::size_t{65536}, std::size_t{0}}) {
    std::vector<std::uint8_t> big(size);
    for (std::size_t i = 0; i < size; ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    vxo::test::WriteFileBytes(dir_.File("big.bin"), big);
    ASSERT_TRUE(files::ReadAll(dir_.File("big.bin").c_str(), &all));
    EXPECT_EQ(all, big) << size;
  }
}

TEST_F(Files, ExistenceInAnArchiveNeverUnpacks) {
  // data.dat holds one packed file whose packed header claims the wrong size: opening it fails
  // (it is unpacked at open), but the existence check answers from the tables.
  vxo::test::TempDir here(vxo::test::TempDir::kEnter);
  archive::PakWriter writer;
  std::string error;
  ASSERT_TRUE(writer.AddFile("sheet.png", std::vector<std::uint8_t>(4000, 7), &error));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writer.Build(archive::kGameArchiveKeyString, &bytes, &error));
  const archive::PakKey key = archive::PakMakeKey(archive::kGameArchiveKeyString);
  archive::PakKeyConvert(bytes.size(), bytes.data(), 0, key);
  bytes[24] ^= 1;  // the packed data open the data area, their unpacked size first
  archive::PakKeyConvert(bytes.size(), bytes.data(), 0, key);
  vxo::test::WriteFileBytes("data.dat", bytes);
  archive::ApplyGameArchiveSettings();

  EXPECT_TRUE(files::Exists("data/sheet.png"));
  EXPECT_FALSE(files::Exists("data/other.png"));
  EXPECT_EQ(files::Open("data/sheet.png"), files::kNoFile);
  archive::SetArchiveExtension(nullptr);
  archive::SetArchiveKeyString(nullptr);
  archive::CloseUnusedArchives();
}

TEST_F(Files, TheNoFileHandleDoesNothing) {
  std::uint8_t buffer[4] = {};
  EXPECT_EQ(files::Read(files::kNoFile, buffer, 4), 0);
  EXPECT_EQ(files::ReadByte(files::kNoFile), -1);
  EXPECT_EQ(files::Seek(files::kNoFile, 0, 0), -1);
  EXPECT_EQ(files::Tell(files::kNoFile), 0);
  EXPECT_TRUE(files::AtEof(files::kNoFile));
  files::Close(files::kNoFile);
  EXPECT_EQ(files::Open(dir_.File("missing.csv").c_str()), files::kNoFile);
}

}  // namespace
