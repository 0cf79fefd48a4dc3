// The generators and the clock that replays depend on, against their fixed sequences.
#include <gtest/gtest.h>

#include <vector>

#include "kit/base/clock.h"
#include "kit/base/random.h"

namespace {

// One named case for the generator tests: the seed and the values expected from it in order. The
// name labels any failure through SCOPED_TRACE.
struct Sequence {
  const char* name;
  std::uint32_t seed;
  std::vector<int> expected;
};

TEST(Mt19937, DrawsMatchTheReferenceSequence) {
  const Sequence cases[] = {
      {"seed 0", 0, {111, 854, 519, 654, 666, 250, 283, 813}},
      {"seed 1", 1, {828, 935, 51, 136}},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    kit::rng::Mt19937 generator(c.seed);
    // Draw(1000) is checked against fixed values. The first two seed-0 values, 111 and 854, come
    // back in the global game generator test below.
    for (int expected : c.expected) EXPECT_EQ(generator.Draw(1000), expected);
  }
}

TEST(Mt19937, ReseedingRepeatsTheSequenceAndTheStateHash) {
  kit::rng::Mt19937 a(12345), b(99);
  b.Seed(12345);
  EXPECT_EQ(a.StateHash(), b.StateHash());
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(a.Next(), b.Next()) << "draw " << i;  // past a refill
  EXPECT_EQ(a.StateHash(), b.StateHash());
  a.Next();
  // One extra draw changes the hash, so the hash follows the generator's position and not just its
  // seed.
  EXPECT_NE(a.StateHash(), b.StateHash());
}

TEST(Mt19937, DrawStaysWithinZeroToMax) {
  kit::rng::Mt19937 generator(7);
  // The ranges run from zero, where only 0 can come back, up to INT_MAX, where max + 1 no longer
  // fits an int.
  for (int max : {0, 1, 2001, 0x7FFFFFFF}) {
    for (int i = 0; i < 500; ++i) {
      const int value = generator.Draw(max);
      ASSERT_GE(value, 0);
      ASSERT_LE(value, max);
    }
  }
}

TEST(StdRand, MatchesTheStandardLibrarySequence) {
  const Sequence cases[] = {
      {"seed 0", 0, {38, 7719, 21238, 2437, 8855, 11797}},
      {"seed 1", 1, {41, 18467, 6334, 26500}},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    kit::rng::StdRand generator;
    // Seed is called on a default-built generator, so Seed alone must fully reset its sequence.
    generator.Seed(c.seed);
    for (int expected : c.expected) EXPECT_EQ(generator.Next(), expected);
  }
}

TEST(GameGenerators, SeedingTheGlobalsRestartsThem) {
  // The generators are process-wide, so each check seeds first instead of relying on test order.
  kit::rng::SeedGame(0);
  EXPECT_EQ(kit::rng::DrawGame(1000), 111);
  EXPECT_EQ(kit::rng::DrawGame(1000), 854);
  kit::rng::SeedGame(0);
  EXPECT_EQ(kit::rng::DrawGame(1000), 111);
  kit::rng::SeedStd(1);
  EXPECT_EQ(kit::rng::NextStd(), 41);
  kit::rng::SeedStd(1);
  EXPECT_EQ(kit::rng::NextStd(), 41);
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { kit::clock::Install(&clock_); }
  void TearDown() override { kit::clock::Install(nullptr); }
  // The constructor value never shows in the readings: NowMs starts at 1000000 and NowUs starts at
  // 0.
  kit::clock::VirtualClock clock_{123456789};
};

TEST_F(ClockTest, StartsAtOneMillionAndSleepsAdvanceTime) {
  EXPECT_EQ(kit::clock::NowMs(), 1000000);
  EXPECT_EQ(kit::clock::NowUs(), 0);
  kit::clock::SleepMs(16);
  EXPECT_EQ(kit::clock::NowMs(), 1000016);
  EXPECT_EQ(kit::clock::NowUs(), 16000);
  EXPECT_EQ(clock_.TotalSleptUs(), 16000);
  clock_.Advance(500);  // half a millisecond does not show on the millisecond clock
  EXPECT_EQ(kit::clock::NowMs(), 1000016);
  EXPECT_EQ(kit::clock::NowUs(), 16500);
}

TEST_F(ClockTest, MillisecondsWrapAt31BitsAndElapsedCrossesTheWrap) {
  ASSERT_EQ(kit::clock::NowMs(), 1000000);  // the first reading fixes the origin
  // The distance to 2^31 is 2147483648 - 1000000 ms. Advance takes microseconds, so 5 ms short
  // reads 2147483643, and 10 ms more gives 2147483653 - 2^31 = 5.
  const std::int64_t toWrapMs = (std::int64_t{1} << 31) - 1000000;
  clock_.Advance((toWrapMs - 5) * 1000);
  const int before = kit::clock::NowMs();
  EXPECT_EQ(before, 0x7FFFFFFF - 4);
  clock_.Advance(10 * 1000);
  const int after = kit::clock::NowMs();
  EXPECT_EQ(after, 5);
  EXPECT_EQ(kit::clock::ElapsedMs(after, before), 10);
  EXPECT_GT(kit::clock::NowUs(), 0);  // the microsecond clock never wraps
}

TEST_F(ClockTest, InstallingResetsTheOrigin) {
  ASSERT_EQ(kit::clock::NowMs(), 1000000);
  clock_.Advance(5000000);
  ASSERT_EQ(kit::clock::NowMs(), 1005000);
  // Installing the same clock again after 5 seconds brings NowMs back to 1000000.
  kit::clock::Install(&clock_);
  EXPECT_EQ(kit::clock::NowMs(), 1000000);
}

TEST_F(ClockTest, LocalDateComesFromTheSource) {
  clock_.SetDate({2030, 2, 3, 4, 5, 6});
  const kit::clock::DateTime now = kit::clock::LocalNow();
  EXPECT_EQ(now.year, 2030);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.second, 6);
}

TEST(RealClock, NeverRunsBackwards) {
  // This test uses the real clock, so only a lower bound is checked, because a sleep may overrun.
  kit::clock::Install(nullptr);
  const std::int64_t a = kit::clock::NowUs();
  kit::clock::SleepMs(1);
  EXPECT_GE(kit::clock::NowUs() - a, 1000);
}

}  // namespace
