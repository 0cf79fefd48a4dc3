/*
 * Implements the boss pattern fixture. Start writes a one-phase boss table inside a temporary
 * folder, spawns the boss from it and steps frames until the entry glide ends. Frame records each
 * bullet, laser and bit the boss step spawned by comparing pool active flags before and after that
 * step, then steps the rest of the world. Volleys groups the recorded bullets by action frame.
 */
#include "tests/game_boss_a/pattern_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/tables/csv_table.h"
#include "tests/support/temp_dir.h"

namespace boss_pattern_test {
namespace {

// An object counts as spawned only if it is active now and was inactive in the snapshot taken
// before the boss step; typeOf gives each pool its own type value.
template <typename Pool>
void NoteSpawns(const Pool& pool, const std::vector<std::uint8_t>& wasActive, int a, int f,
                std::vector<Spawned>& out, auto typeOf) {
  // A frame's spawns pop the highest free indices first: descending index is firing order.
  for (int i = Pool::kCapacity - 1; i >= 0; --i) {
    const auto& o = pool[i];
    if (o.active == 0 || wasActive[static_cast<std::size_t>(i)] != 0) continue;
    out.push_back({a, f, typeOf(o), o.x, o.y, o.speed, o.direction, o.accel, o.accelDirection,
                   o.layer, static_cast<const void*>(o.owner), i});
  }
}

// Sized to the pool's capacity so that slot i of the snapshot matches pool index i.
template <typename Pool>
void Snapshot(const Pool& pool, std::vector<std::uint8_t>& out) {
  out.resize(Pool::kCapacity);
  for (int i = 0; i < Pool::kCapacity; ++i) out[static_cast<std::size_t>(i)] = pool[i].active;
}

}  // namespace

// The type is the offset of the bullet's animation set from g_firstBulletSet, so the first set
// gives type 0.
int BulletType(const CL_BULLET& bullet) {
  return bullet.anim.setIndex - g_firstBulletSet;
}

void PatternTest::SetUp() {
  PlayTest::SetUp();
  CL_PLAYER& player = Player();
  player.baseX = player.x = 240;
  player.baseY = player.y = 400;
  player.noCollision = 1;
}

CL_BOSS& PatternTest::Start(int action, double x, double y, int bossType) {
  {
    vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
    std::filesystem::create_directories("data/csv/boss");
    // The table holds x relative to 240, so the default (240, 120) is written as "0,120".
    const std::string at =
        std::to_string(static_cast<int>(x) - 240) + "," + std::to_string(static_cast<int>(y));
    std::ofstream("data/csv/boss/77.csv")
        << bossType << "," << action << "," << at << "\n1000000,100000," << at << "\n";
    EXPECT_TRUE(CL_BOSS::Spawn(kMidBoss, Boss(), 77));
  }
  // Bounded at 200 frames; the check below reports a glide that never ends.
  for (int i = 0; i < 200 && Boss().moving != 0; ++i) Frame();
  EXPECT_EQ(Boss().moving, 0);
  // Cleared so that nothing spawned during the entry is counted as pattern output.
  bullets_.clear();
  lasers_.clear();
  bits_.clear();
  return Boss();
}

void PatternTest::Frame() {
  OBJECT_WORLD& w = World();
  std::vector<std::uint8_t> bullets, lasers, bits;
  Snapshot(w.bullets, bullets);
  Snapshot(w.lasers, lasers);
  Snapshot(w.bits, bits);
  // Read before Step, so each spawn is tagged with the pattern frame that fired it.
  const int a = w.boss.actionFrame;
  const int f = w.boss.frameCounter;
  if (w.boss.active != 0) w.boss.Step();
  if (w.boss.moving == 0) {
    NoteSpawns(w.bullets, bullets, a, f, bullets_,
               [](const CL_BULLET& b) { return BulletType(b); });
    NoteSpawns(w.lasers, lasers, a, f, lasers_, [](const CL_LASER&) { return -1; });
    NoteSpawns(w.bits, bits, a, f, bits_, [](const CL_BIT&) { return -1; });
  }
  const auto playerLayer = [&w] { return w.player.layer; };
  const auto nothing = [](auto&) {};
  w.enemies.StepTwoPasses(playerLayer, nothing);
  w.bits.StepTwoPasses(playerLayer, nothing, &w.activeBitCount);
  w.shots.StepTwoPasses(playerLayer, nothing);
  w.player.Step();
  w.bullets.StepTwoPasses(playerLayer, nothing);
  w.lasers.StepTwoPasses(playerLayer, nothing);
  StepEffectLayerPass(w.effects, w.player, false);
  StepEffectLayerPass(w.effects, w.player, true);
  w.CheckCollisions();
  w.RunItems();
}

void PatternTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Stops as soon as actionFrame passes a; the guard bounds a pattern that stalls.
void PatternTest::RunThroughA(int a) {
  for (int guard = 0; guard < 20000 && Boss().actionFrame <= a; ++guard) Frame();
}

std::vector<Volley> PatternTest::Volleys() const {
  std::vector<Volley> volleys;
  for (const Spawned& s : bullets_) {
    // A new volley starts whenever A changes, so eight bullets on A 64 give one volley with count
    // 8, whose layer and first direction come from its first bullet.
    if (volleys.empty() || volleys.back().a != s.a) {
      volleys.push_back({s.a, 0, s.type, s.layer, s.direction, s.direction});
    }
    Volley& v = volleys.back();
    ++v.count;
    v.lastDirection = s.direction;
    if (v.type != s.type) v.type = -1;  // mixed
  }
  return volleys;
}

}  // namespace boss_pattern_test
