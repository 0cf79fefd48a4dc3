// The player's volleys: a slow one of eight shots that converge and then fly straight up, or a
// normal one of four shots curving up from the sides and four straight ones.
#include <cmath>
#include <numbers>

#include "game/actors/player.h"
#include "game/world/object_world.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kUp = 3 * kPi / 2;

// A cleared shot of the player's layer that follows the ship (base relative to it).
CL_SHOT* TakeShot(OBJECT_WORLD& world) {
  // A full pool ends the volley early, so a volley can come out with fewer shots.
  CL_SHOT* shot = world.shots.Take();
  if (shot == nullptr) return nullptr;
  shot->active = 1;
  // The shot keeps the layer the ship had when it fired.
  shot->layer = world.player.layer;
  shot->faceMovement = 0;
  shot->SetGraph(g_playerShotPieces[0]);
  // The links make the shot's base an offset from the ship, so it moves with the ship until the
  // links are cleared.
  AddLink(shot->links, &shot->offsetX, &world.player.x, 0);
  AddLink(shot->links, &shot->offsetY, &world.player.y, 0);
  return shot;
}

void FireSlowVolley(OBJECT_WORLD& world, double s) {
  PlaySoundEffect(SE_SHOT2, 1);
  for (int i = 0; i < 8; ++i) {
    CL_SHOT* shot = TakeShot(world);
    if (shot == nullptr) return;
    // The pairs give base x values of -15, -15, -5, -5, 5, 5, 15 and 15. The first four aim at x =
    // -10 and the last four at x = 10.
    const int c = i / 2;
    const double e = i < 4 ? -10 : 10;
    shot->baseX = 10 * c - 15;
    shot->baseY = -10;
    shot->alpha = 80 + 50 * s;
    // Each shot starts aimed at its target point 50 pixels above. Over 8 frames the tweens turn it
    // straight up, raise its speed from 5 to 14 and lift its base from -10 to -30.
    shot->direction = std::atan2(-50.0, e - shot->baseX);
    shot->angle = shot->direction - kPi / 2;
    shot->speed = 5.0;
    AddTween(shot->tweens, &shot->direction, kUp, kTweenDouble, 8);
    AddTween(shot->tweens, &shot->speed, 14, kTweenDouble, 8);
    AddTween(shot->tweens, &shot->baseY, -30, kTweenDouble, 8);
    AddTween(shot->tweens, &shot->angle, 0, kTweenDouble, 8);
    // The two outermost shots end after 11 frames, so only six fly on.
    if (i == 0 || i == 7) AddTween(shot->tweens, &shot->active, 0, kTweenByte, 11);
  }
}

void FireNormalVolley(OBJECT_WORLD& world, double s) {
  PlaySoundEffect(SE_P_LASER, 0);
  // The values 0, 1, 5 and 6 give headings of π, 7π/6, 11π/6 and 2π: left, up-left, up-right and
  // right on a screen where y grows downward.
  for (const int i : {0, 1, 5, 6}) {
    CL_SHOT* shot = TakeShot(world);
    if (shot == nullptr) return;
    shot->baseX = 0;
    shot->baseY = 0;
    shot->alpha = 110 + 40 * s;
    shot->direction = kPi + i * kPi / 6;
    // Each curving shot starts turning toward straight up, and its turn rate tweens down to 0 over
    // 12 frames.
    shot->turnRate = WrapAngle(kPi / 2 - i * kPi / 6) / 12;
    AddLink(shot->links, &shot->angle, &shot->direction, kPi / 2);
    AddTween(shot->tweens, &shot->turnRate, 0, kTweenDouble, 12);
  }
  for (int i = 0; i < 4; ++i) {
    CL_SHOT* shot = TakeShot(world);
    if (shot == nullptr) return;
    // The straight shots sit at base x values of -30, -10, 10 and 30, 10 pixels above the ship.
    shot->baseX = 20 * i - 30;
    shot->baseY = -10;
    shot->alpha = 110 + 40 * s;
    shot->direction = kUp;
    shot->angle = kPi;
    shot->speed = 14;
  }
}

}  // namespace

void FirePlayerVolley() {
  OBJECT_WORLD& world = *g_objectWorld;
  ++g_volleyCount;
  // Over each cycle of three volleys, s takes the values 0.87, -0.87 and 0, so a normal volley's
  // alpha goes about 145, 75 and 110.
  const double s = std::sin(g_volleyCount * 2 * kPi / 3);
  if (world.player.slow == 1) {
    FireSlowVolley(world, s);
  } else {
    FireNormalVolley(world, s);
  }
}
