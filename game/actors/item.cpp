/*
 * Moves a point item through its launch, shrink and homing phases and collects it at the side
 * panel. Reset gives it a random outward launch that slows itself down. Update re-aims it at the
 * panel each frame from frame 30 and pulses its drawn scale. Kill stops it, counts it for the
 * player and plays the item sound.
 */
#include "game/actors/item.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "game/world/object_world.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"

namespace {
constexpr double kPanelX = 510;
constexpr double kPanelY = 285;
}  // namespace

void CL_ITEM::Reset() {
  const int launch = kit::rng::DrawGame(200);
  // Example: a draw of 100 gives speed 2 and acceleration -0.067, a launch that slows down.
  speed = launch / 100.0 + 1;
  accel = speed / -30;
  const int heading = kit::rng::DrawGame(1000);
  // The draw picks a heading in thousandths of a full turn.
  direction = accelDirection = heading * 2 * std::numbers::pi / 1000;
  blendMode = 2;
  hitRadius = 12;
  scale = 2;
  const int phase = kit::rng::DrawGame(30);
  channelValue[kItemPulseChannel] = phase;
  channelValue[kItemBaseScaleChannel] = 2;
}

int CL_ITEM::Update() {
  // The layer is copied every frame, so an item follows the player across layer switches.
  if (g_objectWorld != nullptr) layer = g_objectWorld->player.layer;
  if (noCollision != 1) {
    // Over frames 0 to 19 the base scale falls by 0.085 per frame, from 2 to 0.3.
    if (frameCounter < 20) channelValue[kItemBaseScaleChannel] -= 0.085;
    // From frame 30 the heading and acceleration are reset toward the panel point on every frame,
    // so the item keeps homing as it moves.
    if (frameCounter >= 30) {
      direction = accelDirection = std::atan2(kPanelY - y, kPanelX - x);
      accel = 4.0 / 15;
    }
    // The lower bound keeps the launch deceleration from stopping or reversing the item.
    speed = std::clamp(speed, 0.1, 8.0);
    if (x > kPanelX) Kill();
  }
  // The pulse adds ±0.1 with a period of 32 frames, offset by the random phase.
  scale = channelValue[kItemBaseScaleChannel] +
          0.1 * std::sin(channelValue[kItemPulseChannel] * std::numbers::pi / 16);
  channelValue[kItemPulseChannel] += 1;
  return 0;
}

void CL_ITEM::Kill() {
  speed = 0;
  accel = 0;
  noCollision = 1;
  active = 0;
  if (g_objectWorld != nullptr) {
    int& collected = g_objectWorld->player.item;
    // The count stops at INT_MAX rather than overflowing.
    if (collected < INT_MAX) ++collected;
  }
  PlaySoundEffect(SE_ITEM, 0);
}
