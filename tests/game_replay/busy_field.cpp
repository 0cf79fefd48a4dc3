#include "tests/game_replay/busy_field.h"

#include <cmath>
#include <numbers>

#include "game/world/object_world.h"
#include "game/world/spawn.h"
#include "shell/tables/csv_table.h"

namespace replay_check {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRingSize = 24;
// Explosion types that spawn many particles at once: the boss defeat, the player hit and the
// phase break.
constexpr int kBurstTypes[] = {1, 3, 9};

template <typename Pool>
int Active(const Pool& pool) {
  int n = 0;
  for (const auto& object : pool.objects) n += object.active != 0 ? 1 : 0;
  return n;
}

int ActiveEffects(const EFFECT_POOL& pool) {
  int n = 0;
  for (const CL_EFECT_DATA& e : pool.effects) n += e.active != 0 ? 1 : 0;
  return n;
}

}  // namespace

void FillField(OBJECT_WORLD& world, const BusyField& field, int frame) {
  const int types = static_cast<int>(g_loadBullet.Rows().size());
  for (int n = Active(world.bullets); n < field.bullets && types > 0; ++n) {
    const int ring = n / kRingSize;
    const int k = n % kRingSize;
    const double radius = 30 + (ring * 37) % 160;
    const double a = 2 * kPi * k / kRingSize + ring * 0.37 + frame * 0.01;
    CL_BULLET* bullet = SpawnBullet(ring % types, 0, 240 + radius * std::cos(a),
                                    200 + radius * std::sin(a), 0.4, a, 0, 0);
    if (bullet == nullptr) break;
    bullet->layer = static_cast<std::uint8_t>(ring % 2);
  }
  for (int n = Active(world.items); n < field.items; ++n) {
    if (world.SpawnItem(60 + (n * 53) % 360, 60 + (n * 29) % 200, world.player.layer) == nullptr) {
      break;
    }
  }
  for (int n = 0; ActiveEffects(world.effects) < field.effects && n < 40; ++n) {
    SetEffectParameters(world.effects, 80 + (n * 71) % 320, 80 + (n * 43) % 240, 0, n % 2, 1.0);
    SpawnEffect(kBurstTypes[n % 3], world.effects);
  }
  if (field.lasers && Active(world.lasers) == 0) {
    // A beam without an owner fades at once: the boss object stands in as its gun. Most of its
    // warning is skipped, so that it shows at once.
    if (CL_LASER* beam = SpawnLaser(-1, 0, 400, 20, 24, kPi * 0.62, kLaserPlain)) {
      beam->layer = 1;
      beam->owner = &world.boss;
      beam->frameCounter = -5;
    }
    if (CL_LASER* bent = SpawnSegmentLaser(60, kLaserReflecting, 60, 40, 10, 6, kPi * 0.3)) {
      bent->layer = 0;
    }
    if (CL_LASER* bent = SpawnSegmentLaser(60, kLaserSweeping, 420, 40, 10, 5, kPi * 0.7)) {
      bent->layer = 1;
      bent->channelValue[0] = kPi * 0.7;  // the middle of its sweep
    }
  }
}

}  // namespace replay_check
