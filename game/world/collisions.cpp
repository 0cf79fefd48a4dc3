// Collisions: plain double-precision circle tests over all pairs, and the laser's band test.
#include "game/world/object_world.h"
#include "shell/sound/sound.h"

bool MayTouch(const CL_OBJECT_DATA& a, const CL_OBJECT_DATA& b) {
  return a.active != 0 && b.active != 0 && a.layer == b.layer && a.frameCounter > 0 &&
         b.frameCounter > 0 && a.noCollision != 1 && b.noCollision != 1;
}

bool CirclesOverlap(const CL_OBJECT_DATA& a, const CL_OBJECT_DATA& b) {
  const double reach = a.hitRadius * a.scale + b.hitRadius * b.scale;
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return reach * reach > dx * dx + dy * dy;
}

namespace {

bool Hits(const CL_OBJECT_DATA& a, const CL_OBJECT_DATA& b) {
  return MayTouch(a, b) && CirclesOverlap(a, b);
}

struct Point {
  double x, y;
};

// Whether the vertical segment through (px, py) crosses the triangle lying at z = 0: the point is
// inside the triangle or on its edge.
bool PointInTriangle(double px, double py, Point a, Point b, Point c) {
  const double d1 = (px - b.x) * (a.y - b.y) - (a.x - b.x) * (py - b.y);
  const double d2 = (px - c.x) * (b.y - c.y) - (b.x - c.x) * (py - c.y);
  const double d3 = (px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y);
  const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
  // A degenerate (zero-area) triangle holds nothing.
  if (!hasNegative && !hasPositive) return false;
  return !(hasNegative && hasPositive);
}

}  // namespace

bool LaserHitsObject(const CL_OBJECT_DATA& object, const CL_LASER& laser) {
  if (laser.active == 0 || laser.layer != object.layer || object.frameCounter < 0 ||
      laser.frameCounter <= 0 || laser.noCollision == 1 || object.noCollision == 1) {
    return false;
  }
  const int n = laser.sectionCount < kLaserMaxSections ? laser.sectionCount : kLaserMaxSections;
  for (int k = 0; k + 1 < n; ++k) {
    const LASER_SECTION& s0 = laser.sections[k];
    const LASER_SECTION& s1 = laser.sections[k + 1];
    // A quarter of the section's width, taken from section k and applied to both: the test uses
    // the inner half of the band.
    const float dx = (s0.rightX - s0.leftX) * 0.25f;
    const float dy = (s0.rightY - s0.leftY) * 0.25f;
    const Point leftK{s0.leftX + dx, s0.leftY + dy};
    const Point rightK{s0.rightX - dx, s0.rightY - dy};
    const Point leftNext{s1.leftX + dx, s1.leftY + dy};
    const Point rightNext{s1.rightX - dx, s1.rightY - dy};
    if (PointInTriangle(object.x, object.y, leftK, rightK, leftNext) ||
        PointInTriangle(object.x, object.y, rightNext, rightK, leftNext)) {
      return true;
    }
  }
  return false;
}

bool OBJECT_WORLD::IsPlayerHit() {
  for (const CL_BULLET& bullet : bullets.objects) {
    if (Hits(bullet, player)) return true;
  }
  for (const CL_ENEMY& enemy : enemies.objects) {
    if (Hits(enemy, player)) return true;
  }
  if (player.active != 0) {
    for (const CL_LASER& laser : lasers.objects) {
      if (LaserHitsObject(player, laser)) return true;
    }
  }
  return boss.moving != 1 && Hits(boss, player);
}

namespace {

// Whether a shot may touch anything at all: its own half of MayTouch. A shot that fails it is
// passed over without scanning the targets; one that hits is killed, which sets its no-collision
// byte, so it fails it from then on.
bool ShotMayTouch(const CL_SHOT& shot) {
  return shot.active != 0 && shot.frameCounter > 0 && shot.noCollision != 1;
}

// Each shot against each target of a pool, in index order; a shot that hits is killed at once.
template <typename Pool>
void ShotsAgainst(OBJECT_POOL<CL_SHOT, kShotPoolSize>& shots, Pool& targets) {
  for (CL_SHOT& shot : shots.objects) {
    if (!ShotMayTouch(shot)) continue;
    for (auto& target : targets.objects) {
      if (!ShotMayTouch(shot)) break;
      if (!Hits(shot, target)) continue;
      target.hitPoints -= shot.damage;
      PlaySoundEffect(SE_P_SHOT, 0);
      shot.Kill();
    }
  }
}

}  // namespace

void OBJECT_WORLD::CheckCollisions() {
  if (IsPlayerHit()) player.Kill();
  ShotsAgainst(shots, bits);
  if (boss.moving != 1) {
    for (CL_SHOT& shot : shots.objects) {
      if (!Hits(shot, boss)) continue;
      boss.hitPoints -= shot.damage;
      PlaySoundEffect(SE_P_SHOT, 0);
      shot.Kill();
    }
  }
  ShotsAgainst(shots, enemies);
}
