#include "autoplay/pilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/world/object_world.h"
#include "shell/loop/input.h"

namespace autoplay {
namespace {

// Frames looked ahead, and the frames a "move, then stand" candidate moves.
constexpr int kHorizon = 16;
constexpr int kShortHold = 4;
// A miss closer than this many pixels still costs, the more the closer and the sooner.
constexpr double kNearMiss = 10.0;
// One predicted hit outweighs any sum of near misses and of place.
constexpr double kHitCost = 1.0e6;
// The ship's speeds and the box it is kept in (its 64 × 64 sheet).
constexpr double kShipSpeed = 5.0;
constexpr double kSlowSpeed = 2.5;
constexpr double kMinX = 17.0, kMaxX = 463.0, kMinY = 32.0, kMaxY = 448.0;
// Where the ship waits below its target, and how far below a low target it keeps.
constexpr double kRestY = 400.0;
constexpr double kBelowLowTarget = 120.0;
constexpr double kPlaceWeightX = 0.6;
constexpr double kPlaceWeightY = 0.4;
// A beam turning faster than this a frame is taken as a new beam.
constexpr double kMaxBeamTurn = 0.5;
// Straight lasers: 60 warning frames, then the beam grows by this share of its length a frame.
constexpr double kBeamGrowth = 0.015;

struct Point {
  double x = 0, y = 0;
};

using Track = std::array<Point, kHorizon + 1>;  // [k]: after k more frames

// A round threat (bullet, enemy, boss) carried forward; it can hit from firstHit on.
struct Circle {
  Track at;
  double radius = 0;
  int firstHit = 1;
};

// A band a laser covers: the segment a-b widened by halfWidth on both sides. A straight beam
// turns and moves with whatever carries it (as it did over the last frame) and grows with its
// frame counter.
struct Band {
  Point a, b;
  double halfWidth = 0;
  int firstHit = 1;
  bool beam = false;
  Point velocity;        // beams: the origin's motion a frame
  double angle = 0;      // beams: the direction now
  double turn = 0;       // beams: the turn a frame
  int frameCounter = 0;  // beams: now
};

struct LayerThreats {
  std::vector<Circle> circles;
  std::vector<Band> bands;
};

// Each object of the game moves, frame by frame, by base += v, with v = R(turn) v + accel (the
// direction turns, then the acceleration is added), and by its orbit. Objects whose frame counter
// is negative stand still until it reaches 0.
Track Predict(const CL_SEQUENCE_OBJECT& object) {
  Track track;
  track[0] = {object.x, object.y};
  const double ct = std::cos(object.turnRate), st = std::sin(object.turnRate);
  double vx = object.speed * std::cos(object.direction);
  double vy = object.speed * std::sin(object.direction);
  double ax = 0, ay = 0;
  if (object.accel != 0) {
    ax = object.accel * std::cos(object.accelDirection);
    ay = object.accel * std::sin(object.accelDirection);
  }
  const bool orbits =
      object.orbitRadius != 0 || object.orbitRadiusSpeed != 0 || object.orbitRadiusAccel != 0;
  double radius = object.orbitRadius, radiusSpeed = object.orbitRadiusSpeed;
  double angle = object.orbitAngle, angleSpeed = object.orbitAngleSpeed;
  const double orbitX0 = orbits ? radius * std::cos(angle) : 0;
  const double orbitY0 = orbits ? radius * std::sin(angle) : 0;
  double baseX = 0, baseY = 0;
  int wait = object.frameCounter < 0 ? -object.frameCounter : 0;
  for (int k = 1; k <= kHorizon; ++k) {
    if (wait > 0) {
      --wait;
      track[static_cast<std::size_t>(k)] = track[static_cast<std::size_t>(k - 1)];
      continue;
    }
    const double rx = ct * vx - st * vy;
    const double ry = st * vx + ct * vy;
    vx = rx + ax;
    vy = ry + ay;
    baseX += vx;
    baseY += vy;
    double ox = 0, oy = 0;
    if (orbits) {
      radiusSpeed += object.orbitRadiusAccel;
      radius += radiusSpeed;
      angleSpeed += object.orbitAngleAccel;
      angle += angleSpeed;
      ox = radius * std::cos(angle) - orbitX0;
      oy = radius * std::sin(angle) - orbitY0;
    }
    track[static_cast<std::size_t>(k)] = {object.x + baseX + ox, object.y + baseY + oy};
  }
  return track;
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0;
  if (lengthSquared > 0)
    t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

double Distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// How far the ship can get within the look-ahead, with room for near misses.
constexpr double kReach = kShipSpeed * kHorizon + kNearMiss + 8.0;

class ThreatGatherer {
 public:
  ThreatGatherer(const OBJECT_WORLD& world, std::array<LayerThreats, 2>& threats)
      : ship_{world.player.x, world.player.y},
        shipRadius_(world.player.hitRadius * world.player.scale),
        threats_(threats) {}

  // A round object that hits with its scaled radius once its frame counter is above 0.
  void AddRound(const CL_OBJECT_DATA& object) {
    Circle circle;
    circle.at = Predict(object);
    circle.radius = object.hitRadius * object.scale + shipRadius_;
    circle.firstHit = object.frameCounter > 0 ? 1 : 1 - object.frameCounter;
    double nearest = 1.0e9;
    for (const Point& p : circle.at) nearest = std::min(nearest, Distance(p, ship_));
    if (nearest - circle.radius > kReach) return;
    Layer(object).circles.push_back(circle);
  }

  // turn: the beam's turn a frame, as the pilot saw it over the last frame.
  void AddLaser(const CL_LASER& laser, double turn) {
    if (laser.noCollision != 0) return;  // fading
    if (laser.IsStraight()) {
      Band band;
      band.a = {laser.x, laser.y};
      band.beam = true;
      if (laser.frameCounter > 0) band.velocity = {laser.x - laser.prevX, laser.y - laser.prevY};
      band.angle = laser.angle;
      band.turn = turn;
      band.halfWidth = laser.beamWidth / 4;  // the inner half of the full width
      band.frameCounter = laser.frameCounter;
      band.firstHit = laser.frameCounter > 0 ? 1 : 1 - laser.frameCounter;
      // A turning beam sweeps everything within its length: always weighed.
      Layer(laser).bands.push_back(band);
      return;
    }
    // A bent laser: its trail as it lies, and the path its head takes meanwhile.
    const int count = std::clamp(laser.sectionCount, 1, kLaserMaxSections);
    const auto middle = [&laser](int i) {
      const LASER_SECTION& s = laser.sections[static_cast<std::size_t>(i)];
      return Point{(static_cast<double>(s.leftX) + s.rightX) / 2,
                   (static_cast<double>(s.leftY) + s.rightY) / 2};
    };
    Band band;
    band.halfWidth = laser.beamWidth / 2;  // the width field is half the width
    band.firstHit = laser.frameCounter > 0 ? 1 : 1 - laser.frameCounter;
    for (int i = 0; i + 1 < count; ++i) {
      band.a = middle(i);
      band.b = middle(i + 1);
      AddBand(laser, band);
    }
    const Track head = Predict(laser);
    band.a = head[0];
    band.b = head[kHorizon];
    AddBand(laser, band);
  }

 private:
  LayerThreats& Layer(const CL_OBJECT_DATA& object) {
    return threats_[static_cast<std::size_t>(object.layer & 1)];
  }
  void AddBand(const CL_OBJECT_DATA& laser, const Band& band) {
    if (DistanceToSegment(ship_, band.a, band.b) - band.halfWidth > kReach) return;
    Layer(laser).bands.push_back(band);
  }

  Point ship_;
  double shipRadius_;
  std::array<LayerThreats, 2>& threats_;
};

std::array<LayerThreats, 2> GatherThreats(const OBJECT_WORLD& world,
                                          const std::array<double, kLaserPoolSize>& beamTurns) {
  std::array<LayerThreats, 2> threats;
  ThreatGatherer gather(world, threats);
  // Bullets hit from their first frames on; the few frames a new one cannot are not worth
  // counting on.
  for (const CL_BULLET& bullet : world.bullets.objects) {
    if (bullet.active != 0) gather.AddRound(bullet);
  }
  for (const CL_ENEMY& enemy : world.enemies.objects) {
    if (enemy.active != 0 && enemy.noCollision == 0) gather.AddRound(enemy);
  }
  for (int i = 0; i < kLaserPoolSize; ++i) {
    const CL_LASER& laser = world.lasers[i];
    if (laser.active != 0) gather.AddLaser(laser, beamTurns[static_cast<std::size_t>(i)]);
  }
  const CL_BOSS& boss = world.boss;
  if (boss.active != 0 && boss.moving == 0 && boss.noCollision == 0) gather.AddRound(boss);
  return threats;
}

// The ship's path for a candidate: (dx, dy) at a speed for `hold` frames, then standing.
struct Candidate {
  int dx = 0, dy = 0;
  bool slow = false;
  int hold = kHorizon;
};

std::vector<Candidate> MakeCandidates() {
  std::vector<Candidate> candidates;
  candidates.push_back({});
  for (int hold : {kHorizon, kShortHold}) {
    for (bool slow : {false, true}) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx != 0 || dy != 0) candidates.push_back({dx, dy, slow, hold});
        }
      }
    }
  }
  return candidates;
}

