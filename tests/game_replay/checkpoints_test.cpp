// Digest comparison and the checkpoint file: what a mismatch names, and which files are refused.
#include <gtest/gtest.h>

#include "tests/game_replay/checkpoints.h"

namespace replay_check {
namespace {

// Field i of the digest is seed*31+i, so fields differ within one digest and between seeds; seed 1
// gives 31, 32, 33 and so on.
FrameDigest Digest(int frame, std::uint64_t seed) {
  FrameDigest d;
  d.frame = frame;
  for (int i = 0; i < kDigestFields; ++i) d.values[static_cast<std::size_t>(i)] = seed * 31 + i;
  return d;
}

TEST(Checkpoints, AMismatchNamesTheFirstFrameAndItsFirstDifferingField) {
  std::vector<FrameDigest> a = {Digest(1, 1), Digest(2, 2), Digest(3, 3)};
  std::vector<FrameDigest> b = a;
  EXPECT_FALSE(FirstDifference(a, b).has_value());

  // Frame 3's score and frame 2's lasers and bullets all differ, but only frame 2's bullets are
  // named: the earliest frame wins, and within it the field that comes first.
  b[2].values[kScore] = 7;
  b[1].values[kLasers] = 7;
  b[1].values[kBullets] = 7;
  EXPECT_EQ(FirstDifference(a, b), "frame 2: bullets differs (expected 46, got 7)");

  b = a;
  b.pop_back();
  // The first argument is the expected run: a shorter second run is reported as missing, a longer
  // one as not expected.
  EXPECT_EQ(FirstDifference(a, b), "frame 3: missing (the run ended early)");
  EXPECT_EQ(FirstDifference(b, a), "frame 3: not expected (the run went on)");
}

TEST(Checkpoints, EveryIntervalAndTheLastFrameAreKeptAndReadBackExactly) {
  std::vector<FrameDigest> frames;
  // 650 frames at interval 300 keep 300, 600 and the last, 650; large seeds test the round trip on
  // wide hex values.
  for (int f = 1; f <= 650; ++f) frames.push_back(Digest(f, 0xFFFFFFFFFFFFull * f));
  const std::vector<FrameDigest> kept = SelectCheckpoints(frames, 300);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].frame, 300);
  EXPECT_EQ(kept[1].frame, 600);
  EXPECT_EQ(kept[2].frame, 650);

  std::string error;
  const auto read = ParseCheckpoints(FormatCheckpoints(kept, "two lines\nof comment"), &error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_FALSE(FirstDifference(kept, *read).has_value());
}

TEST(Checkpoints, AMalformedFileIsRefusedWithItsLine) {
  const std::string whole = FormatCheckpoints({Digest(300, 5)}, "");
  // Strips the trailing newline so that fields can be added to one valid line.
  const std::string line = whole.substr(0, whole.size() - 1);
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"# c\nabc rng.game=1\n", "line 2: no frame number"},
      {line + " speed=4\n", "line 1: unknown field 'speed'"},
      {line + " score\n", "line 1: 'score' is not name=value"},
      {line + " score=12g\n", "line 1: '12g' is not a hex number"},
      {"300 rng.game=1\n", "line 1: no value for rng.std"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCheckpoints(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace replay_check
