// The score table and "score.dat" on disk: creation, loading, insertion and the failures that must
// never lose a file.
#include "shell/saved/score.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/clock.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> EncodedFile(const SCORE_TABLE& table) {
  const score_record::FileBytes bytes = score_record::EncodeScoreFile(table);
  return {bytes.begin(), bytes.end()};
}

// Every test reads and writes the relative path "score.dat", so it depends on scratch_ for a
// directory of its own. SetUp resets the global g_scoreTable so that one test's inserts do not
// reach the next.
class ScoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override { InitScoreTable(); }

  // A table whose top ten holds 10000, 9000, ..., 1000.
  static SCORE_TABLE Descending() {
    SCORE_TABLE table;
    // Scores fall by 1000, from 10000 at place 0 to 1000 at place 9, so the insertion cases can
    // aim at ties and at the gaps between them.
    for (int i = 0; i < 10; ++i) table.top[i].score = 10000 - 1000 * i;
    return table;
  }

  vxo::test::TempDir scratch_{vxo::test::TempDir::kEnter};
};

TEST_F(ScoreFileTest, MissingFileIsCreatedWithTheDefaults) {
  LoadScoreFile(g_scoreTable);
  const std::vector<std::uint8_t> file = vxo::test::ReadFileBytes("score.dat");
  // 440 bytes are eleven 40-byte entries: the player entry first, then the top ten.
  ASSERT_EQ(file.size(), 440u);
  EXPECT_EQ(file, EncodedFile(SCORE_TABLE{}));
  // A missing file also leaves a default player entry in memory, besides the default file on disk.
  EXPECT_EQ(g_scoreTable.player, SCORE_ENTRY{});
}

TEST_F(ScoreFileTest, SavedTableLoadsBack) {
  SCORE_TABLE saved = Descending();
  std::strcpy(saved.player.name, "PILOT");
  saved.player.stage = 2;
  // Both the player entry, with its name and stage, and the ten scores must come back, and the
  // file must hold exactly what the encoder gives.
  ASSERT_TRUE(SaveScoreFile(saved));

  LoadScoreFile(g_scoreTable);
  EXPECT_EQ(g_scoreTable.player, saved.player);
  EXPECT_EQ(g_scoreTable.top, saved.top);
  EXPECT_EQ(vxo::test::ReadFileBytes("score.dat"), EncodedFile(saved));
}

TEST_F(ScoreFileTest, ShortFileKeepsTheRestAndIsNotRewritten) {
  const std::vector<std::uint8_t> full = EncodedFile(Descending());
  // 85 = 2 * 40 + 5, so the file holds the player entry and top[0] whole, plus the start of
  // top[1]. Only whole entries replace the defaults.
  const std::vector<std::uint8_t> shortFile(full.begin(), full.begin() + 85);
  vxo::test::WriteFileBytes("score.dat", shortFile);

  LoadScoreFile(g_scoreTable);
  EXPECT_EQ(g_scoreTable.top[0].score, 10000);
  EXPECT_EQ(g_scoreTable.top[1].score, 1000);  // only 5 of its 40 bytes were there
  // Loading a short file must not write the file back, not even to fill it out.
  EXPECT_EQ(vxo::test::ReadFileBytes("score.dat"), shortFile);
}

// {score of the game just ended, place it takes in the top ten or -1}
class InsertScoreTest : public ScoreFileTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

// An equal score goes below the one it ties. 6000 ties place 4 (10000 - 4000) and lands at 5,
// while 6001 takes place 4. A score of 1000 ties the last place and enters nowhere.
TEST_P(InsertScoreTest, GoesBelowEqualScoresAndWritesOnlyWhenItEntered) {
  const auto [score, place] = GetParam();
  g_scoreTable = Descending();
  // FillScoreEntry puts the score into g_scoreTable.current with stage 1, and InsertScore takes
  // the new entry from there.
  FillScoreEntry(g_scoreTable, score, 1);
  const SCORE_TABLE before = g_scoreTable;

  EXPECT_EQ(InsertScore(g_scoreTable), place >= 0);
  if (place < 0) {
    EXPECT_EQ(g_scoreTable.top, before.top);
    // A score that does not enter must not even create the file.
    EXPECT_FALSE(fs::exists("score.dat"));
    return;
  }
  for (int i = 0; i < 10; ++i) {
    // Places above the new one are untouched, and each old entry below it moves down by one, so
    // the old top[9] drops out.
    const SCORE_ENTRY& expected = i < place    ? before.top[i]
                                  : i == place ? before.current
                                               : before.top[i - 1];
    EXPECT_EQ(g_scoreTable.top[i], expected) << "entry " << i;
  }
  EXPECT_EQ(vxo::test::ReadFileBytes("score.dat"), EncodedFile(g_scoreTable));
}

INSTANTIATE_TEST_SUITE_P(Places, InsertScoreTest,
                         ::testing::Values(std::pair{1000, -1}, std::pair{0, -1},
                                           std::pair{1001, 9}, std::pair{6000, 5},
                                           std::pair{6001, 4}, std::pair{10000, 1},
                                           std::pair{INT_MAX, 0}));

