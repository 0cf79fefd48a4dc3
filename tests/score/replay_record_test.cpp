// The replay file: its layout, the seeds of a new record, and a table of files that must not load.
#include "shell/codec/replay_record.h"

#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/base/random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Reads a little-endian 32-bit value; the top byte is widened to unsigned before the 24-bit shift
// so that a byte of 0x80 or more never shifts into the sign of an int, and FF FF FF FF reads as
// -1.
std::int32_t I32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                   (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
}

// Stores the value low byte first, so 0xFFFFFFF0 becomes F0 FF FF FF.
void PutI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Seeding the game's generator with 0 before constructing fixes the four seeds that the new record
// draws, as the next test pins them down.
REPLAY_DATA RecordWithSeeds() {
  kit::rng::SeedGame(0);
  return REPLAY_DATA{};
}

TEST(ReplayRecord, NewRecordDrawsTheFourSeedsInStageOrder) {
  const REPLAY_DATA record = RecordWithSeeds();
  EXPECT_EQ(record.stages[0].seed, 111);
  EXPECT_EQ(record.stages[1].seed, 854);
  EXPECT_EQ(record.stages[2].seed, 519);
  EXPECT_EQ(record.stages[3].seed, 654);
  for (const REPLAY_STAGE& stage : record.stages) {
    EXPECT_EQ(stage.frameCount, 0);
    EXPECT_EQ(stage.lives, 10);
    EXPECT_EQ(stage.score, 0);
    // A new record already has room for at least 6000 input bytes in each stage.
    EXPECT_GE(stage.input.capacity(), 6000u);
  }
  EXPECT_EQ(record.header, SCORE_ENTRY{});
}

// After the 40-byte header each stage has a block of seed, frame count, lives and score as 32-bit
// little-endian values, followed by its input bytes, so the blocks start at 40, 59, 77 and 93
// here.
TEST(ReplayRecord, FileIsTheHeaderThenFourBlocks) {
  REPLAY_DATA record = RecordWithSeeds();
  record.stages[0].input = {0x10, 0x50, 0x00};
  record.stages[0].frameCount = 3;
  record.stages[1].input = {0x01, 0x02};
  record.stages[1].frameCount = 2;
  record.stages[1].lives = 7;
  record.stages[1].score = 123456;
  SCORE_ENTRY header;
  header.score = 777;

  const std::vector<std::uint8_t> file = replay_record::Encode(header, record);
  ASSERT_EQ(file.size(), 104u + 3 + 2);
  EXPECT_EQ(I32At(file, 0), 777);
  EXPECT_THAT(std::vector<std::int32_t>(
                  {I32At(file, 40), I32At(file, 44), I32At(file, 48), I32At(file, 52)}),
              ElementsAre(111, 3, 10, 0));
  EXPECT_THAT(std::vector<std::uint8_t>(file.begin() + 56, file.begin() + 59),
              ElementsAre(0x10, 0x50, 0x00));
  EXPECT_THAT(std::vector<std::int32_t>(
                  {I32At(file, 59), I32At(file, 63), I32At(file, 67), I32At(file, 71)}),
              ElementsAre(854, 2, 7, 123456));
  EXPECT_THAT(std::vector<std::uint8_t>(file.begin() + 75, file.begin() + 77), ElementsAre(1, 2));
  // Stages not played: their seed, no frames, lives 10, score 0.
  EXPECT_THAT(std::vector<std::int32_t>(
                  {I32At(file, 77), I32At(file, 81), I32At(file, 85), I32At(file, 89)}),
              ElementsAre(519, 0, 10, 0));
  EXPECT_THAT(std::vector<std::int32_t>(
                  {I32At(file, 93), I32At(file, 97), I32At(file, 101), I32At(file, 105)}),
              ElementsAre(654, 0, 10, 0));
}

// The count written is the frame count clamped between 0 and the number of input bytes, and only
// that many bytes follow.
TEST(ReplayRecord, FrameCountIsKeptWithinTheRecordedBytes) {
  REPLAY_DATA record = RecordWithSeeds();
  record.stages[0].input = {1, 2};
  record.stages[0].frameCount = 5;  // more than were recorded
  record.stages[1].input = {3};
  record.stages[1].frameCount = -4;
  record.stages[2].input = {4, 5, 6};
  record.stages[2].frameCount = 1;  // the game over stored fewer than the bytes held

  const std::vector<std::uint8_t> file = replay_record::Encode(SCORE_ENTRY{}, record);
  ASSERT_EQ(file.size(), 104u + 2 + 0 + 1);
  EXPECT_EQ(I32At(file, 44), 2);
  // Stage 1's block starts at 40 + 16 + 2 = 58, so its count sits at 62, and -4 is stored as 0.
  EXPECT_EQ(I32At(file, 62), 0);
  // Stage 2's block starts at 58 + 16 + 0 = 74, so its count is at 78 and its one byte at 90.
  EXPECT_EQ(I32At(file, 78), 1);
  EXPECT_EQ(file[90], 4);
}

