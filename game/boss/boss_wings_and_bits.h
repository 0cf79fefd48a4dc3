#pragma once
// What the wing, muzzle and bit patterns (actions 10-16, 51 and their variants among 1000-1008)
// share: the eleven wing points of the winged boss timed by its sprite animation, the muzzle below
// its nose, bullets fired by a bit, bits growing in and the two flanking bits, the boss following
// the player's layer, and the orbiting bit rings of action 10 with their firing rates.
#include <array>

#include "game/actors/bit.h"
#include "game/boss/boss.h"

namespace boss_patterns {

inline constexpr int kWingPointCount = 11;

struct WingPoint {
  double x, y;  // relative to the boss's displayed position
};

// The two mirrored wings for the boss's image angle, and which points are due this frame: a point
// fires when the boss's animation has just changed frame (tick counter 1) and its frame, counted
// from the loop start of the current animation, is the point's frame number. Points 0 and 1 never
// fire.
struct WINGS {
  std::array<WingPoint, kWingPointCount> left{};   // θ + W
  std::array<WingPoint, kWingPointCount> right{};  // θ - W
  std::array<bool, kWingPointCount> due{};
};
WINGS ComputeWings(const CL_BOSS& boss);

// The muzzle 62 px out along θ + π/2 (straight down for an upright boss).
WingPoint Muzzle(const CL_BOSS& boss);

// A bullet fired by a bit: owner and layer are the bit's, and the bit's bullet reference holds the
// result (null when the pool is full, and nothing else is set then).
CL_BULLET* BitShot(CL_BIT& bit, int type, int sound, double x, double y, double speed,
                   double direction, double accel = 0, double accelDirection = 0);

// A bit grows in from nothing over the given frames.
void GrowIn(CL_BIT& bit, int frames);

// Two bits flanking the boss, 100 px to each side and 30 px below: the left one VIRTUAL, the right
// one REAL, with the enemy look of type 2, each growing in over growFrames frames.
void FlankingBits(CL_BOSS& boss, int growFrames);

// When the boss is outside the player's layer it flips over (with the layer sound).
void FollowPlayersLayer(CL_BOSS& boss);

// Two rings of four bits circle the boss at radius 50, speeding up for the whole phase, and fire
// along their radius. A REAL bit fires when its frame counter is a multiple of everyReal, a
// VIRTUAL one of everyVirtual; the first bit of 60 frames or more that does not fire ends the
// frame's pattern (the rest of the scan and the layer follow).
struct BitRingRates {
  int everyReal;
  double speedReal;
  int everyVirtual;
  double speedVirtual;
};
void OrbitingBitRings(CL_BOSS& boss, const BitRingRates& rates);

}  // namespace boss_patterns
