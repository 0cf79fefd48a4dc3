#pragma once
// The replay record of one game and its file ("replay/%d.dat", "replay/demo.dat").
//
// A replay holds, for each of the four stages, the seed the game's generator starts the stage
// with, the lives and score at its start and one byte of held buttons per frame (bit i = virtual
// button i, VB_UP..VB_AUTOSHOT). The file, little-endian, parts without gaps:
//
//   offset      width    content
//    0          40       header: a SCORE_ENTRY (the recorded game's name, score, stage, date)
//   40          16       stage 0: seed, frame count L0, lives at start, score at start (int32)
//   56          L0       stage 0: input bytes
//   56 + L0     16 + L1  stage 1, then stages 2 and 3 likewise
//
// Every file holds all four blocks; a stage not played has frame count 0. Size = 104 + sum of L.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shell/codec/score_record.h"

namespace replay_record {

constexpr int kStages = 4;
constexpr int kRecordedButtons = 8;  // VB_UP..VB_AUTOSHOT; STOP is never recorded
constexpr std::size_t kStageHeaderSize = 16;
constexpr std::size_t kFixedSize = score_record::kEntrySize + kStages * kStageHeaderSize;  // 104
// 100 seconds at 60 frames per second: ordinary stages never grow their input bytes.
constexpr std::size_t kReservedFrames = 6000;
// A stage's seed is drawn from the game's generator as 0..kMaxSeed.
constexpr int kMaxSeed = 1000;
constexpr std::int32_t kStartLives = 10;
// Larger files are refused unread: two hours of frames in each stage is far beyond any game.
constexpr std::size_t kMaxFileSize = kFixedSize + kStages * std::size_t{2 * 60 * 60 * 60};

}  // namespace replay_record

struct REPLAY_STAGE {
  // A new stage record draws its seed from the game's generator.
  REPLAY_STAGE();
  explicit REPLAY_STAGE(std::int32_t seed);

  std::int32_t seed;
  std::int32_t frameCount = 0;
  std::int32_t lives = replay_record::kStartLives;  // at stage start
  std::int32_t score = 0;                           // at stage start
  std::vector<std::uint8_t> input;                  // one byte of held buttons per frame
};

struct REPLAY_DATA {
  SCORE_ENTRY header;
  // Built in index order, so a new record draws the seeds of stages 0, 1, 2, 3 in turn.
  std::array<REPLAY_STAGE, replay_record::kStages> stages;
  int frameIndex = 0;         // position within the current stage
  std::uint8_t playback = 0;  // 1 playing back, 0 recording
  int currentStage = 0;
  // While recording: the counters of buttons 0-7 as a playback of this record will rebuild them.
  std::array<int, replay_record::kRecordedButtons> rebuiltCounters{};
};

namespace replay_record {

// The number of input bytes a stage's block holds: its frame count, kept within the bytes that
// were recorded.
std::size_t StoredFrames(const REPLAY_STAGE& stage);

// The file of a replay with the given header (the game's result, not the record's own header).
std::vector<std::uint8_t> Encode(const SCORE_ENTRY& header, const REPLAY_DATA& record);

// Validates the whole file first: every frame count within 0 and the bytes left, nothing after
// the last block. On success replaces the header and the four stages' seed, frame count, lives,
// score and input bytes, and returns true; otherwise returns false with the record untouched.
bool Decode(std::span<const std::uint8_t> bytes, REPLAY_DATA& record);

}  // namespace replay_record
