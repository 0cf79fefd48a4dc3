// The layer over the machine's own files: real archives beside real folders in a temporary
// directory, the plain-disk set, and several threads reading one archive.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "archive/pak_writer.h"
#include "archive/regular_file.h"
#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "archive_fixture.h"
#include "tests/support/temp_dir.h"

namespace archive {
namespace {

using testing::Bytes;
using testing::WriteFile;
using Strings = std::vector<std::string>;
using Contents = std::vector<std::pair<std::string, std::string>>;  // names and their text

// ASSERT inside a void helper returns only from the helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop the test too.
void PackArchive(const std::string& path, const Contents& files) {
  PakWriter writer;
  std::string error;
  for (const auto& [name, text] : files)
    ASSERT_TRUE(writer.AddFile(name, Bytes(text), &error)) << error;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writer.Build(kGameArchiveKeyString, &bytes, &error)) << error;
  WriteFile(path, bytes);
}

std::string Slurp(const char* path) {
  const StreamHandle file = StreamOpen(path, 0, 0, 0);
  if (file == 0) return "<none>";
  std::string out;
  char buffer[7];
  for (std::int64_t n; (n = StreamRead(buffer, 1, sizeof buffer, file)) > 0;) out.append(buffer, n);
  EXPECT_EQ(StreamClose(file), 0);
  return out;
}

class DiskLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplyGameArchiveSettings();
    CloseUnusedArchives();
  }
  // Clears the stream functions, extension and key with nullptr after each test, so the next one
  // starts only from SetUp's settings.
  void TearDown() override {
    CloseUnusedArchives();
    SelectStreamFunctions(nullptr);
    SetArchiveExtension(nullptr);
    SetArchiveKeyString(nullptr);
  }
};

// data.dat beside the data folder wins: Bgm.csv comes from the archive, "A.PNG" matches
// "img/a.png" regardless of case, and a file found only in the folder is not seen at all.
TEST_F(DiskLayer, AnArchiveBesideItsFolderShadowsTheFolder) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  const Contents packed = {{"csv/Bgm.csv", "from the archive"},
                           {"img/a.png", std::string(4000, 'p')}};
  ASSERT_NO_FATAL_FAILURE(PackArchive("data.dat", packed));
  WriteFile("data/csv/Bgm.csv", Bytes("from the disk"));
  WriteFile("data/csv/OnlyOnDisk.csv", Bytes("hidden"));
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "from the archive");
  EXPECT_EQ(Slurp("data/img/A.PNG"), std::string(4000, 'p'));
  EXPECT_EQ(Slurp("data/csv/OnlyOnDisk.csv"), "<none>");

  // The second argument switches to the plain-disk set, so the same names now reach the folder,
  // case and all.
  SelectStreamFunctions(nullptr, true);
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "from the disk") << "the plain-disk set";
  EXPECT_EQ(Slurp("data/img/A.PNG"), "<none>") << "disk names are case-sensitive";
}

TEST_F(DiskLayer, AnArchiveBesideAParentFolderNeverShadowsTheGamesData) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  const Contents planted = {{"data/x.txt", "planted"}};
  ASSERT_NO_FATAL_FAILURE(PackArchive("game.dat", planted));
  WriteFile("game/data/x.txt", Bytes("ours"));
  // game.dat is left in the parent of the new current directory; the reads must find the folder's
  // copy, not the archive's.
  std::filesystem::current_path("game");
  EXPECT_EQ(Slurp("data/x.txt"), "ours");
  EXPECT_EQ(Slurp("../data/x.txt"), "ours") << "\"..\" stops at the current directory";
}

// Opened as they are, a FIFO would wait for a writer and a device might never end: in the place of
// an archive it is passed over like a missing one, in the place of a file it opens nothing.
TEST_F(DiskLayer, AFifoInPlaceOfAnArchiveOrAFileIsPassedOverWithoutWaiting) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  // A FIFO named like the archive, and one named like a file. The test finishing at all shows that
  // neither open blocked.
  ASSERT_EQ(mkfifo("data.dat", 0600), 0);
  WriteFile("data/csv/Bgm.csv", Bytes("from the disk"));
  ASSERT_EQ(mkfifo("data/csv/pipe.csv", 0600), 0);
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "from the disk");
  EXPECT_EQ(Slurp("data/csv/pipe.csv"), "<none>");
  EXPECT_FALSE(StreamFileExists("data/csv/pipe.csv"));
}

TEST_F(DiskLayer, DiskFilesBehaveLikeArchiveFiles) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  WriteFile("other/x.txt", Bytes("0123456789"));
  // A backslash separator is accepted for a disk path.
  const StreamHandle file = StreamOpen("other\\x.txt", 0, 0, 0);
  ASSERT_NE(file, 0u);
  char buffer[16];
  // Origin 2 seeks from the end; asking for 100 past it leaves the position at the size, 10. A
  // read there returns nothing and sets the end flag to -1. Seeking back to 8 clears it, and a
  // 16-byte read then gets the 2 bytes left without setting it again.
  EXPECT_EQ(StreamSeek(file, 100, 2), 0);
  EXPECT_EQ(StreamTell(file), 10);
  EXPECT_EQ(StreamRead(buffer, 1, 1, file), 0);
  EXPECT_EQ(StreamEof(file), -1);
  EXPECT_EQ(StreamSeek(file, 8, 0), 0);
  EXPECT_EQ(StreamEof(file), 0);
  EXPECT_EQ(StreamRead(buffer, 1, 16, file), 2);
  EXPECT_EQ(StreamEof(file), 0);
  EXPECT_EQ(StreamIdleCheck(file), 1);
  EXPECT_EQ(StreamClose(file), 0);
  // A second close of the same handle fails with -1.
  EXPECT_EQ(StreamClose(file), -1);
  EXPECT_EQ(StreamOpen("other", 0, 0, 0), 0u) << "a directory is not a file";
}

