/*
 * Builds a small headless object world for tests that fire shots frame by frame. The suite setup
 * enters a temporary folder, starts the kit on its null back end and writes three small CSV tables
 * there. MakeWorld reloads those tables into the global loaders, registers two sheet animation
 * sets, seeds the game's generator and builds a cleared world. TearDown detaches and frees that
 * world. StepShotsEffectsAndItems then steps the bullet, laser, effect and item pools without any
 * per-object callback.
 */
#include "tests/support/small_world.h"

#include <filesystem>
#include <fstream>

#include "kit/base/random.h"
#include "kit/system.h"
#include "shell/loop/global_objects.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"

namespace vxo::test {
namespace {

// Folders are made first because an ofstream does not create them. The stream is a temporary, so
// the text is flushed and the file is closed at the end of the statement, before anything reads
// it.
void Write(const std::filesystem::path& file, const char* text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

void SmallWorldTest::SetUpTestSuite() {
  // This must come before the writes below: entering the folder makes the relative data/csv paths
  // land inside it. It is freed only after kit::Shutdown.
  root_ = std::make_unique<TempDir>(TempDir::kEnter);
  kit::SetBackend(kit::Backend::Null);
  ASSERT_EQ(kit::Start(), 0);
  // Every row has six values, the same count that MakeWorld passes to Read.
  Write("data/csv/boss.csv", "96,96,6,4,0,36\n");
  Write("data/csv/Enemy.csv", "32,32,4,4,0,10\n40,20,4,4,0,12\n16,16,4,4,0,8\n");
  Write("data/csv/Bullet.csv",
        "8,8,1,0,3,0\n10,10,1,0,4,0\n12,12,1,0,5,0\n14,14,1,0,6,0\n16,16,1,0,7,0\n"
        "18,18,1,0,8,0\n20,20,1,0,9,0\n22,22,1,0,10,0\n24,24,1,0,11,0\n26,26,1,0,12,0\n");
}

void SmallWorldTest::TearDownTestSuite() {
  kit::Shutdown();
  root_.reset();
}

void SmallWorldTest::MakeWorld(std::uint32_t seed) {
  ConstructDataTables();
  ResetAnimSets();
  ResetSeTable();
  RegisterSheetAnimSet(0, -1, 1, 64, 64, 0);
  RegisterSheetAnimSet(1, -1, 2, 64, 64, 0);
  // An ASSERT in a void helper returns only from MakeWorld, so a failed read leaves the rest of
  // the world unbuilt while the calling test still runs.
  ASSERT_TRUE(g_loadBoss.Read("data/csv/boss.csv", 0, 6));
  g_loadBoss.Load();
  ASSERT_TRUE(g_loadEnemy.Read("data/csv/Enemy.csv", 0, 6));
  g_loadEnemy.Load();
  ASSERT_TRUE(g_loadBullet.Read("data/csv/Bullet.csv", 0, 6));
  g_loadBullet.Load();
  kit::rng::SeedGame(seed);
  world_ = std::make_unique<OBJECT_WORLD>();
  world_->Reset();
  world_->ClearAll();
  CL_PLAYER& player = world_->player;
  // The chained assignments set the base position and the current position to the same point.
  player.baseX = player.x = 240;
  player.baseY = player.y = 400;
}

void SmallWorldTest::TearDown() {
  // World_ stays null in tests that never called MakeWorld, and then there is nothing to detach.
  if (world_ == nullptr) return;
  world_->Detach();
  world_.reset();
}

void SmallWorldTest::StepShotsEffectsAndItems() {
  OBJECT_WORLD& w = *world_;
  // The lambda reads the player's layer at each call, so it always returns the current value
  // rather than a copy taken here.
  auto playerLayer = [&w] { return w.player.layer; };
  // A generic no-op that accepts any object, so the pools are stepped with no per-object hook.
  auto nothing = [](auto&) {};
  w.bullets.StepTwoPasses(playerLayer, nothing);
  w.lasers.StepTwoPasses(playerLayer, nothing);
  StepEffectLayerPass(w.effects, w.player, false);
  StepEffectLayerPass(w.effects, w.player, true);
  w.items.StepTwoPasses(playerLayer, nothing);
  ServiceSoundEffects();
}

int SmallWorldTest::BulletType(const CL_BULLET& bullet) const {
  // Turns an absolute animation set index into a type number from zero. For example, a set index
  // of g_firstBulletSet + 3 gives 3.
  return bullet.anim.setIndex - g_firstBulletSet;
}

}  // namespace vxo::test
