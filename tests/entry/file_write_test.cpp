// Writing a file atomically: the old file survives every failure whole.
#include "shell/file_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteRaw(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Only the named entries are left in the folder: no temporary file stays behind.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FileWriteTest : public ::testing::Test {
 protected:
  void SetUp() override { kit::log::SetQuiet(true); }
  void TearDown() override { kit::log::SetQuiet(false); }
  TempWorkingDir dir_;
};

TEST_F(FileWriteTest, CreatesAndReplacesFiles) {
  const Bytes first = {1, 2, 3};
  const Bytes second = {9, 8};
  ASSERT_TRUE(WriteFileAtomically("a.dat", first));
  EXPECT_EQ(ReadFile("a.dat"), first);
  ASSERT_TRUE(WriteFileAtomically("a.dat", second));
  EXPECT_EQ(ReadFile("a.dat"), second);
  ASSERT_TRUE(WriteFileAtomically("a.dat", {}));
  EXPECT_TRUE(ReadFile("a.dat").empty());

  fs::create_directory("replay");
  ASSERT_TRUE(WriteFileAtomically("replay/3.dat", first));
  EXPECT_EQ(ReadFile("replay/3.dat"), first);
  EXPECT_EQ(Entries("."), (std::vector<std::string>{"a.dat", "replay"}));
  EXPECT_EQ(Entries("replay"), (std::vector<std::string>{"3.dat"}));
}

TEST_F(FileWriteTest, FailuresLeaveTheOldFileWholeAndNoTemporaryBehind) {
  const Bytes old = {7, 7, 7};
  WriteRaw("keep.dat", old);
  fs::create_directory("busy.dat");
  WriteRaw("busy.dat/inside", old);

  EXPECT_FALSE(WriteFileAtomically("missing/x.dat", old)) << "the folder is not created";
  EXPECT_FALSE(WriteFileAtomically("busy.dat", Bytes{1})) << "a directory is not replaced";
  EXPECT_FALSE(WriteFileAtomically("", Bytes{1}));
  EXPECT_TRUE(fs::is_directory("busy.dat"));
  EXPECT_EQ(ReadFile("busy.dat/inside"), old);
  EXPECT_EQ(ReadFile("keep.dat"), old);
  EXPECT_EQ(Entries("."), (std::vector<std::string>{"busy.dat", "keep.dat"}));
}

TEST_F(FileWriteTest, FailsWhenTheFolderIsGone) {
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove("../gone");
  EXPECT_FALSE(WriteFileAtomically("config.dat", Bytes{1, 2}));
  fs::current_path(dir_.path());
}

}  // namespace
