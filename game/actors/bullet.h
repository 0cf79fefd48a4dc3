#pragma once
// An enemy bullet: fired by an enemy, a bit or the boss, spinning when its type asks, and removed
// once it has left the field by more than its own size after its grace frames.
#include "shell/sprites/object_data.h"

class CL_BULLET : public CL_OBJECT_DATA {
 public:
  CL_BULLET() = default;

  // Owner none, grace 60, no spin, pattern scratch 0, the drawing angle following the motion.
  void Reset() override;
  int Update() override;
  int PostUpdate() override { return 0; }
  // Dimmed by half outside the player's layer when the option is on, animation 3 there, else 0.
  void Draw() override;
  void Kill() override;

  // The enemy, bit or boss that fired it; null when none or once the owner has died.
  CL_OBJECT_DATA* owner = nullptr;
  // Off-field removal starts only once the frame counter is above this.
  int graceFrames = 60;
  // From the bullet type: 1 spins by -π/8 a frame, 2 by +π/40 (1 wins when both are set).
  int spinFlags = 0;
  // Free for the boss patterns.
  int patternValue[3] = {};
};

inline constexpr int kBulletSpinFast = 1;
inline constexpr int kBulletSpinSlow = 2;