const std::vector<Candidate>& Candidates() {
  static const std::vector<Candidate> candidates = MakeCandidates();
  return candidates;
}

Track ShipPath(Point start, const Candidate& c) {
  Track path;
  path[0] = start;
  const double speed = c.slow ? kSlowSpeed : kShipSpeed;
  const double direction = std::atan2(static_cast<double>(c.dy), static_cast<double>(c.dx));
  const double vx = c.dx == 0 && c.dy == 0 ? 0 : speed * std::cos(direction);
  const double vy = c.dx == 0 && c.dy == 0 ? 0 : speed * std::sin(direction);
  for (int k = 1; k <= kHorizon; ++k) {
    Point p = path[static_cast<std::size_t>(k - 1)];
    if (k <= c.hold) {
      p.x = std::clamp(p.x + vx, kMinX, kMaxX);
      p.y = std::clamp(p.y + vy, kMinY, kMaxY);
    }
    path[static_cast<std::size_t>(k)] = p;
  }
  return path;
}

// The cost of a margin d (distance beyond touching) at look-ahead frame k.
double MarginCost(double d, int k) {
  const double soon = static_cast<double>(kHorizon + 1 - k);
  if (d <= 0) return kHitCost * soon;
  if (d >= kNearMiss) return 0;
  return (kNearMiss - d) * (kNearMiss - d) * soon / kHorizon;
}