TEST_F(DiskLayer, DiskFindsMatchCaseSensitivelyInNameOrder) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  for (const char* name : {"b.csv", "a.csv", "C.CSV", "notes.txt"})
    WriteFile(std::string("tables/") + name, Bytes("x"));
  std::filesystem::create_directories("tables/sub.csv");
  StreamFindResult result;
  // Only a.csv, b.csv and the directory sub.csv match: C.CSV differs in case and notes.txt in
  // extension. Results come in name order, with the directory flagged 1.
  const std::intptr_t find = StreamFindFirst("tables/*.csv", &result);
  ASSERT_NE(find, -1);
  Strings names{result.name};
  std::vector<int> directories{result.directory};
  while (StreamFindNext(find, &result) == 0) {
    names.push_back(result.name);
    directories.push_back(result.directory);
  }
  EXPECT_EQ(StreamFindClose(find), 0);
  EXPECT_EQ(names, (Strings{"a.csv", "b.csv", "sub.csv"}));
  EXPECT_EQ(directories, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(StreamFindFirst("tables/*.png", &result), -1);
  EXPECT_EQ(StreamFindFirst("missing/*", &result), -1);
}

TEST_F(DiskLayer, CurrentDirectoryIsTheProcesss) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  std::filesystem::create_directories("inner");
  char buffer[256];
  // The buffer gets the temporary path with no trailing separator, matching temp.path() exactly.
  ASSERT_EQ(StreamGetCurrentDirectory(buffer), 0);
  EXPECT_EQ(std::string(buffer), temp.path().string());
  EXPECT_EQ(StreamSetCurrentDirectory("inner"), 0);
  EXPECT_EQ(std::filesystem::current_path().string(), temp.path().string() + "/inner");
  EXPECT_EQ(StreamSetCurrentDirectory("no/such/place"), -1);
}

TEST_F(DiskLayer, ThreadsReadOneArchiveAtOnce) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  Contents files;
  for (int i = 0; i < 8; ++i) {
    std::string text;
    // Each file gets its own letter pattern, so a read that mixes up two files yields wrong text.
    for (int j = 0; j < 3000; ++j) text += static_cast<char>('a' + (i * j + j / 7) % 26);
    // Appended, not prepended: GCC 12 at -O3 warns falsely on "literal" + std::string.
    files.emplace_back(std::string("f").append(std::to_string(i)).append(".txt"), text);
  }
  ASSERT_NO_FATAL_FAILURE(PackArchive("music.dat", files));
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // Thread t reads files[(t + round) % 8] (thread 3 in round 6 reads f1.txt) and counts failures
    // in its own slot, so no counter is shared between threads.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 100; ++round) {
        const auto& [name, text] = files[(t + round) % files.size()];
        // "music/" followed by the name is resolved into music.dat, as "data/" was into data.dat.
        if (Slurp(("music/" + name).c_str()) != text) ++failures[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0, 0, 0}));
}

// What stands at a path decides: a regular file is kept open with its size; anything else is
// refused with what it is (or why it could not be opened), and leaves no descriptor behind.
TEST(RegularFileOpen, KeepsOnlyRegularFilesAndSaysWhatElseWasFound) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  WriteFile("file.bin", Bytes("0123456789"));
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // Counts the entries of /proc/self/fd, which exists only on Linux. The before and after counts
  // are taken the same way.
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
  };
  const auto before = openDescriptors();
  struct Case {
    const char* path;
    bool kept;
    std::uint64_t size;
    int error;
    unsigned type;
  };
  // The regular file is kept with size 10. The missing path reports ENOENT. The folder and the
  // FIFO are refused with error 0 and their file type in mode.
  for (const Case& c : {Case{"file.bin", true, 10, 0, 0}, Case{"missing", false, 0, ENOENT, 0},
                        Case{"folder", false, 0, 0, S_IFDIR}, Case{"pipe", false, 0, 0, S_IFIFO}}) {
    SCOPED_TRACE(c.path);
    const RegularFile opened = OpenRegularFile(c.path);
    EXPECT_EQ(opened.file.is_open(), c.kept);
    if (opened.file.is_open()) {
      // Some file systems (FUSE, network ones) honour O_NONBLOCK on regular files: a read could
      // then fail with EAGAIN.
      EXPECT_EQ(::fcntl(opened.file.get(), F_GETFL) & O_NONBLOCK, 0) << "reads wait for the data";
    }
    EXPECT_EQ(opened.size, c.size);
    EXPECT_EQ(opened.error, c.error);
    EXPECT_EQ(opened.mode & S_IFMT, c.type);
  }
  EXPECT_EQ(openDescriptors(), before) << "every descriptor is closed with its result";
}

}  // namespace
}  // namespace archive
