#include "tests/game_boss_b/boss_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kit/base/random.h"
#include "kit/system.h"
#include "shell/loop/global_objects.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"

namespace boss_b_test {
namespace {

void Write(const std::filesystem::path& file, const char* text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

void BossPatternTest::SetUpTestSuite() {
  root_ = std::make_unique<vxo::test::TempDir>(vxo::test::TempDir::kEnter);
  kit::SetBackend(kit::Backend::Null);
  ASSERT_EQ(kit::Start(), 0);
  // Enemy type 2 is the small craft action 51's bits are made of; bullet types 0-9 each with a
  // size of its own.
  Write("data/csv/boss.csv", "96,96,6,4,0,36\n");
  Write("data/csv/Enemy.csv", "32,32,4,4,0,10\n40,20,4,4,0,12\n16,16,4,4,0,8\n");
  Write("data/csv/Bullet.csv",
        "8,8,1,0,3,0\n10,10,1,0,4,0\n12,12,1,0,5,0\n14,14,1,0,6,0\n16,16,1,0,7,0\n"
        "18,18,1,0,8,0\n20,20,1,0,9,0\n22,22,1,0,10,0\n24,24,1,0,11,0\n26,26,1,0,12,0\n");
}

void BossPatternTest::TearDownTestSuite() {
  kit::Shutdown();
  root_.reset();
}

void BossPatternTest::SetUp() {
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
  kit::rng::SeedGame(kSeed);
  world_ = std::make_unique<OBJECT_WORLD>();
  world_->Reset();
  world_->ClearAll();
  world_->stageTimer = -100000;  // far from every boss frame
  CL_PLAYER& player = world_->player;
  player.baseX = player.x = 240;
  player.baseY = player.y = 400;
  player.layer = 0;
  Frame();  // fill every free stack once
  fired_.clear();
  kit::rng::SeedGame(kSeed);  // the patterns' draws are counted from here
}

void BossPatternTest::TearDown() {
  world_->Detach();
  world_.reset();
}

CL_BOSS& BossPatternTest::StartPhase(int action, double hitPoints, int timeLimit, double x,
                                     double y) {
  CL_BOSS& boss = world_->boss;
  boss.CL_SEQUENCE_OBJECT::Clear();
  boss.active = 1;
  boss.anim.setIndex = 0;
  boss.kind = kMidBoss;
  boss.actionNumber = action;
  boss.phaseIndex = 0;
  boss.phaseCount = 2;
  boss.hitPoints = boss.hitPointsMax = hitPoints;
  boss.timeLeft = boss.timeMax = timeLimit;
  boss.baseX = boss.x = boss.prevX = x;
  boss.baseY = boss.y = boss.prevY = y;
  boss.layer = world_->player.layer;
  boss.moving = 0;
  boss.frameCounter = 0;
  boss.actionFrame = 0;
  return boss;
}

void BossPatternTest::Frame() {
  OBJECT_WORLD& w = *world_;
  std::vector<std::uint8_t> bulletWas(kBulletPoolSize), laserWas(kLaserPoolSize);
  for (int i = 0; i < kBulletPoolSize; ++i) bulletWas[i] = w.bullets[i].active;
  for (int i = 0; i < kLaserPoolSize; ++i) laserWas[i] = w.lasers[i].active;
  const int f = w.boss.frameCounter;
  const int a = w.boss.actionFrame;
  if (w.boss.active != 0) w.boss.Step();
  // Spawns pop the highest free index first: descending index order is the firing order.
  for (int i = kLaserPoolSize - 1; i >= 0; --i) {
    const CL_LASER& l = w.lasers[i];
    if (!l.active || laserWas[i]) continue;
    fired_.push_back({f,
                      a,
                      true,
                      l.sectionCount,
                      l.baseX,
                      l.baseY,
                      l.speed,
                      l.IsStraight() ? l.angle : l.direction,
                      l.layer,
                      l.owner,
                      i,
                      l.blendMode,
                      l.graceFrames,
                      l.turnRate,
                      l.accel,
                      l.accelDirection,
                      l.orbitRadius,
                      l.orbitRadiusSpeed,
                      l.orbitAngle,
                      l.orbitAngleSpeed});
  }
  for (int i = kBulletPoolSize - 1; i >= 0; --i) {
    const CL_BULLET& b = w.bullets[i];
    if (!b.active || bulletWas[i]) continue;
    fired_.push_back({f,
                      a,
                      false,
                      BulletType(b),
                      b.baseX,
                      b.baseY,
                      b.speed,
                      b.direction,
                      b.layer,
                      b.owner,
                      i,
                      b.blendMode,
                      b.graceFrames,
                      b.turnRate,
                      b.accel,
                      b.accelDirection,
                      b.orbitRadius,
                      b.orbitRadiusSpeed,
                      b.orbitAngle,
                      b.orbitAngleSpeed});
  }
  auto playerLayer = [&w] { return w.player.layer; };
  auto nothing = [](auto&) {};
  w.enemies.StepTwoPasses(playerLayer, nothing);
  w.bits.StepTwoPasses(playerLayer, nothing, &w.activeBitCount);
  w.bullets.StepTwoPasses(playerLayer, nothing);
  w.lasers.StepTwoPasses(playerLayer, nothing);
  StepEffectLayerPass(w.effects, w.player, false);
  StepEffectLayerPass(w.effects, w.player, true);
  w.items.StepTwoPasses(playerLayer, nothing);
  ServiceSoundEffects();
}

void BossPatternTest::RunThroughA(int a) {
  for (int guard = 0; guard < 20000; ++guard) {
    const int before = world_->boss.actionFrame;
    Frame();
    if (before == a) return;
  }
  FAIL() << "the pattern never ran with A = " << a;
}

std::vector<Fired> BossPatternTest::FiredAtA(int a) const {
  std::vector<Fired> out;
  for (const Fired& s : fired_) {
    if (s.a == a) out.push_back(s);
  }
  return out;
}

std::vector<Fired> BossPatternTest::LasersAtA(int a) const {
  std::vector<Fired> out;
  for (const Fired& s : FiredAtA(a)) {
    if (s.laser) out.push_back(s);
  }
  return out;
}

std::vector<Fired> BossPatternTest::BulletsAtA(int a) const {
  std::vector<Fired> out;
  for (const Fired& s : FiredAtA(a)) {
    if (!s.laser) out.push_back(s);
  }
  return out;
}

std::vector<int> BossPatternTest::VolleyFrames() const {
  std::vector<int> out;
  for (const Fired& s : fired_) {
    if (out.empty() || out.back() != s.a) out.push_back(s.a);
  }
  return out;
}

int BossPatternTest::DrawsMade() const {
  // Walk a fresh generator forward until its next outputs are the game generator's next ones.
  const kit::rng::Mt19937 now = kit::rng::GameGenerator();
  kit::rng::Mt19937 reference(kSeed);
  for (int n = 0; n < 100000; ++n) {
    kit::rng::Mt19937 a = now;
    kit::rng::Mt19937 b = reference;
    bool same = true;
    for (int k = 0; k < 6 && same; ++k) same = a.Next() == b.Next();
    if (same) return n;
    reference.Next();
  }
  return -1;
}

int BossPatternTest::BulletType(const CL_BULLET& bullet) const {
  return bullet.anim.setIndex - g_firstBulletSet;
}

std::vector<CL_BIT*> BossPatternTest::BossBits() {
  std::vector<CL_BIT*> out;
  for (CL_BIT& bit : world_->bits.objects) {
    if (bit.active != 0 && bit.owner == &world_->boss) out.push_back(&bit);
  }
  return out;
}

}  // namespace boss_b_test