double Danger(const Track& path, const LayerThreats& threats) {
  double danger = 0;
  for (const Circle& circle : threats.circles) {
    for (int k = circle.firstHit; k <= kHorizon; ++k) {
      const auto i = static_cast<std::size_t>(k);
      danger += MarginCost(Distance(path[i], circle.at[i]) - circle.radius, k);
    }
  }
  for (const Band& band : threats.bands) {
    for (int k = band.firstHit; k <= kHorizon; ++k) {
      Point a = band.a, b = band.b;
      if (band.beam) {
        // The outline the hit test sees was made a frame before, with that frame's length.
        const double share = std::clamp((band.frameCounter + k - 1) * kBeamGrowth, 0.0, 1.0);
        const double length = kStraightLaserLength * share;
        const double angle = band.angle + band.turn * (k - 1);
        a = {band.a.x + band.velocity.x * (k - 1), band.a.y + band.velocity.y * (k - 1)};
        b = {a.x + length * std::cos(angle), a.y + length * std::sin(angle)};
      }
      const Point p = path[static_cast<std::size_t>(k)];
      danger += MarginCost(DistanceToSegment(p, a, b) - band.halfWidth, k);
    }
  }
  return danger;
}

struct Choice {
  Candidate move;
  double danger = 0;
  double total = 0;
};

Choice BestMove(Point ship, const LayerThreats& threats, Point target) {
  Choice best;
  bool first = true;
  for (const Candidate& candidate : Candidates()) {
    const Track path = ShipPath(ship, candidate);
    const double danger = Danger(path, threats);
    const Point end = path[kHorizon];
    const double place =
        kPlaceWeightX * std::fabs(end.x - target.x) + kPlaceWeightY * std::fabs(end.y - target.y);
    const double total = danger + place;
    if (first || total < best.total) {
      best = {candidate, danger, total};
      first = false;
    }
  }
  return best;
}

