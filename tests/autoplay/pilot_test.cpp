// The pilot's choices on small worlds made by hand: the ship at the bottom of the field, a few
// bullets or an enemy, and the buttons it holds for the next frame.
#include "autoplay/pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "game/world/object_world.h"
#include "kit/base/random.h"
#include "shell/loop/input.h"

namespace autoplay {
namespace {

using replay_check::Button;

constexpr HeldButtons kMoves = Button(VB_UP) | Button(VB_DOWN) | Button(VB_LEFT) | Button(VB_RIGHT);

std::unique_ptr<OBJECT_WORLD> ShipAt(double x, double y) {
  auto world = std::make_unique<OBJECT_WORLD>();
  CL_PLAYER& ship = world->player;
  ship.active = 1;
  ship.state = kPlayerPlaying;
  ship.x = ship.baseX = x;
  ship.y = ship.baseY = y;
  ship.hitRadius = 2.0;
  ship.layer = 0;
  return world;
}

CL_BULLET& AddBullet(OBJECT_WORLD& world, int index, double x, double y, double speed,
                     double direction, int layer = 0) {
  CL_BULLET& bullet = world.bullets[index];
  bullet.active = 1;
  bullet.layer = static_cast<std::uint8_t>(layer);
  bullet.x = bullet.baseX = x;
  bullet.y = bullet.baseY = y;
  bullet.speed = speed;
  bullet.direction = direction;
  bullet.hitRadius = 4.0;
  bullet.frameCounter = 10;
  return bullet;
}

// A row of bullets across the whole field falling faster than the ship flies: no move in their
// layer escapes it.
void AddFallingRow(OBJECT_WORLD& world, int layer) {
  for (int i = 0; i <= 60; ++i) AddBullet(world, i, 8.0 * i, 370, 6, std::numbers::pi / 2, layer);
}

TEST(Pilot, WithNothingAboutTheShipWaitsShootingAtItsRestingPlace) {
  auto world = ShipAt(240, 400);
  EXPECT_EQ(Pilot().Choose(*world), Button(VB_SHOT));
}

// Moves the ship one frame as the game would for the held buttons (5 a frame, 2.5 slow, kept in
// its box) and the bullets by their speed.
void StepWorld(OBJECT_WORLD& world, HeldButtons held) {
  CL_PLAYER& ship = world.player;
  const int dx = ((held >> VB_RIGHT) & 1) - ((held >> VB_LEFT) & 1);
  const int dy = ((held >> VB_DOWN) & 1) - ((held >> VB_UP) & 1);
  if (dx != 0 || dy != 0) {
    const double speed = (held & Button(VB_SLOW)) != 0 ? 2.5 : 5.0;
    const double direction = std::atan2(dy, dx);
    ship.x = std::clamp(ship.x + speed * std::cos(direction), 17.0, 463.0);
    ship.y = std::clamp(ship.y + speed * std::sin(direction), 32.0, 448.0);
  }
  for (CL_BULLET& bullet : world.bullets.objects) {
    if (bullet.active == 0) continue;
    bullet.x += bullet.speed * std::cos(bullet.direction);
    bullet.y += bullet.speed * std::sin(bullet.direction);
  }
}

double NearestBullet(const OBJECT_WORLD& world) {
  double nearest = 1.0e9;
  for (const CL_BULLET& bullet : world.bullets.objects) {
    if (bullet.active == 0 || bullet.layer != world.player.layer) continue;
    nearest = std::min(nearest, std::hypot(bullet.x - world.player.x, bullet.y - world.player.y));
  }
  return nearest;
}

TEST(Pilot, DodgesBulletsFallingAtItAndIgnoresThoseOfTheOtherLayer) {
  // A bullet straight at the ship, and a fan of three that closes its way to the left.
  auto world = ShipAt(240, 400);
  AddBullet(*world, 0, 240, 330, 5, std::numbers::pi / 2);
  AddBullet(*world, 1, 200, 300, 4, std::numbers::pi / 2);
  AddBullet(*world, 2, 215, 280, 4, std::numbers::pi / 2);
  AddBullet(*world, 3, 185, 320, 4, std::numbers::pi / 2);
  Pilot pilot;
  double closest = 1.0e9;
  for (int frame = 0; frame < 60; ++frame) {
    StepWorld(*world, pilot.Choose(*world));
    closest = std::min(closest, NearestBullet(*world));
  }
  EXPECT_GT(closest, 4.0 + 2.0) << "no bullet touched the ship";

  auto other = ShipAt(240, 400);
  AddBullet(*other, 0, 240, 330, 5, std::numbers::pi / 2, 1);
  EXPECT_EQ(Pilot().Choose(*other), Button(VB_SHOT));
}

TEST(Pilot, GoesUnderTheNearestEnemyOfItsLayer) {
  auto world = ShipAt(240, 400);
  CL_ENEMY& enemy = world->enemies[0];
  enemy.active = 1;
  enemy.x = 100;
  enemy.y = 120;
  enemy.hitRadius = 16;
  enemy.frameCounter = 10;
  EXPECT_EQ(Pilot().Choose(*world) & kMoves, Button(VB_LEFT));
  enemy.x = 400;
  EXPECT_EQ(Pilot().Choose(*world) & kMoves, Button(VB_RIGHT));
}

TEST(Pilot, SwitchesLayersAwayFromWhatItCannotDodgeAndLetsGoOfTheButtonNext) {
  auto world = ShipAt(240, 400);
  AddFallingRow(*world, 0);
  Pilot pilot;
  EXPECT_NE(pilot.Choose(*world) & Button(VB_LOGIN), 0);
  // The button-counter rule: a second press counts only after a release.
  EXPECT_EQ(pilot.Choose(*world) & Button(VB_LOGIN), 0);
  EXPECT_EQ(pilot.LoginPresses(), 1);
}

TEST(Pilot, DoesNotSwitchWhenTheSwitchCannotWork) {
  struct Case {
    const char* what;
    void (*set)(OBJECT_WORLD&);
  };
  const Case cases[] = {
      {"the other layer is no safer", [](OBJECT_WORLD& w) { AddFallingRow(w, 1); }},
      {"the main boss is present",
       [](OBJECT_WORLD& w) {
         w.boss.active = 1;
         w.boss.kind = kMainBoss;
         w.boss.moving = 1;
       }},
      {"the last switch is still cooling down",
       [](OBJECT_WORLD& w) { w.player.switchCooldown = 1; }},
  };
  for (const Case& c : cases) {
    auto world = ShipAt(240, 400);
    AddFallingRow(*world, 0);
    c.set(*world);
    EXPECT_EQ(Pilot().Choose(*world) & Button(VB_LOGIN), 0) << c.what;
  }
}

// A full-grown beam from (240, 140) pointing 0.3 rad to the right of the ship below it.
CL_LASER& AddBeam(OBJECT_WORLD& world) {
  CL_LASER& beam = world.lasers[0];
  beam.active = 1;
  beam.sectionCount = kStraightLaserSections;
  beam.x = beam.prevX = beam.baseX = 240;
  beam.y = beam.prevY = beam.baseY = 140;
  beam.angle = std::numbers::pi / 2 - 0.3;
  beam.beamWidth = 32;
  beam.frameCounter = 100;
  return beam;
}

TEST(Pilot, SeesABeamTurningTowardsItAndLeavesItsLayer) {
  // Sweeping at 0.04 rad a frame the beam crosses the ship's place faster than the ship flies.
  for (const double turn : {0.0, 0.04}) {
    auto world = ShipAt(240, 400);
    CL_LASER& beam = AddBeam(*world);
    Pilot pilot;
    pilot.Choose(*world);
    beam.angle += turn;
    ++beam.frameCounter;
    const bool login = (pilot.Choose(*world) & Button(VB_LOGIN)) != 0;
    EXPECT_EQ(login, turn != 0) << "turn " << turn;
  }
}

TEST(Pilot, DrawsFromNeitherGeneratorOfTheGame) {
  auto world = ShipAt(240, 400);
  AddFallingRow(*world, 0);
  AddBullet(*world, 100, 200, 300, 3, 1.0, 1);
  const kit::rng::Mt19937 game = kit::rng::GameGenerator();
  const kit::rng::StdRand standard = kit::rng::StdGenerator();
  Pilot pilot;
  for (int i = 0; i < 10; ++i) pilot.Choose(*world);
  kit::rng::Mt19937 gameAfter = kit::rng::GameGenerator();
  kit::rng::StdRand standardAfter = kit::rng::StdGenerator();
  kit::rng::Mt19937 gameBefore = game;
  kit::rng::StdRand standardBefore = standard;
  EXPECT_EQ(gameAfter.Next(), gameBefore.Next());
  EXPECT_EQ(standardAfter.Next(), standardBefore.Next());
}

}  // namespace
}  // namespace autoplay
