/*
 * Exercises the 3D object and the camera. Step moves an object along its yaw and pitch, adds
 * acceleration along a direction, places it on an orbit around its base with an offset, and runs
 * its tweens and links. Clear zeroes motion and slots. The camera also integrates rotational
 * acceleration into rotational speed and angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shell/sprites/object3d.h"

namespace {

// Yaw 0 with pitch π/2 points along +x. Two steps at speed 2 reach x = 4, with frameCounter
// counting each step.
TEST(Object3D, SpeedAlongYawZeroPitchHalfPiMovesAlongX) {
  CL_OBJECT3D object;
  object.speed = 2;
  object.pitch = M_PI / 2;
  object.Step();
  object.Step();
  EXPECT_NEAR(object.x, 4, 1e-12);
  EXPECT_NEAR(object.y, 0, 1e-12);
  EXPECT_NEAR(object.z, 0, 1e-12);
  EXPECT_EQ(object.frameCounter, 2);
}

// Acceleration along the same direction raises speed to 3 and then 4 before each move, giving x =
// 3 + 4. Direction stays unchanged.
TEST(Object3D, AccelerationAlongTheMotionSpeedsUpAndKeepsPitch) {
  CL_OBJECT3D object;
  object.speed = 2;
  object.pitch = M_PI / 2;
  object.accel = 1;
  object.accelPitch = M_PI / 2;
  object.Step();
  object.Step();
  EXPECT_NEAR(object.x, 3 + 4, 1e-12);
  EXPECT_NEAR(object.speed, 4, 1e-12);
  EXPECT_NEAR(object.pitch, M_PI / 2, 1e-12);
  EXPECT_NEAR(object.yaw, 0, 1e-12);
}

// The orbit starts on +z. One step of π/2 pitch brings it onto +x, so x = offset 5 + radius 10 and
// z is back at the base of 100. The one-step tween to 0 then leaves the orbit where it is.
TEST(Object3D, OrbitsAroundItsBaseWithOffsetAndRunsTweensAndLinks) {
  CL_OBJECT3D object;
  object.baseZ = 100;
  object.offsetY = 1;
  object.orbitRadius = 10;
  object.orbitPitchSpeed = M_PI / 2;  // from +z to the x axis in one step
  double source = 3;
  AddLink(object.links, &object.offsetX, &source, 2);
  AddTween(object.tweens, &object.orbitPitchSpeed, 0, kTweenDouble, 1);
  object.Step();
  EXPECT_NEAR(object.x, 5 + 10, 1e-12);
  EXPECT_NEAR(object.y, 1, 1e-12);
  EXPECT_NEAR(object.z, 100, 1e-9);
  object.Step();  // the tween has stopped the orbit
  EXPECT_NEAR(object.x, 15, 1e-12);
}

TEST(Object3D, ClearZeroesMotionAndSlots) {
  CL_OBJECT3D object;
  object.active = 1;
  object.x = object.speed = object.orbitYaw = object.offsetZ = 5;
  AddTween(object.tweens, &object.x, 1, kTweenDouble, 3);
  object.Clear();
  EXPECT_EQ(object.active, 0);
  EXPECT_EQ(object.x, 0);
  EXPECT_EQ(object.speed, 0);
  EXPECT_EQ(object.orbitYaw, 0);
  EXPECT_EQ(object.offsetZ, 0);
  EXPECT_EQ(object.tweens[0].active, 0);
}

// rotSpeedX grows to 0.5 and then 1.0 before each rotation step, so rotX = 0.5 + 1.0. rotZ has no
// speed and stays at 2.
TEST(Camera, IntegratesRotationAndClearsItInInit) {
  CL_CAMERA camera;
  camera.rotAccelX = 0.5;
  camera.rotSpeedY = 1;
  camera.rotZ = 2;
  camera.speed = 1;
  camera.pitch = M_PI / 2;
  camera.Step();
  camera.Step();
  EXPECT_EQ(camera.rotSpeedX, 1.0);
  EXPECT_EQ(camera.rotX, 1.5);
  EXPECT_EQ(camera.rotY, 2.0);
  EXPECT_EQ(camera.rotZ, 2.0);
  EXPECT_NEAR(camera.x, 2, 1e-12);
  camera.Clear();
  EXPECT_EQ(camera.rotX, 0);
  EXPECT_EQ(camera.rotSpeedY, 0);
  EXPECT_EQ(camera.rotAccelX, 0);
}

}  // namespace
