// Replay files on disk: where they go, what they hold, and the files and folders that must neither
// load nor be lost.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/score/replay_test_support.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from a record with input in its first two stages, and a game result in the
// score table that differs from the record's own header, so a test can tell which of the two a
// save writes.
class ReplayFileTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    // Three input bytes here and one in stage 1 make each file saved from this record 104 + 4 =
    // 108 bytes long.
    record_.stages[0].input = {0x10, 0x50, 0x11};
    record_.stages[0].frameCount = 3;
    record_.stages[1].input = {0x40};
    record_.stages[1].frameCount = 1;
    record_.stages[1].lives = 4;
    record_.stages[1].score = 31337;
    // The score table's current entry is what a save writes as the file header, as the next test
    // checks.
    g_scoreTable.current.score = 31337;
    std::strcpy(g_scoreTable.current.name, "RESULT");
  }

  REPLAY_DATA record_;
};

// The save makes the folder itself, and the name put into the record's header does not reach the
// file.
TEST_F(ReplayFileTest, SaveMakesTheFolderAndWritesTheGameResultAsHeader) {
  ASSERT_FALSE(fs::exists("replay"));
  std::strcpy(record_.header.name, "UNUSED");
  ASSERT_TRUE(SaveReplayFile(record_, 3));

  const std::vector<std::uint8_t> file = vxo::test::ReadFileBytes("replay/3.dat");
  // The 104 fixed bytes are a 40-byte header and four 16-byte stage blocks, and the 3 and 1 input
  // bytes of stages 0 and 1 follow them.
  EXPECT_EQ(file.size(), 104u + 3 + 1);
  EXPECT_EQ(file, replay_record::Encode(g_scoreTable.current, record_));
}

TEST_F(ReplayFileTest, SavedSlotLoadsBackAndTheDemoHasTheSameLayout) {
  ASSERT_TRUE(SaveReplayFile(record_, 7));
  // The demo slot reads demo.dat in the same folder, so a copy of a numbered slot must load the
  // same way.
  fs::copy_file("replay/7.dat", "replay/demo.dat");

  for (const int slot : {7, kDemoReplaySlot}) {
    REPLAY_DATA loaded;
    ASSERT_TRUE(LoadReplayFile(loaded, slot)) << slot;
    EXPECT_EQ(loaded.header, g_scoreTable.current);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(loaded.stages[i].seed, record_.stages[i].seed);
      EXPECT_EQ(loaded.stages[i].frameCount, record_.stages[i].frameCount);
      EXPECT_EQ(loaded.stages[i].lives, record_.stages[i].lives);
      EXPECT_EQ(loaded.stages[i].score, record_.stages[i].score);
      EXPECT_EQ(loaded.stages[i].input, record_.stages[i].input);
    }
  }
}

// What lies at "replay/5.dat" (or in place of "replay/"), set up before the load.
struct UnloadableReplayCase {
  const char* what;
  std::function<void(const std::vector<std::uint8_t>& good)> arrange;
  const char* said = nullptr;  // part of the line on stderr, when there must be one
};

class ReplayLoadFails : public ReplayFileTest,
                        public ::testing::WithParamInterface<UnloadableReplayCase> {};

