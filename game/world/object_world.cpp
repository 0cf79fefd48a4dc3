/*
 * Holds the world's frame loop, its two reset paths, the boss timeline and the seam object through
 * which the shell and the effects reach the world. Reset hooks this world into g_objectWorld, the
 * installed layer world and the effect pool's world. Detach undoes each hook only while it still
 * points here, and the destructor calls it. Run steps the boss timeline, then either the stage
 * rows or the boss, then the pools in a fixed order with the player between shots and bullets,
 * then draws the lasers and checks collisions.
 */
#include "game/world/object_world.h"

#include "game/effects/effect_pool.h"
#include "kit/gfx.h"
#include "shell/sound/sound.h"
#include "shell/tables/csv_table.h"
#include "shell/tables/resource_handles.h"

// The world as the shell's objects and the effects see it.
class OBJECT_WORLD::Seams final : public LayerWorld, public EffectWorld {
 public:
  explicit Seams(OBJECT_WORLD& world) : world_(world) {}
  int PlayerLayer() const override { return world_.player.layer; }
  void SpawnAfterimage(CL_OBJECT_DATA& source) override { SpawnEffect(0, world_.effects, &source); }
  CL_OBJECT_DATA& Player() override { return world_.player; }
  // With no host attached the stage index reads as 0.
  int StageIndex() const override { return world_.host != nullptr ? world_.host->StageIndex() : 0; }
  // With no host attached the countdown is dropped.
  void SetPauseCountdown(int frames) override {
    if (world_.host != nullptr) world_.host->SetPauseCountdown(frames);
  }

 private:
  OBJECT_WORLD& world_;
};

OBJECT_WORLD::OBJECT_WORLD() : seams_(std::make_unique<Seams>(*this)) {
  // The laser vertex buffer is sized once here, so drawing a frame does not need to grow it.
  laserBatch_.resize(kLaserBatchVertices);
}

OBJECT_WORLD::~OBJECT_WORLD() {
  Detach();
}

// Each hook is cleared only if it still names this world, so tearing down a world that another
// world's Reset has replaced leaves the newer hooks in place.
void OBJECT_WORLD::Detach() {
  if (g_objectWorld == this) g_objectWorld = nullptr;
  if (InstalledLayerWorld() == seams_.get()) InstallLayerWorld(nullptr);
  effects.world = nullptr;
}

namespace {
// The qualified call runs the base class's Clear even where the object type has its own. A free
// count of 0 makes Take return null until the pool's next StepTwoPasses rebuilds the stack.
template <typename Pool>
void ResetPool(Pool& pool) {
  for (auto& object : pool.objects) object.CL_SEQUENCE_OBJECT::Clear();
  pool.freeCount = 0;
}
}  // namespace

void OBJECT_WORLD::Reset() {
  g_objectWorld = this;
  InstallLayerWorld(seams_.get());
  effects.world = seams_.get();
  player.CL_SEQUENCE_OBJECT::Clear();
  ResetPool(bullets);
  ResetPool(bits);
  ResetPool(shots);
  ResetPool(enemies);
  ResetPool(lasers);
  ResetPool(items);
  InitEffectPool(effects);
  // The effect pool's free stack is also emptied after its init, matching the object pools.
  effects.freeCount = 0;
  boss.CL_SEQUENCE_OBJECT::Clear();
}

// Unlike Reset, this calls each type's own Clear, so every object gets its stage-start values, not
// just the base clearing.
void OBJECT_WORLD::ClearAll() {
  stageTimer = kStageStartTimer;
  player.Clear();
  bullets.ClearEach();
  bits.ClearEach();
  shots.ClearEach();
  enemies.ClearEach();
  lasers.ClearEach();
  items.ClearEach();
  ClearAllEffects(effects);
  boss.Clear();
}

void OBJECT_WORLD::WarningFlash() {
  if (host != nullptr) host->SetWarningFlash();
}

