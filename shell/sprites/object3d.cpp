/*
 * Moves and steps a 3-D object the way the 2-D sprite object moves in the plane. A base point
 * advances by speed along a yaw and pitch direction, with an optional acceleration vector added,
 * and an orbit around that base plus a fixed offset give the position. Step runs Update, links,
 * tweens, Move, PostUpdate and Draw in that order, and stops early when Update or PostUpdate
 * returns 1. The camera keeps that step and adds its rotation in Update.
 */
#include "shell/sprites/object3d.h"

#include <cmath>

// Init and Reset run after the zeroing, so a subclass's own defaults win (the camera zeroes its
// rotation there).
void CL_OBJECT3D::Clear() {
  frameCounter = 0;
  active = 0;
  x = y = z = prevX = prevY = prevZ = baseX = baseY = baseZ = 0;
  speed = yaw = yawTurnRate = pitch = pitchTurnRate = 0;
  accel = accelYaw = accelPitch = 0;
  orbitRadius = orbitRadiusSpeed = orbitRadiusAccel = 0;
  orbitYaw = orbitYawSpeed = orbitYawAccel = 0;
  orbitPitch = orbitPitchSpeed = orbitPitchAccel = 0;
  offsetX = offsetY = offsetZ = 0;
  ClearTweens(tweens);
  ClearLinks(links);
  Init();
  Reset();
}

void CL_OBJECT3D::Step() {
  if (Update() == 1) return;
  StepLinks(links);
  StepTweens(tweens);
  Move();
  if (PostUpdate() == 1) return;
  Draw();
  ++frameCounter;
}

void CL_OBJECT3D::Move() {
  prevX = x;
  prevY = y;
  prevZ = z;
  double ax = 0, ay = 0, az = 0;
  if (accel != 0) {
    ax = accel * (std::cos(accelYaw) * std::sin(accelPitch));
    ay = accel * (std::sin(accelYaw) * std::sin(accelPitch));
    az = accel * std::cos(accelPitch);
  }
  yaw += yawTurnRate;
  pitch += pitchTurnRate;
  const double vx = speed * (std::cos(yaw) * std::sin(pitch)) + ax;
  const double vy = speed * (std::sin(yaw) * std::sin(pitch)) + ay;
  const double vz = speed * std::cos(pitch) + az;
  // With acceleration, speed, yaw and pitch are rebuilt from the summed velocity, so the next step
  // carries on along it. For example, speed 0, accel 1, accelYaw 0 and accelPitch π/2 give a
  // velocity of about (1, 0, 0), which makes yaw 0, pitch about π/2 and speed 1.
  if (accel != 0) {
    yaw = std::atan2(vy, vx);
    const double h = std::sqrt(vx * vx + vy * vy);
    pitch = std::atan2(h, vz);
    speed = std::sqrt(vx * vx + vy * vy + vz * vz);
  }
  baseX += vx;
  baseY += vy;
  baseZ += vz;
  orbitRadiusSpeed += orbitRadiusAccel;
  orbitRadius += orbitRadiusSpeed;
  orbitYawSpeed += orbitYawAccel;
  orbitYaw += orbitYawSpeed;
  orbitPitchSpeed += orbitPitchAccel;
  orbitPitch += orbitPitchSpeed;
  x = baseX + offsetX + orbitRadius * (std::cos(orbitYaw) * std::sin(orbitPitch));
  y = baseY + offsetY + orbitRadius * (std::sin(orbitYaw) * std::sin(orbitPitch));
  z = baseZ + offsetZ + orbitRadius * std::cos(orbitPitch);
}

void CL_CAMERA::Init() {
  rotX = rotY = rotZ = 0;
  rotSpeedX = rotSpeedY = rotSpeedZ = 0;
  rotAccelX = rotAccelY = rotAccelZ = 0;
}

// Returns 0, so Step goes on to the motion and the drawing.
int CL_CAMERA::Update() {
  rotSpeedX += rotAccelX;
  rotSpeedY += rotAccelY;
  rotSpeedZ += rotAccelZ;
  rotX += rotSpeedX;
  rotY += rotSpeedY;
  rotZ += rotSpeedZ;
  return 0;
}
