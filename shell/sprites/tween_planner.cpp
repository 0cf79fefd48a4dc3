// The two tween planners. Each sets a speed (and an acceleration) and adds the tweens that stop
// the motion once the distance is covered. The four profiles are the game's own, kept exactly:
// the decelerating move ends one step short (90 of 100 in 10 frames), the accelerating one a step
// long (110 of 100), and an odd in-out count rounds its half down.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "shell/sprites/sprite_object.h"

namespace {

enum class Profile { Uniform, Decelerate, Accelerate, InOut };

// The in-out profile of a single frame has no half to turn at and would divide by zero: it moves
// uniformly instead. The other profiles of one frame move as they are written (a decelerating one
// stands still, an accelerating one keeps the speed it reached).
Profile ChooseProfile(int frames, int decelerate, int accelerate) {
  if (decelerate == 0 && accelerate == 0) return Profile::Uniform;
  if (decelerate == 1 && accelerate == 0) return Profile::Decelerate;
  if (decelerate == 0 && accelerate == 1) return Profile::Accelerate;
  return frames == 1 ? Profile::Uniform : Profile::InOut;
}

void AddDoubleTween(TWEEN_SLOT* slots, double* target, double value, int frames) {
  AddTween(slots, target, value, kTweenDouble, frames);
}

// n², exact for every frame count (an int product overflows past 46340 frames).
double Squared(int n) {
  return static_cast<double>(n) * n;
}
}  // namespace

void TweenMoveTo(CL_SEQUENCE_OBJECT& object, int frames, double x, double y, int decelerate,
                 int accelerate) {
  const double dx = x - object.baseX;
  const double dy = y - object.baseY;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double theta = std::atan2(dy, dx);
  const int n = frames;
  TWEEN_SLOT* slots = object.tweens;

  if (n <= 0) {
    // No frames to move in: the object is simply placed there.
    object.baseX = x;
    object.baseY = y;
    object.speed = 0;
    object.accel = 0;
    object.direction = theta;
    return;
  }

  switch (ChooseProfile(n, decelerate, accelerate)) {
    case Profile::Uniform:
      object.accel = 0;
      object.speed = d / n;
      object.direction = theta;
      AddDoubleTween(slots, &object.speed, 0, n);
      break;
    case Profile::Decelerate:
      object.speed = 2 * d / n;
      object.direction = theta;
      object.accel = 2 * d / Squared(n);
      object.accelDirection = theta + std::numbers::pi;
      AddDoubleTween(slots, &object.accel, 0, n);
      AddDoubleTween(slots, &object.speed, 0, n);
      break;
    case Profile::Accelerate:
      // The direction follows from the velocity once the acceleration acts.
      object.speed = 0;
      object.accel = 2 * d / Squared(n);
      object.accelDirection = theta;
      AddDoubleTween(slots, &object.accel, 0, n);
      AddDoubleTween(slots, &object.speed, 0, n);
      break;
    case Profile::InOut: {
      const int h = n / 2;
      // Whole-number halving as the game has it, in 64 bits so that no frame count overflows.
      const std::int64_t m = std::int64_t{h} * n / 2;
      object.speed = 0;
      object.accel = d / static_cast<double>(m);
      object.accelDirection = theta;
      AddDoubleTween(slots, &object.accelDirection, theta + std::numbers::pi, h);
      AddDoubleTween(slots, &object.accel, 0, n);
      AddDoubleTween(slots, &object.speed, 0, n);
      break;
    }
  }
}

void TweenValue(int frames, double* speed, double distance, int decelerate, int accelerate,
                double* acceleration, TWEEN_SLOT* slots) {
  const double d = distance;
  // No frames to move in: the owner's next step covers the whole distance.
  const int n = frames <= 0 ? 1 : frames;

  switch (ChooseProfile(n, decelerate, accelerate)) {
    case Profile::Uniform:
      *acceleration = 0;
      *speed = d / n;
      AddDoubleTween(slots, speed, 0, n);
      break;
    case Profile::Decelerate:
      *speed = 2 * d / n;
      *acceleration = -(2 * d / Squared(n));
      AddDoubleTween(slots, speed, 0, n);
      AddDoubleTween(slots, acceleration, 0, n);
      break;
    case Profile::Accelerate:
      // The speed reached remains: the value keeps moving after the tween.
      *speed = 0;
      *acceleration = 2 * d / Squared(n);
      AddDoubleTween(slots, acceleration, 0, n);
      break;
    case Profile::InOut: {
      const std::int64_t q = std::int64_t{n} * n / 4;  // truncated like the game's int, no overflow
      const int h = n / 2;
      *speed = 0;
      *acceleration = d / static_cast<double>(q);
      AddDoubleTween(slots, acceleration, -(d / static_cast<double>(q)), h);
      AddDoubleTween(slots, acceleration, 0, n);
      AddDoubleTween(slots, speed, 0, n);
      break;
    }
  }
}
