// Tweens, links and the two tween planners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "shell/sprites/sprite_object.h"
#include "tests/drawing/mover.h"

namespace {
using drawing_test::Mover;
using drawing_test::StepBaseX;
using ::testing::DoubleNear;
using ::testing::ElementsAreArray;
using ::testing::Pointwise;

TEST(Tweens, ATweenOfNFramesWritesOnTheNPlusFirstStep) {
  for (int frames : {0, 1, 5, 30}) {
    TWEEN_SLOT slots[kTweenSlotCount] = {};
    double target = 0;
    AddTween(slots, &target, 7.5, kTweenDouble, frames);
    for (int step = 1; step <= frames; ++step) {
      StepTweens(slots);
      ASSERT_EQ(target, 0) << frames << " frames, step " << step;
    }
    StepTweens(slots);
    EXPECT_EQ(target, 7.5) << frames << " frames";
    EXPECT_EQ(slots[0].active, 0);
    EXPECT_EQ(slots[0].framesLeft, -1);
  }
}

TEST(Tweens, WritesByTypeAndIgnoresAnUnknownType) {
  TWEEN_SLOT slots[kTweenSlotCount] = {};
  std::uint8_t flag = 0, cleared = 1;
  int count = 0, untouched = 42;
  double value = 0;
  AddTween(slots, &flag, 0.25, kTweenByte, 0);
  AddTween(slots, &cleared, 0.0, kTweenByte, 0);
  AddTween(slots, &count, -3.9, kTweenInt, 0);
  AddTween(slots, &value, -3.9, kTweenDouble, 0);
  AddTween(slots, &untouched, 1.0, 7, 0);
  StepTweens(slots);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(count, -3);
  EXPECT_EQ(value, -3.9);
  EXPECT_EQ(untouched, 42);
  for (const TWEEN_SLOT& slot : slots) EXPECT_EQ(slot.active, 0);
}

TEST(Tweens, ANegativeDelayIsIgnoredAndANinthRequestIsDropped) {
  TWEEN_SLOT slots[kTweenSlotCount] = {};
  double targets[kTweenSlotCount + 1] = {};
  AddTween(slots, &targets[0], 1, kTweenDouble, -1);
  EXPECT_EQ(slots[0].active, 0);
  for (int i = 0; i <= kTweenSlotCount; ++i) AddTween(slots, &targets[i], 1, kTweenDouble, 0);
  StepTweens(slots);
  for (int i = 0; i < kTweenSlotCount; ++i) EXPECT_EQ(targets[i], 1) << i;
  EXPECT_EQ(targets[kTweenSlotCount], 0);
}

TEST(Links, CopySourcePlusValueEveryStepIntoTheFirstFreeSlots) {
  LINK_SLOT links[kLinkSlotCount] = {};
  double source = 10, target = 0, dropped = 0;
  double spare[kLinkSlotCount] = {};
  AddLink(links, &target, &source, 2.5);
  for (int i = 1; i < kLinkSlotCount; ++i) AddLink(links, &spare[i], &source, 0);
  AddLink(links, &dropped, &source, 1);  // every slot taken
  StepLinks(links);
  EXPECT_EQ(target, 12.5);
  source = -4;
  StepLinks(links);
  EXPECT_EQ(target, -1.5);
  EXPECT_EQ(dropped, 0);
}

// Base x after each step of a 100-pixel move to the right in 10 frames; the profiles are the
// game's own (the decelerating one ends short, the accelerating one long).
struct MoveCase {
  const char* name;
  int decelerate, accelerate;
  std::vector<double> path;
};

class TweenMoveToPaths : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TweenMoveToPaths, FollowTheProfileAndStopAfterNSteps) {
  const MoveCase& c = GetParam();
  Mover object;
  TweenMoveTo(object, 10, 100, 0, c.decelerate, c.accelerate);
  std::vector<double> path = StepBaseX(object, 12);
  std::vector<double> expected = c.path;
  expected.push_back(c.path.back());  // stopped: the 11th and 12th steps stay put
  expected.push_back(c.path.back());
  EXPECT_THAT(path, Pointwise(DoubleNear(1e-9), expected));
  EXPECT_EQ(object.speed, 0);
  EXPECT_EQ(object.accel, 0);
  EXPECT_THAT(object.baseY, DoubleNear(0, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, TweenMoveToPaths,
    ::testing::Values(MoveCase{"uniform", 0, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                      MoveCase{"decelerate", 1, 0, {18, 34, 48, 60, 70, 78, 84, 88, 90, 90}},
                      MoveCase{"accelerate", 0, 1, {2, 6, 12, 20, 30, 42, 56, 72, 90, 110}},
                      MoveCase{"in_out", 1, 1, {4, 12, 24, 40, 60, 76, 88, 96, 100, 100}},
                      MoveCase{
                          "in_out_other_pair", 2, 0, {4, 12, 24, 40, 60, 76, 88, 96, 100, 100}}),
    [](const auto& info) { return info.param.name; });

TEST(TweenMoveTo, UniformMoveSetsSpeedAndMovesFromTheBaseNotTheDrawnPosition) {
  Mover object;
  object.baseX = 50;
  object.baseY = 50;
  object.x = 1000;  // the drawn position plays no part
  TweenMoveTo(object, 10, 50, 150, 0, 0);
  EXPECT_DOUBLE_EQ(object.speed, 10);
  EXPECT_DOUBLE_EQ(object.direction, M_PI / 2);
  for (int i = 0; i < 10; ++i) object.Step();
  EXPECT_NEAR(object.baseY, 150, 1e-9);
  EXPECT_NEAR(object.baseX, 50, 1e-9);
}

TEST(TweenMoveTo, DeceleratingMoveStartsAtTwiceTheMeanSpeedAgainstItsAcceleration) {
  Mover object;
  TweenMoveTo(object, 10, 100, 0, 1, 0);
  EXPECT_DOUBLE_EQ(object.speed, 20);
  EXPECT_DOUBLE_EQ(object.accel, 2);
  EXPECT_DOUBLE_EQ(object.accelDirection, M_PI);
}

TEST(TweenMoveTo, WithEveryTweenSlotBusyTheObjectKeepsMoving) {
  Mover object;
  double sink[kTweenSlotCount] = {};
  for (double& s : sink) AddTween(object.tweens, &s, 1, kTweenDouble, 1000);
  TweenMoveTo(object, 10, 100, 0, 0, 0);
  std::vector<double> path = StepBaseX(object, 15);
  EXPECT_NEAR(path.back(), 150, 1e-9);
  EXPECT_DOUBLE_EQ(object.speed, 10);
}

TEST(TweenMoveTo, OddInOutCountRoundsItsHalfDown) {
  // n = 5: h = 2, m = 5, acceleration 20 until the turn after 2 frames.
  Mover object;
  TweenMoveTo(object, 5, 100, 0, 1, 1);
  EXPECT_DOUBLE_EQ(object.accel, 20);
  EXPECT_THAT(StepBaseX(object, 6),
              Pointwise(DoubleNear(1e-9), std::vector<double>{20, 60, 80, 80, 60, 60}));
}

// Mended: a frame count of 0 or less divided by zero; the object is now placed at once.
TEST(TweenMoveTo, NoFramesPlacesTheBaseAtOnce) {
  for (int frames : {0, -3}) {
    Mover object;
    object.baseX = 10;
    object.speed = 4;
    object.accel = 1;
    TweenMoveTo(object, frames, 100, 40, 1, 1);
    EXPECT_EQ(object.baseX, 100);
    EXPECT_EQ(object.baseY, 40);
    EXPECT_EQ(object.speed, 0);
    EXPECT_EQ(object.accel, 0);
    object.Step();
    EXPECT_EQ(object.x, 100) << frames;
    EXPECT_EQ(object.y, 40) << frames;
  }
}

// One frame: only the in-out profile, which would divide by zero, is replaced (by the uniform
// move); the decelerating move stands still and the accelerating one ends twice as far, as the
// profiles are written.
TEST(TweenMoveTo, OneFrameMovesAsWrittenExceptInOut) {
  struct Case {
    int decelerate, accelerate;
    double x, y;
  };
  const Case cases[] = {
      {0, 0, 30, 40}, {1, 1, 30, 40}, {1, 0, 0, 0}, {0, 1, 60, 80}, {2, 0, 30, 40}};
  for (const Case& c : cases) {
    Mover object;
    TweenMoveTo(object, 1, 30, 40, c.decelerate, c.accelerate);
    object.Step();
    object.Step();
    object.Step();
    EXPECT_NEAR(object.baseX, c.x, 1e-9) << c.decelerate << c.accelerate;
    EXPECT_NEAR(object.baseY, c.y, 1e-9) << c.decelerate << c.accelerate;
    EXPECT_FALSE(std::isnan(object.x));
    EXPECT_EQ(object.speed, 0);
  }
}

// Mended: n * n was an int product and overflowed past 46340 frames (h * n past 65535), turning
// the acceleration negative (undefined behaviour). 50000 frames: n² = 2.5e9, m = q = 625000000.
TEST(TweenPlanners, LongMovesKeepTheirAccelerationPastTheIntRangeOfNSquared) {
  constexpr int kFrames = 50000;
  Mover decelerating;
  TweenMoveTo(decelerating, kFrames, 100, 0, 1, 0);
  EXPECT_DOUBLE_EQ(decelerating.accel, 200 / 2.5e9);
  Mover inOut;
  TweenMoveTo(inOut, kFrames, 100, 0, 1, 1);
  EXPECT_DOUBLE_EQ(inOut.accel, 100 / 625000000.0);

  double speed = 0, acceleration = 0;
  TWEEN_SLOT slots[kTweenSlotCount] = {};
  TweenValue(kFrames, &speed, 100, 0, 1, &acceleration, slots);
  EXPECT_DOUBLE_EQ(acceleration, 200 / 2.5e9);
  ClearTweens(slots);
  TweenValue(kFrames, &speed, 100, 1, 0, &acceleration, slots);
  EXPECT_DOUBLE_EQ(acceleration, -200 / 2.5e9);
  ClearTweens(slots);
  TweenValue(kFrames, &speed, 100, 1, 1, &acceleration, slots);
  EXPECT_DOUBLE_EQ(acceleration, 100 / 625000000.0);
}

// A value integrated by its owner the way game objects do it: tweens, then acceleration into
// speed, then speed into the value.
struct ValueOwner {
  double value = 0, speed = 0, accel = 0;
  TWEEN_SLOT slots[kTweenSlotCount] = {};
  std::vector<double> Run(int steps) {
    std::vector<double> path;
    for (int i = 0; i < steps; ++i) {
      StepTweens(slots);
      speed += accel;
      value += speed;
      path.push_back(value);
    }
    return path;
  }
};

struct ValueCase {
  const char* name;
  int frames, decelerate, accelerate;
  std::vector<double> path;
};

class TweenValuePaths : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TweenValuePaths, Follow) {
  const ValueCase& c = GetParam();
  ValueOwner owner;
  TweenValue(c.frames, &owner.speed, 100, c.decelerate, c.accelerate, &owner.accel, owner.slots);
  EXPECT_THAT(owner.Run(static_cast<int>(c.path.size())), Pointwise(DoubleNear(1e-9), c.path));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, TweenValuePaths,
    ::testing::Values(
        ValueCase{"uniform", 10, 0, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}},
        // The owner adds the acceleration before the speed: the first step already slows.
        ValueCase{"decelerate", 10, 1, 0, {18, 34, 48, 60, 70, 78, 84, 88, 90, 90, 90}},
        // The speed reached remains once the acceleration stops.
        ValueCase{"accelerate", 10, 0, 1, {2, 6, 12, 20, 30, 42, 56, 72, 90, 110, 130, 150}},
        ValueCase{"in_out", 10, 1, 1, {4, 12, 24, 40, 60, 76, 88, 96, 100, 100, 100}},
        // n = 5: q = 6 and the turn after 2 frames; as the game has it, the value comes back to
        // half the distance.
        ValueCase{"in_out_odd",
                  5,
                  1,
                  1,
                  {100.0 / 6, 300.0 / 6, 400.0 / 6, 400.0 / 6, 300.0 / 6, 300.0 / 6}},
        // Mended: 0 frames divided by zero; the next step covers the whole distance.
        ValueCase{"no_frames", 0, 1, 1, {100, 100, 100}},
        // One frame: in-out is replaced by the uniform move; the others run as written.
        ValueCase{"one_frame_in_out", 1, 1, 1, {100, 100, 100}},
        ValueCase{"one_frame_decelerate", 1, 1, 0, {0, 0, 0}},
        ValueCase{"one_frame_accelerate", 1, 0, 1, {200, 400, 600}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