TEST_F(ScoreFileTest, FillScoreEntryTakesTheNameAndTheLocalDate) {
  kit::clock::VirtualClock clock;
  // The virtual clock fixes the local date that FillScoreEntry reads. It is uninstalled at the end
  // so that no later test keeps it.
  clock.SetDate({2026, 3, 4, 5, 6, 7});
  kit::clock::Install(&clock);
  // Ten characters fill the name's text exactly. The 11-byte field keeps its last byte for the
  // terminator.
  std::strcpy(g_scoreTable.player.name, "ABCDEFGHIJ");

  FillScoreEntry(g_scoreTable, 123456, 2);
  EXPECT_EQ(g_scoreTable.current.score, 123456);
  EXPECT_EQ(g_scoreTable.current.stage, 2);
  EXPECT_STREQ(g_scoreTable.current.name, "ABCDEFGHIJ");
  // The date is written as year/month/day hour:minute with two-digit fields, and the seconds are
  // dropped.
  EXPECT_STREQ(g_scoreTable.current.date, "2026/03/04 05:06");

  // Out-of-range values are brought into the stored ranges.
  FillScoreEntry(g_scoreTable, std::int64_t{INT_MAX} + 5000, 4);
  // A score above INT_MAX is clamped to INT_MAX, and stage 4 becomes 3, the top of the stored
  // range -1..3.
  EXPECT_EQ(g_scoreTable.current.score, INT_MAX);
  EXPECT_EQ(g_scoreTable.current.stage, 3);
  // Extreme year, month, hour and minute values must still give a date of exactly 20 characters,
  // the most the 21-byte field holds with its terminator. Stage -1 is already in range and is
  // kept.
  clock.SetDate({-2000000000, -2000000000, 99, 99, 99, 0});
  FillScoreEntry(g_scoreTable, 0, -1);
  EXPECT_EQ(g_scoreTable.current.stage, -1);
  EXPECT_EQ(std::strlen(g_scoreTable.current.date), 20u);
  kit::clock::Install(nullptr);
}

// Whatever stands in the file's place is refused with a line, never waited on (a FIFO would hold
// open() until a writer came), and left as it is.
TEST_F(ScoreFileTest, NotARegularFileInPlaceOfTheFileIsLeftAlone) {
  struct Case {
    const char* what;
    void (*make)();
    bool (*stillThere)(const fs::path&);
  };
  const Case cases[] = {
      {"a folder", [] { fs::create_directory("score.dat"); },
       [](const fs::path& p) { return fs::is_directory(p); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("score.dat", 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leftovers of the previous case go first, because create_directory and mkfifo do not make
    // anything where the path already exists.
    fs::remove_all("score.dat");
    // An ASSERT inside the lambda only returns from the lambda, so ASSERT_NO_FATAL_FAILURE carries
    // a failed mkfifo up and ends the test.
    ASSERT_NO_FATAL_FAILURE(c.make());
    InitScoreTable();
    // stderr is captured so the refusal line, ending in the case's own words, can be searched for.
    testing::internal::CaptureStderr();
    LoadScoreFile(g_scoreTable);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_scoreTable.top, SCORE_TABLE{}.top);
    EXPECT_TRUE(c.stillThere("score.dat"));
    EXPECT_NE(said.find(std::string("cannot read score.dat: it is ") + c.what), std::string::npos)
        << said;
  }
  fs::remove_all("score.dat");
  fs::create_directory("score.dat");
  // Saving is refused as well, and the folder standing at the path survives.
  EXPECT_FALSE(SaveScoreFile(g_scoreTable));
  EXPECT_TRUE(fs::is_directory("score.dat"));
}

TEST_F(ScoreFileTest, UnreadableFileIsNotOverwritten) {
  // Permission bits do not stop root, so the load would read the file and prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const std::vector<std::uint8_t> saved = EncodedFile(Descending());
  vxo::test::WriteFileBytes("score.dat", saved);
  // With no permissions the load cannot read the file. It must fall back to the defaults without
  // writing them over the file.
  fs::permissions("score.dat", fs::perms::none);
  LoadScoreFile(g_scoreTable);
  EXPECT_EQ(g_scoreTable.top, SCORE_TABLE{}.top);
  // Read permission comes back only so that the test can compare the bytes.
  fs::permissions("score.dat", fs::perms::owner_read);
  EXPECT_EQ(vxo::test::ReadFileBytes("score.dat"), saved);
}

TEST_F(ScoreFileTest, UnwritableFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const std::vector<std::uint8_t> saved = EncodedFile(Descending());
  vxo::test::WriteFileBytes("score.dat", saved);
  // With write permission taken from the folder, the save cannot complete, yet the old file must
  // come through byte for byte.
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
  g_scoreTable.current.score = 50000;
  // InsertScore reports that the score entered the table even though the save failed.
  EXPECT_TRUE(InsertScore(g_scoreTable));  // in the table for this run, though not on disk
  EXPECT_EQ(g_scoreTable.top[0].score, 50000);
  EXPECT_EQ(vxo::test::ReadFileBytes("score.dat"), saved);
}

// Writes that fail part-way (a full disk) leave the old file whole. A file size limit makes them
// fail even for root.
TEST_F(ScoreFileTest, FailedWriteKeepsTheOldFileWhole) {
  const std::vector<std::uint8_t> saved = EncodedFile(Descending());
  vxo::test::WriteFileBytes("score.dat", saved);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ is ignored so that passing the size limit makes the write fail instead of killing the
  // test process. A limit of 100 bytes is below the 440 bytes of a whole file, so the write fails
  // part-way.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = SaveScoreFile(SCORE_TABLE{});
  // The limit and the handler are restored before any expectation, so nothing written later is
  // capped.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(vxo::test::ReadFileBytes("score.dat"), saved);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
