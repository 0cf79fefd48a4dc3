/*
 * Builds a small object world for enemy tests and steps it one frame at a time. Place takes an
 * enemy from the pool and fills it in as a stage row would. Frame steps the enemies and bits,
 * records each bullet that became active during that step into shots_, then moves the shots,
 * effects and items. RunUntilScriptFrame repeats Frame until the watched script reaches a given
 * frame, and ActiveCount counts the live objects in one pool.
 */
#include "tests/game_enemy/enemy_fixture.h"

#include "game/actors/bit.h"
#include "game/actors/bullet.h"
#include "game/actors/item.h"
#include "game/actors/laser.h"
#include "game/world/spawn.h"

namespace enemy_test {

void EnemyWorld::SetUp() {
  // The ship stands still near the bottom middle; it is not stepped.
  ASSERT_NO_FATAL_FAILURE(MakeWorld(20260));
  // Fill every free stack once.
  Frame();
  // Clearing after the fill frame means each test starts with no recorded shots.
  shots_.clear();
}

CL_ENEMY& EnemyWorld::Place(const EnemyPlacement& p) {
  CL_ENEMY* enemy = world_->enemies.Take();
  EXPECT_NE(enemy, nullptr);
  enemy->random1 = p.random1;
  enemy->random2 = 0;
  enemy->active = 1;
  enemy->frameCounter = 0;
  enemy->baseX = enemy->x = p.x;
  enemy->baseY = enemy->y = p.y;
  enemy->type = p.type;
  enemy->actionId = p.action;
  enemy->hitPoints = p.hitPoints;
  enemy->initialHitPoints = p.hitPoints;
  enemy->layer = p.layer != 0 ? 1 : 0;
  enemy->memberIndex = p.member;
  enemy->groupCount = p.groupCount;
  // The bounds are inclusive on both axes, so (480, 0) counts as inside, while the default
  // placement at y = -40 starts outside.
  enemy->insideField = p.x >= 0 && p.x <= 480 && p.y >= 0 && p.y <= 480 ? 1 : 0;
  ApplyEnemyType(*enemy, p.type);
  return *enemy;
}

void EnemyWorld::Frame(const CL_ENEMY* watched) {
  OBJECT_WORLD& w = *world_;
  const int watchedFrame = watched ? watched->frameCounter : 0;
  const int watchedRun = watched ? watched->actionCounter : 0;
  // This snapshot is taken before any enemy or bit steps, so a shot is a slot that was inactive
  // here and is active after both steps.
  bulletWasActive_.assign(kBulletPoolSize, 0);
  for (int i = 0; i < kBulletPoolSize; ++i) bulletWasActive_[i] = w.bullets[i].active;
  auto playerLayer = [&w] { return w.player.layer; };
  auto nothing = [](auto&) {};
  w.enemies.StepTwoPasses(playerLayer, nothing);
  w.bits.StepTwoPasses(playerLayer, nothing);
  // Shots fired this frame have not moved yet: record them as they left the muzzle.
  // Spawns pop the highest free index first, so the firing order is the descending index order.
  for (int i = kBulletPoolSize - 1; i >= 0; --i) {
    const CL_BULLET& b = w.bullets[i];
    if (!b.active || bulletWasActive_[i]) continue;
    shots_.push_back(
        {watchedFrame, watchedRun, BulletType(b), b.x, b.y, b.speed, b.direction, b.layer});
  }
  StepShotsEffectsAndItems();
}

void EnemyWorld::RunUntilScriptFrame(const CL_ENEMY& enemy, int f) {
  for (int guard = 0; guard < 5000; ++guard) {
    const int before = enemy.frameCounter;
    Frame(&enemy);
    // Returns only after a frame that began with the counter at f and left it non-negative; if
    // 5000 frames pass without that, the test fails.
    if (before == f && enemy.frameCounter >= 0) return;
  }
  FAIL() << "the script never reached frame " << f;
}

// Any other value of `what` matches no case and returns 0.
int EnemyWorld::ActiveCount(int what) const {
  const OBJECT_WORLD& w = *world_;
  int n = 0;
  switch (what) {
    case kBullets:
      for (int i = 0; i < kBulletPoolSize; ++i) n += w.bullets[i].active;
      break;
    case kLasers:
      for (int i = 0; i < kLaserPoolSize; ++i) n += w.lasers[i].active;
      break;
    case kBits:
      for (int i = 0; i < kBitPoolSize; ++i) n += w.bits[i].active;
      break;
    case kItems:
      for (int i = 0; i < kItemPoolSize; ++i) n += w.items[i].active;
      break;
    case kEffects:
      for (const CL_EFECT_DATA& e : w.effects.effects) n += e.active;
      break;
  }
  return n;
}

}  // namespace enemy_test