TEST(ReplayRecord, DecodeReplacesHeaderAndStagesAndKeepsThePlayState) {
  REPLAY_DATA source = RecordWithSeeds();
  source.stages[2].input = {9, 8, 7, 6};
  source.stages[2].frameCount = 4;
  source.stages[2].lives = 3;
  source.stages[2].score = 4242;
  SCORE_ENTRY header;
  std::strcpy(header.name, "ORVANE");
  const std::vector<std::uint8_t> file = replay_record::Encode(header, source);

  REPLAY_DATA record;
  // Input left from an earlier file must be replaced and not added to, which is why the unplayed
  // stages come out empty.
  for (REPLAY_STAGE& stage : record.stages) stage.input = {0xAA, 0xBB};  // from an earlier file
  record.currentStage = 2;
  record.frameIndex = 17;
  ASSERT_TRUE(replay_record::Decode(file, record));

  EXPECT_EQ(record.header, header);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(record.stages[i].seed, source.stages[i].seed);
    EXPECT_EQ(record.stages[i].frameCount, source.stages[i].frameCount);
    EXPECT_EQ(record.stages[i].input,
              i == 2 ? std::vector<std::uint8_t>({9, 8, 7, 6}) : std::vector<std::uint8_t>{});
  }
  EXPECT_EQ(record.stages[2].lives, 3);
  EXPECT_EQ(record.stages[2].score, 4242);
  // The play position, both the stage and the frame, is not part of the file and survives the
  // decode.
  EXPECT_EQ(record.currentStage, 2);
  EXPECT_EQ(record.frameIndex, 17);
  // Re-encoding what was decoded gives the same bytes back.
  EXPECT_EQ(replay_record::Encode(record.header, record), file);
}

// A file, changed so that it must not load.
struct BadReplayCase {
  const char* what;
  // The function changes the bytes of a good file in place.
  void (*damage)(std::vector<std::uint8_t>&);
};

class ReplayDecodeRefuses : public ::testing::TestWithParam<BadReplayCase> {};

TEST_P(ReplayDecodeRefuses, LeavesTheRecordUntouched) {
  REPLAY_DATA source = RecordWithSeeds();
  source.stages[0].input.assign(20, 0x11);
  source.stages[0].frameCount = 20;
  source.stages[1].input.assign(5, 0x22);
  source.stages[1].frameCount = 5;
  // The file is 104 + 20 + 5 = 129 bytes long before it is damaged.
  std::vector<std::uint8_t> file = replay_record::Encode(SCORE_ENTRY{}, source);
  GetParam().damage(file);

  // Reseeding makes the destination's seeds come from a different draw than the source's, so a
  // decode that copied seeds before failing would show up.
  kit::rng::SeedGame(99);
  REPLAY_DATA record;
  record.stages[3].input = {1, 2, 3};
  record.stages[3].frameCount = 3;
  record.header.score = 5;
  // A copy taken before the call is what each field is compared with after the refusal.
  const REPLAY_DATA before = record;

  EXPECT_FALSE(replay_record::Decode(file, record));
  EXPECT_EQ(record.header, before.header);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(record.stages[i].seed, before.stages[i].seed);
    EXPECT_EQ(record.stages[i].frameCount, before.stages[i].frameCount);
    EXPECT_EQ(record.stages[i].lives, before.stages[i].lives);
    EXPECT_EQ(record.stages[i].input, before.stages[i].input);
  }
}

// Stage 0's frame count is at 44, stage 1's block starts at 40 + 16 + 20 = 76.
INSTANTIATE_TEST_SUITE_P(
    HostileFiles, ReplayDecodeRefuses,
    ::testing::Values(
        BadReplayCase{"Empty", [](auto& f) { f.clear(); }},
        BadReplayCase{"HeaderOnly", [](auto& f) { f.resize(40); }},
        BadReplayCase{"ShorterThanTheFixedPart", [](auto& f) { f.resize(103); }},
        BadReplayCase{"TruncatedInputBytes", [](auto& f) { f.resize(f.size() - 1); }},
        BadReplayCase{"CutInsideABlockHeader", [](auto& f) { f.resize(76 + 8); }},
        BadReplayCase{"OneByteTooMany", [](auto& f) { f.push_back(0); }},
        BadReplayCase{"NegativeFrameCount", [](auto& f) { PutI32(f, 44, 0xFFFFFFFFu); }},
        BadReplayCase{"MostNegativeFrameCount", [](auto& f) { PutI32(f, 44, 0x80000000u); }},
        BadReplayCase{"HugeFrameCount", [](auto& f) { PutI32(f, 44, 0x7FFFFFFFu); }},
        BadReplayCase{"CountPastTheEnd", [](auto& f) { PutI32(f, 44, 21); }},
        BadReplayCase{"NegativeLaterCount", [](auto& f) { PutI32(f, 76 + 4, 0xFFFFFFF0u); }},
        BadReplayCase{"FarLargerThanAnyGame",
                      [](auto& f) {
                        // This many zero bytes puts the file exactly one byte over the largest
                        // size allowed.
                        const std::size_t extra = replay_record::kMaxFileSize + 1 - f.size();
                        // Raising stage 0's count by the same amount keeps every block consistent,
                        // so size alone is the reason the file is refused.
                        PutI32(f, 44, static_cast<std::uint32_t>(20 + extra));
                        // The zeros go right after stage 0's 20 input bytes (56 to 75), before
                        // stage 1's block, so the layout stays well formed.
                        f.insert(f.begin() + 76, extra, 0);
                      }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ReplayRecord, HeaderIsValidatedLikeAScoreEntry) {
  std::vector<std::uint8_t> file = replay_record::Encode(SCORE_ENTRY{}, RecordWithSeeds());
  // With bytes 8 to 39 all filled, neither text field has a terminator, yet the decode gives a
  // name of 10 characters and a date of 20.
  std::fill(file.begin() + 8, file.begin() + 40, 'Z');  // name and date without terminators
  // A stage of 42 in the header comes back as 3.
  PutI32(file, 4, 42);
  REPLAY_DATA record = RecordWithSeeds();
  ASSERT_TRUE(replay_record::Decode(file, record));
  EXPECT_EQ(std::string(record.header.name), std::string(10, 'Z'));
  EXPECT_EQ(std::string(record.header.date), std::string(20, 'Z'));
  EXPECT_EQ(record.header.stage, 3);
}

}  // namespace
