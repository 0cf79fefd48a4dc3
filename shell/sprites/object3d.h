#pragma once
// The 3-D counterpart of the sprite object's motion (position, spherical motion, orbit), used by
// the stage backgrounds, and the camera that adds a rotation with its own speed and acceleration.
// Pitch is the angle from the +z axis; yaw turns in the x-y plane.
#include <cstdint>

#include "shell/sprites/sprite_object.h"

class CL_OBJECT3D {
 public:
  CL_OBJECT3D() = default;
  virtual ~CL_OBJECT3D() = default;
  CL_OBJECT3D(const CL_OBJECT3D&) = delete;
  CL_OBJECT3D& operator=(const CL_OBJECT3D&) = delete;

  virtual void Init() {}
  virtual void Reset() {}
  virtual int Update() { return 0; }      // 1 stops the step at once
  virtual int PostUpdate() { return 0; }  // 1 skips the drawing
  virtual void Step();
  virtual void Draw() {}

  // Every motion value to 0, tweens and links cleared, then Init and Reset.
  void Clear();
  void Move();

  std::uint8_t active = 0;
  int frameCounter = 0;
  double x = 0, y = 0, z = 0;
  double prevX = 0, prevY = 0, prevZ = 0;
  double baseX = 0, baseY = 0, baseZ = 0;
  double speed = 0, yaw = 0, yawTurnRate = 0, pitch = 0, pitchTurnRate = 0;
  double accel = 0, accelYaw = 0, accelPitch = 0;
  double orbitRadius = 0, orbitRadiusSpeed = 0, orbitRadiusAccel = 0;
  double orbitYaw = 0, orbitYawSpeed = 0, orbitYawAccel = 0;
  double orbitPitch = 0, orbitPitchSpeed = 0, orbitPitchAccel = 0;
  double offsetX = 0, offsetY = 0, offsetZ = 0;
  LINK_SLOT links[kLinkSlotCount] = {};
  TWEEN_SLOT tweens[kTweenSlotCount] = {};
};

class CL_CAMERA : public CL_OBJECT3D {
 public:
  void Init() override;
  // Angular acceleration into angular velocity, angular velocity into rotation.
  int Update() override;

  double rotX = 0, rotY = 0, rotZ = 0;
  double rotSpeedX = 0, rotSpeedY = 0, rotSpeedZ = 0;
  double rotAccelX = 0, rotAccelY = 0, rotAccelZ = 0;
};
