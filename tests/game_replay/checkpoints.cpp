/*
 * Turns a run's per-frame digests into checkpoint text and back. SelectCheckpoints keeps every
 * interval-th frame plus the last one. FormatCheckpoints writes the comment as lines starting with
 * '#', then one line per checkpoint: the frame number followed by name=hex for every digest field.
 * ParseCheckpoints reads that text back and reports the first bad line, the file functions wrap
 * these two around a whole file, and UpdatingRecordings tells whether VXO_UPDATE_GOLDEN is exactly
 * "1".
 */
#include "tests/game_replay/checkpoints.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace replay_check {

// Frames 1 to 250 at interval 100 give 100, 200 and 250. An interval of 0 or below keeps only the
// last frame, and no frames give no checkpoints.
std::vector<FrameDigest> SelectCheckpoints(const std::vector<FrameDigest>& frames, int interval) {
  std::vector<FrameDigest> checkpoints;
  for (const FrameDigest& d : frames) {
    if (interval > 0 && d.frame % interval == 0) checkpoints.push_back(d);
  }
  if (!frames.empty() && (checkpoints.empty() || checkpoints.back().frame != frames.back().frame)) {
    checkpoints.push_back(frames.back());
  }
  return checkpoints;
}

std::string FormatCheckpoints(const std::vector<FrameDigest>& checkpoints,
                              const std::string& comment) {
  std::ostringstream out;
  std::istringstream lines(comment);
  for (std::string line; std::getline(lines, line);) out << "# " << line << '\n';
  for (const FrameDigest& d : checkpoints) {
    out << d.frame;
    for (int i = 0; i < kDigestFields; ++i) {
      // Switching back to std::dec after each value keeps the next line's frame number in decimal.
      out << ' ' << FieldName(i) << '=' << std::hex << d.values[static_cast<std::size_t>(i)]
          << std::dec;
    }
    out << '\n';
  }
  return out.str();
}

std::optional<std::vector<FrameDigest>> ParseCheckpoints(const std::string& text,
                                                         std::string* error) {
  std::vector<FrameDigest> checkpoints;
  std::istringstream lines(text);
  int lineNumber = 0;
  // Lines are counted from 1, with blank and comment lines included, and error may be null.
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    FrameDigest d;
    if (!(words >> d.frame)) return fail("no frame number");
    // A repeated field overwrites the earlier value, and a missing field fails the line.
    std::array<bool, kDigestFields> seen{};
    for (std::string word; words >> word;) {
      const std::size_t eq = word.find('=');
      if (eq == std::string::npos) return fail("'" + word + "' is not name=value");
      const int field = FieldIndex(std::string_view(word).substr(0, eq));
      if (field < 0) return fail("unknown field '" + word.substr(0, eq) + "'");
      char* end = nullptr;
      const std::string value = word.substr(eq + 1);
      d.values[static_cast<std::size_t>(field)] = std::strtoull(value.c_str(), &end, 16);
      // An empty value would leave end on the terminator, so it is rejected separately. Anything
      // left after the hex digits also fails.
      if (value.empty() || *end != '\0') return fail("'" + value + "' is not a hex number");
      seen[static_cast<std::size_t>(field)] = true;
    }
    for (int i = 0; i < kDigestFields; ++i) {
      if (!seen[static_cast<std::size_t>(i)]) {
        return fail("no value for " + std::string(FieldName(i)));
      }
    }
    checkpoints.push_back(d);
  }
  return checkpoints;
}

bool WriteCheckpointFile(const std::string& path, const std::vector<FrameDigest>& checkpoints,
                         const std::string& comment) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << FormatCheckpoints(checkpoints, comment);
  // Returns false when the file could not be opened or the write failed.
  return static_cast<bool>(out.flush());
}

std::optional<std::vector<FrameDigest>> ReadCheckpointFile(const std::string& path,
                                                           std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCheckpoints(text.str(), error);
}

bool UpdatingRecordings() {
  const char* update = std::getenv("VXO_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace replay_check
