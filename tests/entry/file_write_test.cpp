// Writing a file atomically: the old file survives every failure whole.
#include "shell/saved/file_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Only the named entries are left in the folder: no temporary file stays behind.
std::vector<std::string> Entries(const fs::path& folder) {
  // The names are sorted so that the comparison does not depend on the order of directory
  // iteration.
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
  vxo::test::TempDir dir_{vxo::test::TempDir::kEnter};
};

// The file is created, then replaced with fewer bytes, then with none. Each time it must hold
// exactly the new bytes, so no tail of a longer old file remains.
TEST_F(FileWriteTest, CreatesAndReplacesFiles) {
  const Bytes first = {1, 2, 3};
  const Bytes second = {9, 8};
  ASSERT_TRUE(WriteFileAtomically("a.dat", first));
  EXPECT_EQ(vxo::test::ReadFileBytes("a.dat"), first);
  ASSERT_TRUE(WriteFileAtomically("a.dat", second));
  EXPECT_EQ(vxo::test::ReadFileBytes("a.dat"), second);
  ASSERT_TRUE(WriteFileAtomically("a.dat", {}));
  EXPECT_TRUE(vxo::test::ReadFileBytes("a.dat").empty());

  fs::create_directory("replay");
  // A path with a folder part is written inside that folder. The listings then show that neither
  // folder keeps a leftover temporary file.
  ASSERT_TRUE(WriteFileAtomically("replay/3.dat", first));
  EXPECT_EQ(vxo::test::ReadFileBytes("replay/3.dat"), first);
  EXPECT_EQ(Entries("."), (std::vector<std::string>{"a.dat", "replay"}));
  EXPECT_EQ(Entries("replay"), (std::vector<std::string>{"3.dat"}));
}

// Three writes fail: into a folder that does not exist, over a directory, and to an empty path.
// Each must return false and leave the directory, its content, keep.dat and the folder listing
// unchanged.
TEST_F(FileWriteTest, FailuresLeaveTheOldFileWholeAndNoTemporaryBehind) {
  const Bytes old = {7, 7, 7};
  vxo::test::WriteFileBytes("keep.dat", old);
  fs::create_directory("busy.dat");
  vxo::test::WriteFileBytes("busy.dat/inside", old);

  EXPECT_FALSE(WriteFileAtomically("missing/x.dat", old)) << "the folder is not created";
  EXPECT_FALSE(WriteFileAtomically("busy.dat", Bytes{1})) << "a directory is not replaced";
  EXPECT_FALSE(WriteFileAtomically("", Bytes{1}));
  EXPECT_TRUE(fs::is_directory("busy.dat"));
  EXPECT_EQ(vxo::test::ReadFileBytes("busy.dat/inside"), old);
  EXPECT_EQ(vxo::test::ReadFileBytes("keep.dat"), old);
  EXPECT_EQ(Entries("."), (std::vector<std::string>{"busy.dat", "keep.dat"}));
}

// The working directory is deleted after entering it, so nothing can be created there. The write
// must report failure, and the directory is restored afterwards.
TEST_F(FileWriteTest, FailsWhenTheFolderIsGone) {
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove("../gone");
  EXPECT_FALSE(WriteFileAtomically("config.dat", Bytes{1, 2}));
  fs::current_path(dir_.path());
}

}  // namespace
