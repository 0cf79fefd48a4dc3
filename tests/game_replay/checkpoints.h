#pragma once
// Checkpoint files: the digest of every N-th frame of a recorded game, kept beside the replay
// in the tests, so that a change that alters the game's course fails even when record and
// playback still agree with each other.
//
// The file is text, one checkpoint a line after '#' comments:
//   <frame> rng.game=<hex> rng.std=<hex> score=<hex> ...
// Rewritten from a fresh run when VXO_UPDATE_GOLDEN=1 is in the environment (as the golden
// pictures are).
#include <optional>
#include <string>
#include <vector>

#include "autoplay/play_digest.h"

namespace replay_check {

inline constexpr int kCheckpointInterval = 300;

// Every interval-th frame's digest (frames interval, 2 × interval, ...) and the last one.
std::vector<FrameDigest> SelectCheckpoints(const std::vector<FrameDigest>& frames,
                                           int interval = kCheckpointInterval);

std::string FormatCheckpoints(const std::vector<FrameDigest>& checkpoints,
                              const std::string& comment);
// Nothing, with a reason in error, when a line is malformed or names an unknown field.
std::optional<std::vector<FrameDigest>> ParseCheckpoints(const std::string& text,
                                                         std::string* error);

bool WriteCheckpointFile(const std::string& path, const std::vector<FrameDigest>& checkpoints,
                         const std::string& comment);
std::optional<std::vector<FrameDigest>> ReadCheckpointFile(const std::string& path,
                                                           std::string* error);

// True when $VXO_UPDATE_GOLDEN is 1: recorded games and their checkpoints are written anew.
bool UpdatingRecordings();

}  // namespace replay_check
