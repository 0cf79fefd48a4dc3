#pragma once
// A laser: either a straight beam from its origin (two cross-sections, 60 warning frames, growing
// to its full length, fading when killed) or a bent laser whose outline is the trail of up to 120
// cross-sections its head left behind (plain, reflecting off the side and top walls, or sweeping).
// The world draws every laser in one triangle batch and hit-tests the bands between sections.
#include "game/actors/bullet.h"

inline constexpr int kLaserMaxSections = 120;
inline constexpr int kStraightLaserSections = 2;
inline constexpr int kLaserNoKillFrame = -9999;
inline constexpr double kStraightLaserLength = 700.0;

enum LaserKind : int { kLaserPlain = 0, kLaserReflecting = 1, kLaserSweeping = 2 };

// Kept in single precision, as the batch and the hit test use them.
struct LASER_SECTION {
  float leftX, leftY;
  float rightX, rightY;
};

class CL_LASER : public CL_BULLET {
 public:
  CL_LASER() = default;

  int Update() override;
  int PostUpdate() override;
  // Lasers are drawn by the world's batch.
  void Draw() override {}
  void Kill() override;

  bool IsStraight() const { return sectionCount == kStraightLaserSections; }

  // The frame on which Kill runs; kLaserNoKillFrame (or any value below -60) is never reached.
  int killFrame = kLaserNoKillFrame;
  // 2 = a straight beam; otherwise the number of sections of the bent trail.
  int sectionCount = kStraightLaserSections;
  int kind = kLaserPlain;
  // Section 0 is the head (newest), sectionCount - 1 the tail.
  LASER_SECTION sections[kLaserMaxSections] = {};
  // A straight laser's full width; half the width of a bent one.
  double beamWidth = 0;
  // A straight laser's full length (700); 0 for bent ones.
  double beamLength = 0;
};
