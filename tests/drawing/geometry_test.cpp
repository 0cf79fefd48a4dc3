/*
 * Table-driven checks of the plain geometry helpers used by sprite objects. They cover wrapping an
 * angle, drawing a random offset from the game's random generator, testing a point against a
 * rectangle, and testing two segments for crossing. Each case states its inputs and the expected
 * result, and on failure prints the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/base/random.h"
#include "shell/sprites/sprite_object.h"

namespace {

TEST(WrapAngle, BringsAnglesIntoMinusPiToPi) {
  EXPECT_DOUBLE_EQ(WrapAngle(7.0), 7.0 - 2 * M_PI);
  // −π and π both come back unchanged, so the range is closed at both ends. 13π/2 loses three
  // turns to become π/2.
  EXPECT_EQ(WrapAngle(-M_PI), -M_PI);
  EXPECT_EQ(WrapAngle(M_PI), M_PI);
  EXPECT_DOUBLE_EQ(WrapAngle(-7.0), -7.0 + 2 * M_PI);
  EXPECT_NEAR(WrapAngle(13 * M_PI / 2), M_PI / 2, 1e-14);
  EXPECT_EQ(WrapAngle(0.5), 0.5);
}

// A second generator with the same seed must match every call as Draw(21) − 10, so each
// RandomOffset uses exactly one draw. The extremes seen are −10 and 11.
TEST(RandomOffset, SpansMinusNToNPlusOneWithOneDrawOfTheGameGenerator) {
  kit::rng::SeedGame(1234);
  kit::rng::Mt19937 mirror(1234);
  int low = 0, high = 0;
  for (int i = 0; i < 20000; ++i) {
    const int r = RandomOffset(10);
    ASSERT_EQ(r, mirror.Draw(21) - 10);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_EQ(low, -10);
  EXPECT_EQ(high, 11);
}

// Edges count as inside, so (0,10) is in. A negative width or height spans back from the corner:
// the last case covers y 5 … 10, leaving y = 4 outside.
TEST(PointInRect, ClosedIntervalsInEitherOrder) {
  struct Case {
    double px, py, rx, ry, w, h;
    int expected;
  } cases[] = {
      {5, 5, 0, 0, 10, 10, 1},  {0, 10, 0, 0, 10, 10, 1},    {10.001, 5, 0, 0, 10, 10, 0},
      {5, -1, 0, 0, 10, 10, 0}, {-5, -5, 0, 0, -10, -10, 1}, {5, 5, 10, 10, -10, -10, 1},
      {5, 4, 0, 10, 10, -5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRect(c.px, c.py, c.rx, c.ry, c.w, c.h), c.expected)
        << c.px << "," << c.py << " in " << c.rx << "," << c.ry << " " << c.w << "x" << c.h;
  }
}

// Touching counts, and so do collinear segments lying apart. The fifth case's lines meet only
// beyond the segments' ends.
TEST(SegmentsCross, CrossingTouchingAndCollinearSegmentsCross) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int expected;
  } cases[] = {
      {0, 0, 10, 10, 0, 10, 10, 0, 1},  // an X
      {0, 0, 10, 0, 5, 0, 5, 10, 1},    // a T: touching counts
      {0, 0, 10, 0, 20, 0, 30, 0, 1},   // collinear and apart: counts too
      {0, 0, 10, 0, 0, 1, 10, 1, 0},    // parallel
      {0, 0, 10, 10, 20, 0, 11, 9, 0},  // the lines cross, the segments do not
      {0, 0, 10, 0, 5, 1, 5, 10, 0},    // stops short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsCross(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.expected)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " / " << c.x3 << "," << c.y3 << "-"
        << c.x4 << "," << c.y4;
  }
}

}  // namespace
