// The file layer over the archive layer's table, on plain files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <thread>

#include "archive/disk_access.h"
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
  std::vector<std::uint8_t> all;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(files::ReadAll("data/sheet.png", &all));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kit: cannot load data/sheet.png: it is there but its data cannot be read\n");
  archive::SetArchiveExtension(nullptr);
  archive::SetArchiveKeyString(nullptr);
  archive::CloseUnusedArchives();
}

// A file under a folder that has an archive: an archive that is there but cannot be read is named
// with why; one that reads and lacks the file is all that counts, whatever lies on the disk.
TEST_F(Files, WhatIsReportedForAFileUnderAnArchive) {
  vxo::test::TempDir here(vxo::test::TempDir::kEnter);
  const std::string notAnArchive = "this is not an archive at all";
  vxo::test::WriteFileBytes("data.dat",
                            std::vector<std::uint8_t>(notAnArchive.begin(), notAnArchive.end()));
  std::filesystem::create_directory("data2");
  vxo::test::WriteFileBytes("data2/csv.dat", std::vector<std::uint8_t>{'D', 'X'});
  archive::PakWriter writer;
  std::string error;
  ASSERT_TRUE(writer.AddFile("other.png", std::vector<std::uint8_t>(16, 7), &error));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writer.Build(archive::kGameArchiveKeyString, &bytes, &error));
  vxo::test::WriteFileBytes("data4.dat", bytes);
  std::filesystem::create_directory("data4");
  vxo::test::WriteFileBytes("data4/sheet.png", std::vector<std::uint8_t>(16, 7));
  archive::ApplyGameArchiveSettings();
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"data/sheet.png",
       "the archive that would hold it cannot be read (data.dat: not an archive, or made with "
       "another key)"},
      {"data2/csv/level.csv",
       "the archive that would hold it cannot be read (data2/csv.dat: too short for an archive "
       "header)"},
      {"data3/sheet.png", "no such file"},  // no archive there at all
      {"data4/sheet.png", "no such file"},  // not in its archive, so the disk is never asked
  };
  ::testing::internal::CaptureStderr();  // the archive layer's own lines about them
  for (const Case& c : cases) EXPECT_EQ(files::OpenFailureReason(c.path), c.reason) << c.path;
  ::testing::internal::GetCapturedStderr();
  archive::SetArchiveExtension(nullptr);
  archive::SetArchiveKeyString(nullptr);
  archive::CloseUnusedArchives();
}

// Lowers the soft limit on open descriptors to the lowest free one, so that the next open fails
// with EMFILE; the limit is given back when it goes.
class NoDescriptorLeft {
 public:
  NoDescriptorLeft() {
    if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowestFree < 0) return;
    ::close(lowestFree);
    rlimit low = saved_;
    low.rlim_cur = static_cast<rlim_t>(lowestFree);
    ok_ = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
  }
  ~NoDescriptorLeft() {
    if (ok_) ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  NoDescriptorLeft(const NoDescriptorLeft&) = delete;
  NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  bool ok_ = false;
};

TEST_F(Files, APlainFileThatDoesNotOpenGivesTheOpensOwnError) {
  std::string reason;
  {
    const NoDescriptorLeft full;
    ASSERT_TRUE(full.ok());
    ASSERT_EQ(files::Open(path_.c_str()), files::kNoFile);
    reason = files::OpenFailureReason(path_.c_str());
  }
  EXPECT_EQ(reason, "Too many open files");
}

TEST_F(Files, ReadAllRefusesWhatItShouldNotReadWhole) {
  // A sparse file one byte over the cap: refused from its size, with the path and the reason.
  const std::string huge = dir_.File("huge.bin");
  vxo::test::WriteFileBytes(huge, {});
  std::filesystem::resize_file(huge, static_cast<std::uintmax_t>(files::kMaxReadAllBytes) + 1);
  std::filesystem::create_directory(dir_.File("folder.png"));
  ASSERT_EQ(mkfifo(dir_.File("pipe.png").c_str(), 0600), 0);  // read, it would wait for a writer
  struct Case {
    std::string path;
    const char* logged;  // nullptr: nothing
  };
  const Case cases[] = {
      {huge, "larger than the 256 MiB a file may have"},
      {dir_.File("folder.png"), "it is a folder, not a regular file"},
      {dir_.File("pipe.png"), "it is a FIFO, not a regular file"},
      {dir_.File("missing.png"), "no such file"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> all = {9};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(files::ReadAll(c.path.c_str(), &all)) << c.path;
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(all, std::vector<std::uint8_t>{9}) << "untouched";
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
      EXPECT_NE(log.find(c.path), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "") << c.path;
    }
  }
  // Each file and reason is named once for the run.
  std::vector<std::uint8_t> all;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(files::ReadAll(dir_.File("missing.png").c_str(), &all));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Streaming it is still allowed: only reading it whole is refused.
  const files::File file(huge.c_str());
  ASSERT_TRUE(file);
  EXPECT_EQ(files::Seek(file.get(), -1, 2), 0);
  EXPECT_EQ(files::ReadByte(file.get()), 0);
}

// A disk whose candidate archives take until the test lets them go (none of them exists).
struct SlowArchiveDisk {
  std::promise<void> entered;
  std::shared_future<void> release;
};
SlowArchiveDisk* g_slowDisk = nullptr;

std::unique_ptr<archive::ByteSource> OpenSlowArchive(const char*, int* error) {
  if (g_slowDisk) {
    g_slowDisk->entered.set_value();
    g_slowDisk->release.wait();
    g_slowDisk = nullptr;
  }
  *error = ENOENT;
  return nullptr;
}

TEST_F(Files, ReadsNeverWaitForAnotherThreadsArchiveOpen) {
  // The music thread reads its track while the main thread looks for an archive on a slow disk.
  const files::File track(path_.c_str());
  ASSERT_TRUE(track);
  std::promise<void> release;
  SlowArchiveDisk slow{{}, release.get_future().share()};
  std::future<void> entered = slow.entered.get_future();
  g_slowDisk = &slow;
  const archive::DiskAccess disk = {archive::PlainDiskStreamFunctions(), OpenSlowArchive};
  archive::SetDiskAccess(&disk);

  vxo::test::TempDir here(vxo::test::TempDir::kEnter);
  std::thread opener([] { files::Open("data/level.csv"); });
  entered.wait();
  std::future<std::int64_t> read = std::async(std::launch::async, [&] {
    std::uint8_t head[4];
    return files::Read(track.get(), head, 4);
  });
  const bool readWhileOpening = read.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
  release.set_value();
  opener.join();
  EXPECT_TRUE(readWhileOpening);
  EXPECT_EQ(read.get(), 4);
  archive::SetDiskAccess(nullptr);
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
