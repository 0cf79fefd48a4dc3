/*
 * Turns a replay record into its file bytes and back. Encode sizes the buffer from each stage's
 * stored frames, then writes the header entry and the four stage blocks in order. Decode first
 * walks all four block headers into a local array, checking each count against the bytes left. It
 * writes into the record only after the whole file checks out.
 */
#include "shell/codec/replay_record.h"

#include <algorithm>

#include "kit/base/random.h"
#include "shell/codec/little_endian.h"

REPLAY_STAGE::REPLAY_STAGE() : REPLAY_STAGE(kit::rng::DrawGame(replay_record::kMaxSeed)) {}

REPLAY_STAGE::REPLAY_STAGE(std::int32_t seed) : seed(seed) {
  input.reserve(replay_record::kReservedFrames);
}

namespace replay_record {
namespace {

// Field offsets of a stage block's header.
constexpr std::size_t kSeed = 0;
constexpr std::size_t kFrameCount = 4;
constexpr std::size_t kLives = 8;
constexpr std::size_t kScore = 12;

struct StageBlock {
  std::int32_t seed, frameCount, lives, score;
  // Where the stage's input bytes start, kept so the copy pass needs no second walk over the
  // headers.
  std::size_t inputOffset;
};

}  // namespace

std::size_t StoredFrames(const REPLAY_STAGE& stage) {
  // A negative frame count stores nothing, and a count past the recorded bytes is cut to them:
  // frameCount 120 with 100 input bytes stores 100.
  return std::min(static_cast<std::size_t>(std::max(stage.frameCount, 0)), stage.input.size());
}

std::vector<std::uint8_t> Encode(const SCORE_ENTRY& header, const REPLAY_DATA& record) {
  std::size_t size = kFixedSize;
  for (const REPLAY_STAGE& stage : record.stages) size += StoredFrames(stage);

  std::vector<std::uint8_t> out(size);
  const score_record::EntryBytes head = score_record::EncodeEntry(header);
  auto at = std::copy(head.begin(), head.end(), out.begin());
  for (const REPLAY_STAGE& stage : record.stages) {
    const std::size_t frames = StoredFrames(stage);
    std::uint8_t* block = &*at;
    le::StoreI32(block + kSeed, stage.seed);
    // The stored count, not stage.frameCount, so the file's count always matches the bytes copied
    // after it and Decode accepts the result.
    le::StoreI32(block + kFrameCount, static_cast<std::int32_t>(frames));
    le::StoreI32(block + kLives, stage.lives);
    le::StoreI32(block + kScore, stage.score);
    at = std::copy_n(stage.input.begin(), frames, at + kStageHeaderSize);
  }
  return out;
}

bool Decode(std::span<const std::uint8_t> bytes, REPLAY_DATA& record) {
  if (bytes.size() < kFixedSize || bytes.size() > kMaxFileSize) return false;

  std::array<StageBlock, kStages> blocks{};
  std::size_t at = score_record::kEntrySize;
  for (StageBlock& block : blocks) {
    if (bytes.size() - at < kStageHeaderSize) return false;
    const std::uint8_t* p = bytes.data() + at;
    block = {le::LoadI32(p + kSeed), le::LoadI32(p + kFrameCount), le::LoadI32(p + kLives),
             le::LoadI32(p + kScore), at + kStageHeaderSize};
    at = block.inputOffset;
    // Checked before adding, so at never passes the file's end and the subtraction on the next
    // pass cannot wrap.
    if (block.frameCount < 0 || static_cast<std::size_t>(block.frameCount) > bytes.size() - at) {
      return false;
    }
    at += static_cast<std::size_t>(block.frameCount);
  }
  if (at != bytes.size()) return false;

  record.header = score_record::DecodeEntry(bytes.first<score_record::kEntrySize>());
  for (int i = 0; i < kStages; ++i) {
    const StageBlock& block = blocks[i];
    REPLAY_STAGE& stage = record.stages[i];
    stage.seed = block.seed;
    stage.frameCount = block.frameCount;
    stage.lives = block.lives;
    stage.score = block.score;
    const auto input = bytes.subspan(block.inputOffset, static_cast<std::size_t>(block.frameCount));
    stage.input.assign(input.begin(), input.end());
  }
  return true;
}

}  // namespace replay_record