// Events fire when the timer equals a frame; with bossFrame 5000: 4820 starts a 180-frame music
// fade, the alarm, effect 11, a flash and the purge; 4860, 4900 and 4940 flash; 5000 spawns the
// boss; 5010 fades; 5120 starts the result. Run stops the timer while the boss is active, so
// frames after bossFrame count only frames without an active boss.
void OBJECT_WORLD::RunBossTimeline() {
  const STAGE_HEADER& header = g_loadStage.Header();
  const int boss = header.bossFrame;
  if (stageTimer == header.midBossFrame) {
    CL_BOSS::Spawn(kMidBoss, this->boss, header.midBossNumber);
  }
  if (stageTimer == boss - 180) {
    g_bgmState.fadeLength = 180;
    g_bgmState.fadeCounter = 0;
    g_bgmState.next = kBgmNextStop;
    SpawnEffect(11, effects);
    PlaySoundEffect(SE_ALARM, 0);
    WarningFlash();
    CancelBullets();
    for (CL_ENEMY& enemy : enemies.objects) {
      if (enemy.active != 0) enemy.Kill();
    }
    for (CL_BIT& bit : bits.objects) {
      if (bit.active != 0) bit.Kill();
    }
    for (CL_LASER& laser : lasers.objects) {
      if (laser.active != 0) laser.Kill();
    }
  }
  if (stageTimer == boss - 140 || stageTimer == boss - 100 || stageTimer == boss - 60) {
    WarningFlash();
  }
  if (stageTimer == boss) CL_BOSS::Spawn(kMainBoss, this->boss, header.bossNumber);
  if (stageTimer == boss + 10) {
    g_bgmState.fadeLength = 150;
    g_bgmState.fadeCounter = 0;
    g_bgmState.next = kBgmNextStop;
  }
  if (stageTimer == boss + 120 && host != nullptr) host->StartResult();
}

void OBJECT_WORLD::Run() {
  // Bilinear sampling covers the object steps and the laser batch; nearest is restored before the
  // collisions.
  kit::gfx::SetSampling(kit::gfx::kBilinear);
  RunBossTimeline();
  if (boss.active == 0) {
    SpawnStageEnemies();
  } else {
    boss.Step();
  }
  // Cleared before the enemy pass, so only an enemy stepped this frame with holdFlag 1 can hold
  // the timer.
  hold = 0;
  const auto playerLayer = [this] { return player.layer; };
  const auto nothing = [](auto&) {};
  enemies.StepTwoPasses(playerLayer, [this](CL_ENEMY& enemy) {
    if (enemy.holdFlag == 1) hold = 1;
  });
  bits.StepTwoPasses(playerLayer, nothing, &activeBitCount);
  shots.StepTwoPasses(playerLayer, nothing);
  // The player steps after the shots and bits but before the bullets and lasers.
  player.Step();
  bullets.StepTwoPasses(playerLayer, nothing);
  lasers.StepTwoPasses(playerLayer, nothing);
  DrawLasers();
  StepEffectLayerPass(effects, player, false);
  StepEffectLayerPass(effects, player, true);
  kit::gfx::SetSampling(kit::gfx::kNearest);
  CheckCollisions();
  // The stage rows run from -240 upward one frame at a time, so a frame with a holding enemy or a
  // live boss repeats the same timer value.
  if (boss.active == 0 && hold == 0) ++stageTimer;
}

void OBJECT_WORLD::RunItems() {
  // The items get the same two layer passes as the other pools, with no hook before each step.
  items.StepTwoPasses([this] { return player.layer; }, [](CL_ITEM&) {});
}

CL_ITEM* OBJECT_WORLD::SpawnItem(double x, double y, int layer) {
  // Take returns a cleared but inactive slot; setting active last means a null return leaves
  // nothing half-spawned.
  CL_ITEM* item = items.Take();
  if (item == nullptr) return nullptr;
  item->baseX = x;
  item->baseY = y;
  item->layer = static_cast<std::uint8_t>(layer);
  item->SetGraph(g_itemImage);
  item->active = 1;
  return item;
}

// Clears back-pointers so no bullet or laser keeps the address of an owner that is going away.
void OBJECT_WORLD::ForgetOwner(const CL_OBJECT_DATA& owner) {
  for (CL_BULLET& bullet : bullets.objects) {
    if (bullet.owner == &owner) bullet.owner = nullptr;
  }
  for (CL_LASER& laser : lasers.objects) {
    if (laser.owner == &owner) laser.owner = nullptr;
  }
}

void CancelBullets() {
  // Requires a world to be set (Reset sets it). An item is dropped only if the item pool has a
  // free slot; otherwise SpawnItem's null is ignored and the bullet still dies.
  OBJECT_WORLD& world = *g_objectWorld;
  for (CL_BULLET& bullet : world.bullets.objects) {
    if (bullet.active == 0) continue;
    if (bullet.layer == world.player.layer) world.SpawnItem(bullet.x, bullet.y, bullet.layer);
    bullet.Kill();
  }
}
