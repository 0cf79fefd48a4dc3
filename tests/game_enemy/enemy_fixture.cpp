#include "tests/game_enemy/enemy_fixture.h"

#include <filesystem>
#include <fstream>

#include "game/actors/bit.h"
#include "game/actors/bullet.h"
#include "game/actors/item.h"
#include "game/actors/laser.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "kit/system.h"
#include "shell/loop/global_objects.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"

namespace enemy_test {
namespace {

void Write(const std::filesystem::path& file, const char* text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

void EnemyWorld::SetUpTestSuite() {
  root_ = std::make_unique<vxo::test::TempDir>(vxo::test::TempDir::kEnter);
  kit::SetBackend(kit::Backend::Null);
  ASSERT_EQ(kit::Start(), 0);
  // Enemy types: 0 a 32 x 32 craft, 1 a wide 40 x 20 one, 2 a 16 x 16 bit. Bullet types 0-9 each
  // with a size of its own.
  Write("data/csv/boss.csv", "96,96,6,4,0,36\n");
  Write("data/csv/Enemy.csv", "32,32,4,4,0,10\n40,20,4,4,0,12\n16,16,4,4,0,8\n");
  Write("data/csv/Bullet.csv",
        "8,8,1,0,3,0\n10,10,1,0,4,0\n12,12,1,0,5,0\n14,14,1,0,6,0\n16,16,1,0,7,0\n"
        "18,18,1,0,8,0\n20,20,1,0,9,0\n22,22,1,0,10,0\n24,24,1,0,11,0\n26,26,1,0,12,0\n");
}

void EnemyWorld::TearDownTestSuite() {
  kit::Shutdown();
  root_.reset();
}

void EnemyWorld::SetUp() {
  ConstructDataTables();
  ResetAnimSets();
  ResetSeTable();
  RegisterSheetAnimSet(0, -1, 1, 64, 64, 0);
  RegisterSheetAnimSet(1, -1, 2, 64, 64, 0);
  ASSERT_TRUE(g_loadBoss.Read("data/csv/boss.csv", 0, 6));
  g_loadBoss.Load();
  ASSERT_TRUE(g_loadEnemy.Read("data/csv/Enemy.csv", 0, 6));
  g_loadEnemy.Load();
  ASSERT_TRUE(g_loadBullet.Read("data/csv/Bullet.csv", 0, 6));
  g_loadBullet.Load();
  kit::rng::SeedGame(20260);
  world_ = std::make_unique<OBJECT_WORLD>();
  world_->Reset();
  world_->ClearAll();
  // The ship stands still near the bottom middle; it is not stepped.
  CL_PLAYER& player = world_->player;
  player.baseX = player.x = 240;
  player.baseY = player.y = 400;
  // Fill every free stack once.
  Frame();
  shots_.clear();
}

void EnemyWorld::TearDown() {
  world_->Detach();
  world_.reset();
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
  enemy->insideField = p.x >= 0 && p.x <= 480 && p.y >= 0 && p.y <= 480 ? 1 : 0;
  ApplyEnemyType(*enemy, p.type);
  return *enemy;
}

void EnemyWorld::Frame(const CL_ENEMY* watched) {
  OBJECT_WORLD& w = *world_;
  const int watchedFrame = watched ? watched->frameCounter : 0;
  const int watchedRun = watched ? watched->actionCounter : 0;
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
  w.bullets.StepTwoPasses(playerLayer, nothing);
  w.lasers.StepTwoPasses(playerLayer, nothing);
  StepEffectLayerPass(w.effects, w.player, false);
  StepEffectLayerPass(w.effects, w.player, true);
  w.items.StepTwoPasses(playerLayer, nothing);
  ServiceSoundEffects();
}

void EnemyWorld::RunUntilScriptFrame(const CL_ENEMY& enemy, int f) {
  for (int guard = 0; guard < 5000; ++guard) {
    const int before = enemy.frameCounter;
    Frame(&enemy);
    if (before == f && enemy.frameCounter >= 0) return;
  }
  FAIL() << "the script never reached frame " << f;
}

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

int EnemyWorld::BulletType(const CL_BULLET& bullet) const {
  return bullet.anim.setIndex - g_firstBulletSet;
}

}  // namespace enemy_test
