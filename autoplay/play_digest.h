#pragma once
// A digest of the course of a game after one of its frames: both generators' states, the score,
// the lives, the stage and its timer, the player, and one hash per pool over each active object's
// key fields (index, counters, position, motion, layer, hit points). Two runs of one game agree
// frame for frame exactly when their digests do, so a record and its playback, or a replay and
// its checkpoints, are compared through these.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CL_GAME;

namespace replay_check {

enum DigestField : int {
  kRngGame,
  kRngStd,
  kScore,
  kLives,
  kStage,
  kTimer,
  kPlayer,
  kShots,
  kBullets,
  kBits,
  kEnemies,
  kLasers,
  kItems,
  kEffects,
  kBoss,
  kResult,
  kDigestFields
};

// The names used in messages and checkpoint files, in field order.
std::string_view FieldName(int field);
// The field of a name; -1 when none has it.
int FieldIndex(std::string_view name);

struct FrameDigest {
  int frame = 0;  // the game's update count since it started, from 1
  std::array<std::uint64_t, kDigestFields> values{};
};

// The digest of the running game as it stands.
FrameDigest TakeDigest(const CL_GAME& game, int frame);

// "frame F: FIELD differs (expected X, got Y)" for the first frame, and its first field, where
// two digest lists differ; a list that ends early differs at its first missing frame. Nothing
// when they agree.
std::optional<std::string> FirstDifference(const std::vector<FrameDigest>& expected,
                                           const std::vector<FrameDigest>& actual);
// The same for two digests of one frame.
std::optional<std::string> FirstDifference(const FrameDigest& expected, const FrameDigest& actual);

}  // namespace replay_check