// The place under the nearest target of a layer, or nothing when it has none.
bool TargetIn(const OBJECT_WORLD& world, int layer, Point& place) {
  const Point ship{world.player.x, world.player.y};
  const CL_BOSS& boss = world.boss;
  const CL_OBJECT_DATA* target = nullptr;
  if (boss.active != 0 && boss.dying == 0 && boss.layer == layer) {
    target = &boss;
  } else {
    double nearest = 1.0e9;
    for (const CL_ENEMY& enemy : world.enemies.objects) {
      if (enemy.active == 0 || enemy.layer != layer || enemy.frameCounter < 0) continue;
      if (enemy.x < 0 || enemy.x > 480 || enemy.y < 0 || enemy.y > ship.y - 40) continue;
      const double d = Distance({enemy.x, enemy.y}, ship);
      if (d < nearest) {
        nearest = d;
        target = &enemy;
      }
    }
  }
  if (target == nullptr) return false;
  place.x = std::clamp(target->x, kMinX, kMaxX);
  place.y = std::clamp(std::max(kRestY, target->y + kBelowLowTarget), kMinY, kMaxY);
  return true;
}

}  // namespace

static_assert(Pilot::kLasers == kLaserPoolSize);

HeldButtons Pilot::Choose(const OBJECT_WORLD& world) {
  using replay_check::Button;
  const CL_PLAYER& player = world.player;
  HeldButtons held = Button(VB_SHOT);
  if (player.active == 0 || player.state == kPlayerHit || player.state == kPlayerFlyingIn ||
      player.state == kPlayerGameOver) {
    loginHeld_ = false;
    return held;
  }
  // How far each straight beam turned over the last frame (a beam seen for the first time, or
  // one whose slot was taken by a new laser, is taken as not turning).
  std::array<double, kLaserPoolSize> beamTurns{};
  for (int i = 0; i < kLaserPoolSize; ++i) {
    const CL_LASER& laser = world.lasers[i];
    const auto slot = static_cast<std::size_t>(i);
    const bool seen = laser.active != 0 && beamFrames_[slot] == laser.frameCounter - 1;
    if (seen)
      beamTurns[slot] = std::clamp(laser.angle - beamAngles_[slot], -kMaxBeamTurn, kMaxBeamTurn);
    beamAngles_[slot] = laser.angle;
    beamFrames_[slot] = laser.active != 0 ? laser.frameCounter : kNoFrame;
  }
  const std::array<LayerThreats, 2> threats = GatherThreats(world, beamTurns);
  const int own = player.layer & 1;
  const int other = 1 - own;
  const Point ship{player.x, player.y};
  const Point centre{240.0, kRestY};

  Point ownPlace = centre;
  const bool ownTarget = TargetIn(world, own, ownPlace);
  const Choice stay = BestMove(ship, threats[static_cast<std::size_t>(own)], ownPlace);
  Choice chosen = stay;

  const bool mainBoss = world.boss.active != 0 && world.boss.kind == kMainBoss;
  const bool canSwitch = !mainBoss && player.switchCooldown <= 0 && !loginHeld_;
  bool login = false;
  if (canSwitch) {
    Point otherPlace = centre;
    const bool otherTarget = TargetIn(world, other, otherPlace);
    const Choice flip = BestMove(ship, threats[static_cast<std::size_t>(other)], otherPlace);
    // Away from a hit the own layer cannot dodge; or over to the enemies when only the other
    // layer has any and nothing there comes close.
    const bool safer = stay.danger >= kHitCost && flip.danger < stay.danger / 2;
    const bool hunting = !ownTarget && otherTarget && stay.danger < kHitCost && flip.danger == 0;
    if (safer || hunting) {
      login = true;
      chosen = flip;
    }
  }

  const Candidate& move = chosen.move;
  if (move.dy < 0) held |= Button(VB_UP);
  if (move.dy > 0) held |= Button(VB_DOWN);
  if (move.dx < 0) held |= Button(VB_LEFT);
  if (move.dx > 0) held |= Button(VB_RIGHT);
  if (move.slow) held |= Button(VB_SLOW);
  if (login) {
    held |= Button(VB_LOGIN);
    ++loginPresses_;
  }
  loginHeld_ = login;
  return held;
}

}  // namespace autoplay
