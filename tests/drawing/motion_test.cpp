// The sprite object's step and motion.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/sprites/sprite_object.h"
#include "tests/drawing/mover.h"

namespace {
using drawing_test::Mover;

// Counts Init, Reset and Draw calls and returns the chosen Update and PostUpdate results, so a
// test can see which stages of Step ran.
struct CountingMover : Mover {
  int updateResult = 0, postUpdateResult = 0;
  int inits = 0, resets = 0, draws = 0;
  void Init() override { ++inits; }
  void Reset() override { ++resets; }
  int Update() override { return updateResult; }
  int PostUpdate() override { return postUpdateResult; }
  void Draw() override { ++draws; }
};

// Update returning 1 stops the step before motion, links, tweens, the frame counter and drawing.
// With 0, all of them run in a single step: base x 0 + 3, and the link and the zero-length tween
// both land.
TEST(SpriteStep, UpdateReturningOneFreezesTheWholeStep) {
  CountingMover object;
  double source = 5, linked = 0;
  AddLink(object.links, &linked, &source, 1);
  double tweened = 0;
  AddTween(object.tweens, &tweened, 9, kTweenDouble, 0);
  object.speed = 3;
  object.updateResult = 1;
  object.Step();
  EXPECT_EQ(object.baseX, 0);
  EXPECT_EQ(linked, 0);
  EXPECT_EQ(tweened, 0);
  EXPECT_EQ(object.frameCounter, 0);
  EXPECT_EQ(object.draws, 0);

  object.updateResult = 0;
  object.Step();
  EXPECT_EQ(object.baseX, 3);
  EXPECT_EQ(linked, 6);
  EXPECT_EQ(tweened, 9);
  EXPECT_EQ(object.frameCounter, 1);
  EXPECT_EQ(object.draws, 1);
}

// Motion has already happened by the time PostUpdate answers 1, so only drawing and counting are
// skipped.
TEST(SpriteStep, PostUpdateReturningOneMovesButSkipsDrawingAndCounting) {
  CountingMover object;
  object.speed = 2;
  object.postUpdateResult = 1;
  object.Step();
  EXPECT_EQ(object.baseX, 2);
  EXPECT_EQ(object.draws, 0);
  EXPECT_EQ(object.frameCounter, 0);
}

// Every field set above must return to its default, and Clear must call Init once and then Reset
// once.
TEST(SpriteClear, RestoresEveryDefaultAndCallsInitThenReset) {
  CountingMover object;
  object.inits = object.resets = 0;
  object.active = 1;
  object.frameCounter = 9;
  object.baseX = object.speed = object.orbitRadius = object.angle = 4;
  object.scale = 3;
  object.alpha = 7;
  object.blendMode = 2;
  object.drawAboutCentre = 0;
  object.red = 1;
  object.graph = 12;
  double target = 0;
  AddTween(object.tweens, &target, 1, kTweenDouble, 0);
  AddLink(object.links, &target, &target, 1);
  object.Clear();
  EXPECT_EQ(object.active, 0);
  EXPECT_EQ(object.frameCounter, 0);
  EXPECT_EQ(object.baseX, 0);
  EXPECT_EQ(object.speed, 0);
  EXPECT_EQ(object.orbitRadius, 0);
  EXPECT_EQ(object.angle, 0);
  EXPECT_EQ(object.scale, 1.0);
  EXPECT_EQ(object.alpha, 255.0);
  EXPECT_EQ(object.blendMode, 1);
  EXPECT_EQ(object.drawAboutCentre, 1);
  EXPECT_EQ(object.red, 255.0);
  EXPECT_EQ(object.graph, -1);
  EXPECT_EQ(object.tweens[0].active, 0);
  EXPECT_EQ(object.links[0].active, 0);
  EXPECT_EQ(object.inits, 1);
  EXPECT_EQ(object.resets, 1);
}

// The turn comes first, so direction π/2 moves the base from (100,100) to (100,102). The orbit
// radius grows to 11 and the angle to π, giving x = 100 + 5 − 11 = 94. prevX keeps the position
// from before the step, which was 0.
TEST(SpriteMove, PolarMotionWithTurnOrbitAndOffset) {
  Mover object;
  object.baseX = 100;
  object.baseY = 100;
  object.speed = 2;
  object.direction = 0;
  object.turnRate = M_PI / 2;  // turns before moving: the first step already goes down
  object.offsetX = 5;
  object.orbitRadius = 10;
  object.orbitRadiusSpeed = 1;
  object.orbitAngleSpeed = M_PI;
  object.Step();
  EXPECT_NEAR(object.baseX, 100, 1e-12);
  EXPECT_NEAR(object.baseY, 102, 1e-12);
  // Orbit radius 11 at angle π around the moving base, plus the offset.
  EXPECT_NEAR(object.x, 100 + 5 - 11, 1e-12);
  EXPECT_NEAR(object.y, 102, 1e-9);
  EXPECT_NEAR(object.prevX, 0, 1e-12);
}

// Speed goes 1 → 0.5 → 0 → −0.5. At −0.5 it is turned into 0.5 along direction π. It then grows to
// 1.0 and 1.5, so x goes 0.5, 0.5, 0.0, −1.0, −2.5.
TEST(SpriteMove, AnAcceleratedObjectTurnsRoundInsteadOfGoingNegative) {
  Mover object;
  object.speed = 1;
  object.direction = 0;
  object.accel = 0.5;
  object.accelDirection = M_PI;
  const double expected[] = {0.5, 0.5, 0.0, -1.0, -2.5};
  for (double x : expected) {
    object.Step();
    EXPECT_NEAR(object.baseX, x, 1e-9);
    EXPECT_GE(object.speed, 0);
  }
  EXPECT_NEAR(std::fabs(object.direction), M_PI, 1e-9);
}

// The angle follows the movement. After a speed of 0.05, the object is treated as stopped.
TEST(SpriteMove, FaceMovementTurnsTheAngleAlongTheMotion) {
  Mover object;
  object.faceMovement = 1;
  object.speed = 2;
  object.direction = 0;
  object.Step();
  EXPECT_NEAR(object.angle, M_PI / 2, 1e-12);  // first step: direction + π/2
  object.direction = M_PI / 2;                 // now moving down
  object.Step();
  EXPECT_NEAR(object.angle, M_PI, 1e-12);  // atan2 of the real displacement + π/2
  object.speed = 0.05;                     // stopped: the angle stays
  object.direction = 0;
  object.Step();
  EXPECT_NEAR(object.angle, M_PI, 1e-12);
}

// Each speed gains its acceleration before it is applied. Alpha gets 110 and then 120, ending at
// 485 and left unclamped. Scale drops 1 → 0.5 → 0. The angle gets 0.25 and then 0.5.
TEST(SpriteMove, ScaleAlphaAndAngleIntegrateWithoutClamping) {
  Mover object;
  object.alphaSpeed = 100;
  object.alphaAccel = 10;
  object.scaleSpeed = -0.5;
  object.angleAccel = 0.25;
  object.Step();
  object.Step();
  EXPECT_EQ(object.alpha, 255 + 110 + 120);
  EXPECT_EQ(object.scale, 0.0);
  EXPECT_EQ(object.angle, 0.25 + 0.5);
}

}  // namespace
