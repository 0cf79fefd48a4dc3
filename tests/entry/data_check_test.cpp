// The start-up check that names every data archive or folder the game cannot find.
#include "shell/loop/data_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/data_source.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kit::files::DataSource;

// Creates a one-byte regular file; the content only serves to make the file exist.
void Touch(const fs::path& path) {
  std::ofstream(path) << "x";
}

// The archive is preferred over the folder; a file in place of the folder, or a folder in place
// of the archive, serves nothing.
TEST(DataSource, ArchiveFirstThenFolderElseMissing) {
  // The layout: a.dat plus a folder a, so the archive wins. b exists only as a folder. c is a
  // regular file where a folder is wanted, d.dat is a folder where an archive is wanted, and e
  // does not exist at all.
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  Touch("a.dat");
  fs::create_directory("a");
  fs::create_directory("b");
  Touch("c");
  fs::create_directory("d.dat");
  EXPECT_EQ(kit::files::FindDataSource("a", "dat"), DataSource::kArchive);
  EXPECT_EQ(kit::files::FindDataSource("b", "dat"), DataSource::kFolder);
  EXPECT_EQ(kit::files::FindDataSource("c", "dat"), DataSource::kMissing);
  EXPECT_EQ(kit::files::FindDataSource("d", "dat"), DataSource::kMissing);
  EXPECT_EQ(kit::files::FindDataSource("e", "dat"), DataSource::kMissing);
  // The extension is matched as given. With "PAK", a.dat does not count, so the folder a is found.
  EXPECT_EQ(kit::files::FindDataSource("a", "PAK"), DataSource::kFolder);
}

// With data.dat and data2 present, only data3 is reported. The return value is the number of
// missing sources, and the message names the working directory's path.
TEST(MissingData, NamesEachMissingArchiveAndFolderOnStderr) {
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  Touch("data.dat");
  fs::create_directory("data2");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportMissingData(), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "VEXEL ORVANE: cannot find its data: neither data3.dat nor the folder data3/ is in " +
                dir.path().string() + "\n");

  // With data.dat removed, two sources are missing. data2, still a folder, must not be named.
  fs::remove("data.dat");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportMissingData(), 2);
  const std::string both = testing::internal::GetCapturedStderr();
  EXPECT_NE(both.find("neither data.dat nor the folder data/ "), std::string::npos) << both;
  EXPECT_NE(both.find("neither data3.dat nor the folder data3/ "), std::string::npos) << both;
  EXPECT_EQ(both.find("data2"), std::string::npos) << both;

  // Once folders exist for both, nothing is missing: the call returns 0 and writes nothing.
  fs::create_directory("data");
  fs::create_directory("data3");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportMissingData(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Something of the wrong kind under either name is said as what it is, not as nothing.
TEST(MissingData, SaysWhatStandsInPlaceOfTheArchiveOrTheFolder) {
  // arrange puts an entry of the wrong kind in place; said is the exact clause expected after the
  // folder path.
  struct Case {
    const char* what;
    void (*arrange)();
    const char* said;
  };
  const Case cases[] = {
      {"a folder named like the archive", [] { fs::create_directory("data.dat"); },
       "data.dat is a folder, not an archive; there is no folder data/"},
      {"a FIFO named like the archive", [] { ASSERT_EQ(mkfifo("data.dat", 0600), 0); },
       "data.dat is a FIFO, not an archive; there is no folder data/"},
      {"a file named like the folder", [] { Touch("data"); },
       "there is no data.dat; data is a regular file, not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new temporary folder with data2 and data3 present, so only the first source
    // is at issue.
    vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
    fs::create_directory("data2");
    fs::create_directory("data3");
    // An ASSERT inside the lambda only returns from the lambda. This check stops the test instead
    // of going on with a half-built folder.
    ASSERT_NO_FATAL_FAILURE(c.arrange());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReportMissingData(), 1);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "VEXEL ORVANE: cannot find its data in " + dir.path().string() + ": " + c.said + "\n");
  }
}

}  // namespace
