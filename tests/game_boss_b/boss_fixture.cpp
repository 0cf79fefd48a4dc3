/*
 * Sets up a small seeded object world and puts the boss straight into one action, then steps it as
 * the world does, boss first and then the pools. On each frame it compares pool slots before and
 * after the boss's step, and records every newly active bullet or laser as a Fired entry with the
 * F and A the pattern ran with. The query helpers filter those records by A and by kind, list the
 * frames that fired, and count generator draws since the reseed in SetUp.
 */
#include "tests/game_boss_b/boss_fixture.h"

#include "kit/base/random.h"

namespace boss_b_test {

void BossPatternTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(MakeWorld(kSeed));
  // The stage timer is set far from every boss frame.
  world_->stageTimer = -100000;  // far from every boss frame
  world_->player.layer = 0;
  // The warm-up frame fills every free stack. Its spawns are then discarded, and the generator is
  // reseeded after it, so its draws are not counted.
  Frame();  // fill every free stack once
  fired_.clear();
  kit::rng::SeedGame(kSeed);  // the patterns' draws are counted from here
}

CL_BOSS& BossPatternTest::StartPhase(int action, double hitPoints, int timeLimit, double x,
                                     double y) {
  CL_BOSS& boss = world_->boss;
  // Clearing the sequence base first leaves no state from an earlier pattern.
  boss.CL_SEQUENCE_OBJECT::Clear();
  boss.active = 1;
  boss.anim.setIndex = 0;
  boss.kind = kMidBoss;
  boss.actionNumber = action;
  boss.phaseIndex = 0;
  boss.phaseCount = 2;
  boss.hitPoints = boss.hitPointsMax = hitPoints;
  boss.timeLeft = boss.timeMax = timeLimit;
  // Setting the base, current and previous positions to the same point means the boss does not
  // look as if it moved on its first frame.
  boss.baseX = boss.x = boss.prevX = x;
  boss.baseY = boss.y = boss.prevY = y;
  // The boss starts in the player's current layer.
  boss.layer = world_->player.layer;
  boss.moving = 0;
  boss.frameCounter = 0;
  boss.actionFrame = 0;
  return boss;
}

void BossPatternTest::Frame() {
  OBJECT_WORLD& w = *world_;
  // Snapshots of the active flags before the boss steps let the loops below count only slots that
  // became active during this step.
  std::vector<std::uint8_t> bulletWas(kBulletPoolSize), laserWas(kLaserPoolSize);
  for (int i = 0; i < kBulletPoolSize; ++i) bulletWas[i] = w.bullets[i].active;
  for (int i = 0; i < kLaserPoolSize; ++i) laserWas[i] = w.lasers[i].active;
  // F and A are read before the step, so each record carries the frames the pattern actually ran
  // with.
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
  // The callback does nothing, so stepping the pools runs no extra per-object action.
  auto nothing = [](auto&) {};
  w.enemies.StepTwoPasses(playerLayer, nothing);
  // Bits are also counted into activeBitCount as they step.
  w.bits.StepTwoPasses(playerLayer, nothing, &w.activeBitCount);
  StepShotsEffectsAndItems();
}

void BossPatternTest::RunThroughA(int a) {
  // The loop returns after the frame that started with action frame a. If a has already passed, it
  // waits for the cycle to come round, and fails after 20000 frames.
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
    // Only consecutive duplicates are merged, so an A that comes again after a different one is
    // listed again.
    if (out.empty() || out.back() != s.a) out.push_back(s.a);
  }
  return out;
}

int BossPatternTest::DrawsMade() const {
  // Walk a fresh generator forward until its next outputs are the game generator's next ones.
  const kit::rng::Mt19937 now = kit::rng::GameGenerator();
  kit::rng::Mt19937 reference(kSeed);
  // Each candidate offset is checked by comparing six outputs on copies of both generators, so
  // that one chance match is not taken as the position. If no offset up to 100000 matches, the
  // result is -1.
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

std::vector<CL_BIT*> BossPatternTest::BossBits() {
  std::vector<CL_BIT*> out;
  for (CL_BIT& bit : world_->bits.objects) {
    if (bit.active != 0 && bit.owner == &world_->boss) out.push_back(&bit);
  }
  return out;
}

}  // namespace boss_b_test