// Each case prepares the disk, and then a load into a record marked with sentinel values must fail
// without changing any of them.
TEST_P(ReplayLoadFails, ReadsAsNoDataAndLeavesTheRecordUntouched) {
  // The case gets a well-formed encoding of the fixture's record, so a damaged file differs from a
  // good one only by the flaw it is named for.
  ASSERT_NO_FATAL_FAILURE(GetParam().arrange(replay_record::Encode(g_scoreTable.current, record_)));
  REPLAY_DATA loaded;
  // The sentinels are a score, two input bytes and a count that the fixture's file would not give,
  // plus the seed that the constructor drew.
  loaded.header.score = 5;
  loaded.stages[2].input = {1, 2};
  loaded.stages[2].frameCount = 2;
  const std::int32_t seed = loaded.stages[0].seed;

  // Stderr is captured around the load so that it can be searched, and a case with no expected
  // text accepts any output or none.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadReplayFile(loaded, 5));
  const std::string said = testing::internal::GetCapturedStderr();
  if (GetParam().said != nullptr) {
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
  }
  EXPECT_EQ(loaded.header.score, 5);
  EXPECT_EQ(loaded.stages[0].seed, seed);
  EXPECT_EQ(loaded.stages[2].frameCount, 2);
  EXPECT_EQ(loaded.stages[2].input, std::vector<std::uint8_t>({1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, ReplayLoadFails,
    ::testing::Values(
        UnloadableReplayCase{"NoFolder", [](const auto&) {}},
        UnloadableReplayCase{"NoFile", [](const auto&) { fs::create_directory("replay"); }},
        UnloadableReplayCase{"FolderInPlaceOfTheFile",
                             [](const auto&) { fs::create_directories("replay/5.dat"); },
                             "replay/5.dat: it is a folder"},
        UnloadableReplayCase{"FifoInPlaceOfTheFile",
                             [](const auto&) {
                               fs::create_directory("replay");
                               // A load that only opened this named pipe for reading would wait
                               // for a writer and hang the test, so the expected message shows it
                               // is turned away by its type.
                               ASSERT_EQ(mkfifo("replay/5.dat", 0600), 0);
                             },
                             "replay/5.dat: it is a FIFO"},
        UnloadableReplayCase{"FileInPlaceOfTheFolder",
                             [](const auto& good) { vxo::test::WriteFileBytes("replay", good); }},
        UnloadableReplayCase{"Truncated",
                             [](const auto& good) {
                               fs::create_directory("replay");
                               // Cutting off the last byte leaves stage 1's input one byte short.
                               vxo::test::WriteFileBytes("replay/5.dat",
                                                         std::span(good).first(good.size() - 1));
                             },
                             "is not a whole replay ("},
        UnloadableReplayCase{"TooLong",
                             [](auto good) {
                               // This lambda takes its argument by value, so it pads a copy.
                               fs::create_directory("replay");
                               // The file becomes 64 zero bytes longer than any replay file may
                               // be.
                               good.resize(replay_record::kMaxFileSize + 64, 0);
                               vxo::test::WriteFileBytes("replay/5.dat", good);
                             },
                             "is longer than a replay may be"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ReplayFileTest, SaveThatCannotWriteLosesNothing) {
  // A file where the folder should be: nothing can be saved, and the file stays as it was.
  const std::vector<std::uint8_t> notAFolder = {1, 2, 3};
  vxo::test::WriteFileBytes("replay", notAFolder);
  // The save into slot 2 fails because replay is not a folder, and the file's three bytes must
  // stay as they were.
  EXPECT_FALSE(SaveReplayFile(record_, 2));
  EXPECT_EQ(vxo::test::ReadFileBytes("replay"), notAFolder);
  // Removing the file lets the next case make the folder.
  fs::remove("replay");

  // A folder where the slot's file should be.
  fs::create_directories("replay/2.dat");
  EXPECT_FALSE(SaveReplayFile(record_, 2));
  EXPECT_TRUE(fs::is_directory("replay/2.dat"));

  // A write that fails part-way (here a file size limit, as a full disk would) keeps the old file.
  ASSERT_TRUE(SaveReplayFile(record_, 4));
  const std::vector<std::uint8_t> old = vxo::test::ReadFileBytes("replay/4.dat");
  // Stage 3 now holds 500 bytes, which makes the new file 104 + 4 + 500 = 608 bytes long.
  record_.stages[3].input.assign(500, 0x7F);
  record_.stages[3].frameCount = 500;
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // At its default action SIGXFSZ would end the test process when a write passes the limit, but
  // ignored it makes the write fail, so the save can report it.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // A 200-byte cap holds the earlier 108-byte file but not the 608-byte one.
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = SaveReplayFile(record_, 4);
  // The limit and the handler are put back before any expectation runs.
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  // The slot still holds the 108 bytes of the earlier save.
  EXPECT_EQ(vxo::test::ReadFileBytes("replay/4.dat"), old);
}

TEST_F(ReplayFileTest, AReplayTooLongToLoadIsNotSavedOverTheSlot) {
  ASSERT_TRUE(SaveReplayFile(record_, 6));
  const std::vector<std::uint8_t> old = vxo::test::ReadFileBytes("replay/6.dat");

  // These input bytes plus the 104 fixed ones give a file longer than a load accepts, so the save
  // must refuse rather than write a replay that could never load.
  const std::size_t tooMany = replay_record::kMaxFileSize;  // more input bytes than a file may hold
  record_.stages[2].input.assign(tooMany, 0x10);
  // The count matches the bytes, so encoding cuts none of them away.
  record_.stages[2].frameCount = static_cast<int>(tooMany);
  EXPECT_FALSE(SaveReplayFile(record_, 6));
  EXPECT_EQ(vxo::test::ReadFileBytes("replay/6.dat"), old);
}

}  // namespace
