/*
 * Steers, shapes and ends lasers each frame. Update turns the head: a sweeping laser swings around
 * its channel-0 direction, and a reflecting bent laser bounces off the left, right and top edges,
 * with an effect at each bounce. PostUpdate then rebuilds the outline. A straight beam gets its
 * two sections from its origin, angle, width and a length that grows; a bent laser shifts its
 * trail back by one and writes a new head. Kill ends a bent laser at once and fades a straight
 * one.
 */
#include "game/actors/laser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFieldSize = 480;
// Off-field removal: a point counts as outside beyond 30 pixels past the field's edges.
constexpr double kLaserMargin = 30;
constexpr int kFadeFrames = 30;
constexpr double kFadeAlphaSpeed = -8.5;

bool Outside(double x, double y) {
  return x < -kLaserMargin || x > kFieldSize + kLaserMargin || y < -kLaserMargin ||
         y > kFieldSize + kLaserMargin;
}

}  // namespace

int CL_LASER::Update() {
  if (kind == kLaserSweeping) {
    // The swing is ±π/6 with a period of 30 frames.
    direction = channelValue[0] + (kPi / 6) * std::sin(frameCounter * kPi / 15);
  } else if (kind == kLaserReflecting && !IsStraight()) {
    const double v = speed;
    const double d = direction;
    bool bounced = true;
    // Only one wall is handled per frame, with the side walls before the top. The laser is clamped
    // back onto the edge before its heading changes.
    if (baseX < 0) {
      baseX = 0;
      // At a side wall the horizontal part reverses and, with a positive speed, the vertical part
      // is made downward. No test exists for the bottom edge.
      direction = std::atan2(std::fabs(std::sin(d) * v), -std::cos(d) * v);
    } else if (baseX > kFieldSize) {
      baseX = kFieldSize;
      direction = std::atan2(std::fabs(std::sin(d) * v), -std::cos(d) * v);
    } else if (baseY < 0) {
      baseY = 0;
      // At the top the vertical part is negated and the horizontal part is kept.
      direction = std::atan2(-std::sin(d) * v, std::cos(d) * v);
    } else {
      bounced = false;
    }
    if (bounced && g_objectWorld != nullptr) {
      EFFECT_POOL& effects = g_objectWorld->effects;
      SetEffectParameters(effects, baseX, baseY, sectionCount, layer, beamWidth);
      SpawnEffect(17, effects);
    }
  }
  return 0;
}

int CL_LASER::PostUpdate() {
  // The default kill frame of -9999 never matches the frame counter, so the laser lives until some
  // other end.
  if (frameCounter == killFrame) Kill();
  if (IsStraight()) {
    const double hw = beamWidth / 2;
    // The length grows by 1.5% a frame and is full from frame 67; for example, a 700-long beam is
    // 210 long at frame 20.
    const double grown = std::clamp(frameCounter * 0.015, 0.0, 1.0);
    LASER_SECTION& near = sections[0];
    // The near section spans the full width across the beam, half on each side of the origin.
    near.leftX = static_cast<float>(x + hw * std::cos(angle + kPi / 2));
    near.leftY = static_cast<float>(y + hw * std::sin(angle + kPi / 2));
    near.rightX = static_cast<float>(x + hw * std::cos(angle - kPi / 2));
    near.rightY = static_cast<float>(y + hw * std::sin(angle - kPi / 2));
    const double dx = beamLength * grown * std::cos(angle);
    const double dy = beamLength * grown * std::sin(angle);
    LASER_SECTION& far = sections[1];
    far.leftX = static_cast<float>(near.leftX + dx);
    far.leftY = static_cast<float>(near.leftY + dy);
    far.rightX = static_cast<float>(near.rightX + dx);
    far.rightY = static_cast<float>(near.rightY + dy);
    // A straight beam does not outlive its owner.
    if (owner == nullptr) Kill();
    // The beam is removed only when all four corners are off the field, so a beam crossing the
    // field survives even when both of its ends are outside.
    if (frameCounter > graceFrames && Outside(near.leftX, near.leftY) &&
        Outside(near.rightX, near.rightY) && Outside(far.leftX, far.leftY) &&
        Outside(far.rightX, far.rightY)) {
      Kill();
    }
    return 0;
  }
  const int n = std::clamp(sectionCount, 1, kLaserMaxSections);
  // The trail grows one section per frame until it is full. On frame k, only sections 0..k are
  // valid, so the tail test below waits for the grace frames.
  const int g = std::min(frameCounter, n - 1);
  // Copying from the back forward moves each section one slot toward the tail without overwriting
  // any still to be copied.
  for (int i = g; i >= 1; --i) sections[i] = sections[i - 1];
  // Here beamWidth is a half-width: the head's two points lie that far from the position, on
  // either side along the laser's angle.
  const double hw = beamWidth;
  sections[0] = LASER_SECTION{
      static_cast<float>(x + hw * std::cos(angle)),
      static_cast<float>(y + hw * std::sin(angle)),
      static_cast<float>(x + hw * std::cos(angle + kPi)),
      static_cast<float>(y + hw * std::sin(angle + kPi)),
  };
  // Only the midpoint of the tail is tested, so a bent laser goes once its oldest section has left
  // the field.
  const LASER_SECTION& tail = sections[n - 1];
  if (frameCounter > graceFrames && Outside((static_cast<double>(tail.leftX) + tail.rightX) / 2,
                                            (static_cast<double>(tail.leftY) + tail.rightY) / 2)) {
    Kill();
  }
  return 0;
}

void CL_LASER::Kill() {
  // A bent laser disappears immediately, without a fade.
  if (!IsStraight()) {
    active = 0;
    return;
  }
  // A straight beam stops colliding at once and fades out over 30 frames.
  noCollision = 1;
  // The alpha falls 8.5 a frame, so 255 reaches 0 in the same 30 frames in which the tween drops
  // active.
  AddTween(tweens, &active, 0, kTweenByte, kFadeFrames);
  alphaSpeed = kFadeAlphaSpeed;
}
