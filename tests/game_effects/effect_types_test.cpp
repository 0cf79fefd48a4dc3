// The effect types: what each spawn makes, the standard generator's draws in their order, the
// first particles after the reseed, the alpha and scale each type runs through, and the rules of
// single types (banner placement, owned text, bursts, the boss warning, circles, sparks, drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/base/random.h"
#include "shell/loop/input.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_effects/effect_fixture.h"

namespace effects_test {
namespace {

constexpr double kPi = std::numbers::pi;
// One thousandth of a turn. Angles and directions are a draw modulo 1000 times this step, so a
// draw of 7719 gives 719 steps.
constexpr double kTurnStep = 2 * kPi / 1000;

// Types spawned from the parameter block rather than from an object.
bool FromParameters(int type) {
  // Spawn passes no source for these types.
  return type == 11 || type == 12 || type >= 14;
}

// The source's base (140, 260) differs from its position (150, 250), so a case can tell which of
// the two an effect copied. The player sits on the source.
class EffectTypes : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    source_.x = 150;
    source_.y = 250;
    source_.baseX = 140;
    source_.baseY = 260;
    world_.player.x = 150;
    world_.player.y = 250;
  }
  // Spawns a type the way its callers do; parameter types get position (200, 300), duration
  // 100, layer VIRTUAL and size 2.
  void Spawn(int type) {
    if (FromParameters(type)) {
      SetEffectParameters(*pool_, 200, 300, 100, 1, 2.0);
      // Type 14 also takes an orbit from the block; the orbit_circle pose checks that these four
      // values come through.
      if (type == 14) {
        pool_->parameterBlock.orbitRadius = 5;
        pool_->parameterBlock.orbitRadiusSpeed = 0.5;
        pool_->parameterBlock.orbitAngle = 1;
        pool_->parameterBlock.orbitAngleSpeed = 0.1;
      }
      SpawnEffect(type, *pool_, nullptr);
    } else {
      SpawnEffect(type, *pool_, &source_);
    }
  }
  CL_OBJECT_DATA source_;
};

// The standard generator's numbers after seed 0, as every spawn sees them.
std::vector<int> StdOutputs(int n) {
  // Same replay as StdStateAfter, but keeping each output.
  kit::rng::StdRand reference;
  reference.Seed(0);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(reference.Next());
  return out;
}

// Whatever the generator held before, the spawn reseeds it with 0, so both repeats give the same
// 500 effects.
TEST_F(EffectTypes, FirstParticlesAfterTheReseedAreAlwaysTheSame) {
  const std::vector<int> r = StdOutputs(8);
  // The first four outputs after seed 0 feed the first shard. 38 % 2 = 0 picks picture 0, 7719 %
  // 1000 gives 719 angle steps, 21238 % 50 = 38 gives speed 38 / 10 + 1 = 4.8, and 2437 % 1000
  // gives 437 direction steps.
  ASSERT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}), (std::vector<int>{38, 7719, 21238, 2437}));
  for (int repeat = 0; repeat < 2; ++repeat) {
    kit::rng::StdGenerator().Seed(999);  // whatever came before
    SpawnEffect(1, *pool_, &source_);
    const std::vector<CL_EFECT_DATA*> made = Active();
    ASSERT_EQ(made.size(), 500u);
    // Boss defeat: picture, angle, speed, direction, in that order of draws.
    const CL_EFECT_DATA& first = *made[0];
    EXPECT_EQ(first.graph, g_effectImages[0]);
    EXPECT_DOUBLE_EQ(first.angle, 719 * kTurnStep);
    EXPECT_DOUBLE_EQ(first.speed, 4.8);
    EXPECT_DOUBLE_EQ(first.direction, 437 * kTurnStep);
    EXPECT_EQ(first.accelDirection, first.direction);
    // The acceleration along the shard's own direction is -speed / 60, which brings it to rest
    // over its 60-frame life.
    EXPECT_DOUBLE_EQ(first.accel, -4.8 / 60);
    // It waits 25 frames before it shows.
    EXPECT_EQ(first.frameCounter, -25);
    EXPECT_EQ(first.lifetime, 60);
    EXPECT_EQ(first.baseX, 150);
    EXPECT_EQ(first.baseY, 250);
    EXPECT_EQ(first.blendMode, 2);
    EXPECT_EQ((std::vector<double>{first.red, first.green, first.blue}),
              (std::vector<double>{255, 100, 50}));
    const CL_EFECT_DATA& second = *made[1];
    // The second shard takes outputs 4 to 7 with the same formulas, so each shard uses four draws.
    EXPECT_EQ(second.graph, g_effectImages[r[4] % 2]);
    EXPECT_DOUBLE_EQ(second.angle, r[5] % 1000 * kTurnStep);
    EXPECT_DOUBLE_EQ(second.speed, r[6] % 50 / 10.0 + 1);
    EXPECT_DOUBLE_EQ(second.direction, r[7] % 1000 * kTurnStep);
    // Clearing and rebuilding lets the next repeat start from a full pool.
    ClearAllEffects(*pool_);
    Rebuild();
  }

  // Player hit, from a VIRTUAL source: picture, speed, direction; falling down the screen.
  source_.layer = 1;
  // The third output, 21238 % 1000 = 238, gives the direction. The acceleration of speed / 30
  // points straight down (π/2).
  SpawnEffect(3, *pool_, &source_);
  const CL_EFECT_DATA& hit = *Active()[0];
  EXPECT_EQ(hit.graph, g_effectImages[0]);
  EXPECT_DOUBLE_EQ(hit.speed, 1.9);
  EXPECT_DOUBLE_EQ(hit.direction, 238 * kTurnStep);
  EXPECT_DOUBLE_EQ(hit.accelDirection, kPi / 2);
  EXPECT_DOUBLE_EQ(hit.accel, 1.9 / 30);
  // A VIRTUAL source gives the blue tint; the real-layer debris pose is orange (255, 100, 0).
  EXPECT_EQ((std::vector<double>{hit.red, hit.green, hit.blue}),
            (std::vector<double>{150, 200, 255}));
}

// Draws of the standard generator per spawn, with a full and an empty pool, and of the kit's.
struct DrawCase {
  int type;
  // Standard generator draws for one spawn with every effect free.
  int stdDraws;
  // The same with no effect free: most types stop drawing, but type 9 still draws its 120.
  int stdDrawsEmptyPool;
  // Draws from the kit's game generator. Type 13's eight are two per spark, jitter then turn, for
  // its four sparks.
  int kitDraws;
};

class EffectDraws : public EffectTypes, public testing::WithParamInterface<DrawCase> {};

// Both generators must end exactly after the listed draws, so one extra or missing draw anywhere
// in a spawn fails the case.
TEST_P(EffectDraws, FollowTheWrittenOrderAndLeaveTheGeneratorAfterTheLast) {
  const DrawCase c = GetParam();
  // The kit's generator is compared by state hash with a reference Mt19937 that was seeded 5 and
  // advanced by the same count.
  kit::rng::SeedGame(5);
  kit::rng::Mt19937 kitReference(5);
  for (int i = 0; i < c.kitDraws; ++i) kitReference.Next();
  Spawn(c.type);
  EXPECT_EQ(kit::rng::StdGenerator().State(), StdStateAfter(c.stdDraws));
  EXPECT_EQ(kit::rng::GameGenerator().StateHash(), kitReference.StateHash());

  // After clearing, the spawn is repeated with an empty stack and compared with the empty-pool
  // count.
  ClearAllEffects(*pool_);
  LeaveFree(0);
  Spawn(c.type);
  EXPECT_EQ(kit::rng::StdGenerator().State(), StdStateAfter(c.stdDrawsEmptyPool));
}

INSTANTIATE_TEST_SUITE_P(Types, EffectDraws,
                         testing::Values(DrawCase{0, 0, 0, 0}, DrawCase{1, 1200, 0, 0},
                                         DrawCase{2, 0, 0, 0}, DrawCase{3, 110, 0, 0},
                                         DrawCase{4, 0, 0, 0}, DrawCase{6, 0, 0, 0},
                                         DrawCase{9, 120, 120, 0}, DrawCase{11, 0, 0, 0},
                                         DrawCase{13, 0, 0, 8}, DrawCase{19, 0, 0, 0}),
                         [](const auto& info) { return "type" + std::to_string(info.param.type); });

// What one spawn makes with a free pool: objects, their lifetimes and waits summed.
struct CountCase {
  int type;
  int objects;
  int lifetimes;
  // Waits are summed as -frameCounter, because a wait is stored as a negative counter.
  int waits;
};

class EffectCounts : public EffectTypes, public testing::WithParamInterface<CountCase> {};

// The pool starts full and untouched, so Active() holds exactly what this one spawn made.
TEST_P(EffectCounts, PerSpawn) {
  const CountCase c = GetParam();
  Spawn(c.type);
  int lifetimes = 0, waits = 0;
  const std::vector<CL_EFECT_DATA*> made = Active();
  for (const CL_EFECT_DATA* e : made) {
    lifetimes += e->lifetime;
    waits += -e->frameCounter;
  }
  EXPECT_EQ(static_cast<int>(made.size()), c.objects);
  EXPECT_EQ(lifetimes, c.lifetimes);
  EXPECT_EQ(waits, c.waits);
}

// Type 4 makes four rings and two banners: with the player on layer 0 that is 4 * 15 + 2 * 30 =
// 120 frames of lifetime. Type 7 makes five 50-frame entries, 250 in all. Types 2, 20 and -1 make
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Types, EffectCounts,
    testing::Values(CountCase{0, 1, 3, 0}, CountCase{1, 500, 17800, 10850}, CountCase{2, 0, 0, 0},
                    CountCase{3, 40, 1050, 45}, CountCase{4, 6, 120, 18}, CountCase{5, 3, 45, 9},
                    CountCase{6, 11, 380, 57}, CountCase{7, 5, 250, 0}, CountCase{8, 8, 608, 0},
                    CountCase{9, 480, 3840, 18720}, CountCase{10, 1, 8, 0},
                    CountCase{11, 2, 380, 30}, CountCase{12, 2, 190, 10}, CountCase{13, 4, 40, 0},
                    CountCase{14, 2, 199, 1}, CountCase{15, 1, 108, 0}, CountCase{16, 1, 20, 0},
                    CountCase{17, 1, 99, 0}, CountCase{18, 1, 5, 0}, CountCase{19, 2, 150, 0},
                    CountCase{20, 0, 0, 0}, CountCase{-1, 0, 0, 0}),
    [](const auto& info) {
      // Test names allow only letters, digits and underscores, so the negative type gets a word
      // instead of a minus sign.
      return info.param.type < 0 ? std::string("negative")
                                 : "type" + std::to_string(info.param.type);
    });

// How the first object of each group is set up: picture, colour, blend, layer, placement,
// orbit, speed, angle and facing. NAN leaves a value that comes from a draw unchecked.
enum Picture : int {
  kNoPicture = -1,
  // Codes from 100 up cannot clash with the 0-11 effect picture indexes.
  kWarning = 100,
  kLoginUpper,
  kLoginLower,
  kLaserA,
  kLaserC,
};
struct PoseCase {
  const char* name;
  int type;
  int sourceLayer;
  // Index into Active(), so the n-th effect the spawn took; it picks the first effect of a later
  // group.
  int taken;
  int picture;  // 0-11 for efect/N
  double red, green, blue;
  int blend, layer;
  double baseX, baseY;
  double orbitRadius, orbitRadiusSpeed, orbitRadiusAccel, orbitAngle, orbitAngleSpeed;
  double speed, angle;
  // Expected faceMovement value.
  int face;
};

// Maps a pose code to the handle made in SetUp. Any other value indexes g_effectImages, so only
// 0-11 may be used for those.
int PictureHandle(int picture) {
  switch (picture) {
    case kNoPicture:
      return -1;
    case kWarning:
      return g_warningImage;
    case kLoginUpper:
      return g_loginHalves[0];
    case kLoginLower:
      return g_loginHalves[1];
    case kLaserA:
      return g_laserAImage;
    case kLaserC:
      return g_laserGlowImage;
    default:
      return g_effectImages[picture];
  }
}

class EffectPoses : public EffectTypes, public testing::WithParamInterface<PoseCase> {};

TEST_P(EffectPoses, FirstObjectOfEachGroup) {
  const PoseCase c = GetParam();
  source_.layer = static_cast<std::uint8_t>(c.sourceLayer);
  // A source angle of 0.25 lets the afterimage case show that the angle is copied.
  source_.angle = 0.25;
  Spawn(c.type);
  const std::vector<CL_EFECT_DATA*> made = Active();
  ASSERT_LT(c.taken, static_cast<int>(made.size()));
  const CL_EFECT_DATA& e = *made[c.taken];
  EXPECT_EQ(e.graph, PictureHandle(c.picture));
  EXPECT_EQ((std::vector<double>{e.red, e.green, e.blue}),
            (std::vector<double>{c.red, c.green, c.blue}));
  EXPECT_EQ(e.blendMode, c.blend);
  EXPECT_EQ(e.layer, c.layer);
  EXPECT_EQ((std::pair{e.baseX, e.baseY}), (std::pair{c.baseX, c.baseY}));
  EXPECT_DOUBLE_EQ(e.orbitRadius, c.orbitRadius);
  EXPECT_DOUBLE_EQ(e.orbitRadiusSpeed, c.orbitRadiusSpeed);
  EXPECT_DOUBLE_EQ(e.orbitRadiusAccel, c.orbitRadiusAccel);
  // NAN marks a value that comes from a draw and is not checked.
  if (!std::isnan(c.orbitAngle)) {
    EXPECT_DOUBLE_EQ(e.orbitAngle, c.orbitAngle);
  }
  EXPECT_DOUBLE_EQ(e.orbitAngleSpeed, c.orbitAngleSpeed);
  if (!std::isnan(c.speed)) {
    EXPECT_DOUBLE_EQ(e.speed, c.speed);
  }
  if (!std::isnan(c.angle)) {
    EXPECT_DOUBLE_EQ(e.angle, c.angle);
  }
  EXPECT_EQ(e.faceMovement, c.face);
}

// NAN compares unequal to everything, so only isnan can find it.
constexpr double kSkip = NAN;

// Orbits close exactly as continuous motion r + v t + a t² / 2. The defeat spark's 150 with v =
// -300/14 and a = 300/196 reaches 0 with zero speed at t = 14. The banner's 30 with v = -2 and a =
// 60/900 does the same at t = 30. The enemy entry's 80 at -80/50 reaches 0 at t = 50, and its five
// copies start a fifth of a turn apart.
INSTANTIATE_TEST_SUITE_P(
    Types, EffectPoses,
    testing::Values(
        PoseCase{"afterimage", 0,   1, 0, kNoPicture, 50, 100, 255, 2,    1,
                 150,          250, 0, 0, 0,          0,  0,   0,   0.25, 0},
        PoseCase{
            "defeat_shard_virtual", 1, 1, 0, 0, 150, 200, 255, 2, 0, 150, 250, 0, 0, 0, 0, 0, 4.8,
            719 * kTurnStep,        0},
        PoseCase{"defeat_streak_real",
                 1,
                 0,
                 200,
                 3,
                 255,
                 100,
                 100,
                 2,
                 0,
                 150,
                 250,
                 0,
                 0,
                 0,
                 0,
                 0,
                 kSkip,
                 kSkip,
                 1},
        PoseCase{"defeat_streak_virtual",
                 1,
                 1,
                 200,
                 3,
                 150,
                 200,
                 255,
                 2,
                 0,
                 150,
                 250,
                 0,
                 0,
                 0,
                 0,
                 0,
                 kSkip,
                 kSkip,
                 1},
        PoseCase{"defeat_spark_real",
                 1,
                 0,
                 300,
                 7,
                 255,
                 100,
                 50,
                 2,
                 0,
                 150,
                 250,
                 150,
                 -2 * 150.0 / 14,
                 2 * 150.0 / 196,
                 kSkip,
                 0,
                 0,
                 0,
                 1},
        PoseCase{"defeat_spark_virtual",
                 1,
                 1,
                 300,
                 7,
                 150,
                 200,
                 255,
                 2,
                 0,
                 150,
                 250,
                 150,
                 -2 * 150.0 / 14,
                 2 * 150.0 / 196,
                 kSkip,
                 0,
                 0,
                 0,
                 1},
        PoseCase{
            "hit_debris_real", 3, 0, 0, 0, 255, 100, 0, 2, 0, 150, 250, 0, 0, 0, 0, 0, 1.9, 0, 0},
        PoseCase{"hit_streak_real",
                 3,
                 0,
                 30,
                 3,
                 255,
                 100,
                 0,
                 2,
                 0,
                 150,
                 250,
                 0,
                 0,
                 0,
                 0,
                 0,
                 kSkip,
                 0,
                 1},
        PoseCase{"hit_streak_virtual",
                 3,
                 1,
                 30,
                 3,
                 150,
                 200,
                 255,
                 2,
                 0,
                 150,
                 250,
                 0,
                 0,
                 0,
                 0,
                 0,
                 kSkip,
                 0,
                 1},
        PoseCase{"switch_ring", 4, 0, 0, 2, 50, 100, 255, 2, 0, 150, 250, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{"switch_banner", 4,          0, 4, kLoginLower, 255, 255, 255, 2, 0, 240, 90, 30,
                 -60.0 / 30,      60.0 / 900, 0, 0, 0,           0,   0},
        PoseCase{"refused_ring", 5, 0, 0, 2, 255, 100, 50, 2, 0, 150, 250, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{"boss_warning_sign",
                 6,
                 0,
                 0,
                 kWarning,
                 255,
                 255,
                 255,
                 2,
                 0,
                 240,
                 240,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 2 * kPi,
                 0},
        PoseCase{"boss_flash", 6, 0, 4, 4, 255, 100, 0, 2, 0, 240, 240, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{"boss_sweep", 6, 0, 8, 5, 255, 150, 50,          2, 0, 0,
                 240,          0, 0, 0, 0, 0,   24,  3 * kPi / 2, 0},
        PoseCase{"enemy_entry", 7,   0,  0,          kNoPicture, 255, 100,      50, 2, 1,
                 140,           260, 80, -80.0 / 50, 0,          0,   kPi / 30, 0,  0, 0},
        PoseCase{"enemy_entry_fourth",
                 7,
                 0,
                 3,
                 kNoPicture,
                 255,
                 100,
                 50,
                 2,
                 1,
                 140,
                 260,
                 80,
                 -80.0 / 50,
                 0,
                 2 * kPi * 3 / 5,
                 kPi / 30,
                 0,
                 0,
                 0},
        PoseCase{"muzzle", 10, 0, 0, 4, 255, 255, 255, 2, 0, 150, 250, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{
            "casting_outer", 12, 0, 0, 9, 255, 255, 255, 2, 0, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{
            "casting_inner", 12, 0, 1, 10, 255, 255, 255, 2, 0, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{"spark", 13, 0, 0, 1, 255, 100, 0, 2, 0, 150, 250, 0, 0, 0, 0, 0, 0, kSkip, 0},
        PoseCase{"orbit_circle",
                 14,
                 0,
                 1,
                 10,
                 255,
                 255,
                 255,
                 2,
                 0,
                 200,
                 300,
                 5,
                 0.5,
                 0,
                 1,
                 0.1,
                 0,
                 0,
                 0},
        PoseCase{"laser_muzzle",
                 15,
                 0,
                 0,
                 kLaserA,
                 255,
                 255,
                 255,
                 2,
                 1,
                 200,
                 300,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0},
        PoseCase{"laser_impact", 16, 0, 0, 4, 250, 177, 10, 2, 0, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0},
        PoseCase{"laser_glow", 17,  0, 0, kLaserA, 255, 255, 255, 2, 1,
                 200,          300, 0, 0, 0,       0,   0,   0,   0, 0},
        PoseCase{"laser_edge", 18,  0, 0, kLaserC, 255, 255, 255, 2, 0,
                 200,          300, 0, 0, 0,       0,   0,   0,   0, 0},
        PoseCase{"charge_gather",
                 19,
                 0,
                 0,
                 kNoPicture,
                 255,
                 255,
                 255,
                 2,
                 0,
                 200,
                 300,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0},
        PoseCase{"charge_ring", 19,  0, 1, 11, 255, 255, 255, 2, 0,
                 200,           300, 0, 0, 0,  0,   0,   0,   0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTypes, AFullPoolEndsAGroupAndTheNextGroupTriesAgain) {
  // Boss defeat with 100 free: the first group takes them all, the other groups find none.
  LeaveFree(100);
  // LeaveFree's effects are active too, so only the growth is compared.
  const size_t before = Active().size();
  SpawnEffect(1, *pool_, &source_);
  EXPECT_EQ(Active().size() - before, 100u);
  // The streak and spark groups find no free effect.
  EXPECT_EQ(ActiveWith(g_effectImages[3]).size(), 0u);
  EXPECT_EQ(ActiveWith(g_effectImages[7]).size(), 0u);
  // 400 draws, four for each of the 100 shards; the later groups draw nothing once the stack is
  // empty.
  EXPECT_EQ(kit::rng::StdGenerator().State(), StdStateAfter(400));

  // Boss entry with 5 free: four warning signs, one flash, no streak. Pool stacks with a none
  // entry on top: the group ends there and the next one takes the entry below.
  ClearAllEffects(*pool_);
  Rebuild();
  LeaveFree(5);
  SpawnEffect(6, *pool_, &source_);
  // Of five free effects, the warning signs take four, the flash takes the last and the sweep gets
  // none.
  EXPECT_EQ(ActiveWith(g_warningImage).size(), 4u);
  EXPECT_EQ(ActiveWith(g_effectImages[4]).size(), 1u);
  EXPECT_EQ(ActiveWith(g_effectImages[5]).size(), 0u);

  ClearAllEffects(*pool_);
  // A hand-built stack: effect 7 at the bottom and the none entry on top.
  pool_->freeCount = 2;
  pool_->freeStack[0] = 7;
  pool_->freeStack[1] = -1;
  SpawnEffect(4, *pool_, &world_.player);  // rings hit the none entry, the banners take index 7
  EXPECT_EQ(Active().size(), 1u);
  // Effect 7 shows the lower half because the player is on layer 0.
  EXPECT_EQ(pool_->effects[7].graph, g_loginHalves[1]);

  // Phase break with 5 free: the first burst gets five sparks, later bursts none.
  ClearAllEffects(*pool_);
  Rebuild();
  LeaveFree(5);
  SpawnEffect(9, *pool_, &source_);
  const auto sparks = ActiveWith(g_effectImages[6]);
  ASSERT_EQ(sparks.size(), 5u);
  for (const CL_EFECT_DATA* e : sparks) EXPECT_EQ(e->frameCounter, 0) << "all of burst 0";
}

// Alpha and scale as drawn on frame 0, on a middle frame and on the last frame of one effect.
struct RampCase {
  const char* name;
  int type;
  int playerLayer;
  int taken;  // the n-th effect the spawn took
  int lifetime;
  // Alpha and scale after the frame-0 step.
  double alpha0, scale0;
  int midFrame;
  double alphaMid;
  double alphaEnd, scaleEnd;
};

class EffectRamps : public EffectTypes, public testing::WithParamInterface<RampCase> {};

// After the wait the checks run after frame 0, after midFrame (-1 skips it) and after the last
// frame, when the effect must be inactive.
TEST_P(EffectRamps, AlphaAndScaleSequence) {
  const RampCase c = GetParam();
  world_.player.layer = static_cast<std::uint8_t>(c.playerLayer);
  Spawn(c.type);
  const std::vector<CL_EFECT_DATA*> made = Active();
  ASSERT_LT(c.taken, static_cast<int>(made.size()));
  CL_EFECT_DATA& e = *made[c.taken];
  ASSERT_EQ(e.lifetime, c.lifetime);
  while (e.frameCounter < 0) RunFrame();
  for (int frame = 0; frame <= c.lifetime; ++frame) {
    RunFrame();
    SCOPED_TRACE(frame);
    if (frame == 0) {
      EXPECT_NEAR(e.alpha, c.alpha0, 1e-6);
      EXPECT_NEAR(e.scale, c.scale0, 1e-6);
    }
    if (frame == c.midFrame) {
      EXPECT_NEAR(e.alpha, c.alphaMid, 1e-6);
    }
  }
  EXPECT_NEAR(e.alpha, c.alphaEnd, 1e-6);
  EXPECT_NEAR(e.scale, c.scaleEnd, 1e-6);
  EXPECT_EQ(e.active, 0);
}

// Ramps are linear per frame and are checked as stored, so end values can pass the range, as in
// 382.5 and -30. The muzzle goes 155, 77.5, 0 over 8 frames. The defeat spark adds 25.5 per step,
// 15 steps to 382.5, while its scale loses 0.8 / 14 each step. The burst spark takes 9 steps of
// 255 / 8 down from 255.
INSTANTIATE_TEST_SUITE_P(
    Types, EffectRamps,
    testing::Values(RampCase{"muzzle", 10, 0, 0, 8, 155, 0.2, 4, 77.5, 0, 1.0},
                    RampCase{"defeat_shard", 1, 0, 0, 60, 255, 2.5, 30, 127.5, 0, 1.5},
                    RampCase{"defeat_streak", 1, 0, 200, 30, 255, 0, 15, 127.5, 0, 1.5},
                    RampCase{"defeat_spark", 1, 0, 300, 14, 25.5, 1.2 - 0.8 / 14, 6, 178.5, 382.5,
                             1.2 - 15 * 0.8 / 14},
                    RampCase{"hit_debris", 3, 0, 0, 30, 255, 2.0, 15, 127.5, 0, 1.0},
                    RampCase{"hit_streak", 3, 0, 30, 15, 255, 0, -1, 0, 0, 1.0},
                    RampCase{"ring_into_virtual", 4, 1, 0, 20, 230.775, 0.7375, -1, 0, 14.025,
                             2.8625},
                    RampCase{"ring_into_real", 4, 0, 0, 15, 34 - 510.0 / 225, 3 - 0.4 + 6.0 / 225,
                             -1, 0, 544 - 510.0 / 225 * 136, 3 - 6.4 + 6.0 / 225 * 136},
                    RampCase{"banner", 4, 0, 4, 30, 0, 1.25, 15, 150, 0, 1.25},
                    RampCase{"refused_real", 5, 0, 0, 15, 255, 0.5, -1, 0, 0, 3.0},
                    RampCase{"refused_virtual", 5, 1, 0, 15, 0, 3.0, -1, 0, 255, 0},
                    RampCase{"warning_sign", 6, 0, 0, 60, 0, 2.9025, 20, 255, 0,
                             3.0 - 6.1 + 0.0025 * 61 * 62 / 2},
                    RampCase{"entry_flash", 6, 0, 4, 20, 255, 1.0, -1, 0, 0, 7.0},
                    RampCase{"entry_sweep", 6, 0, 8, 20, 155, 2.0, -1, 0, 0, 8.0},
                    RampCase{"enemy_entry", 7, 0, 0, 50, 50, 1.0, 25, 125, 200, 1.0},
                    RampCase{"bonus_text", 8, 0, 0, 76, 0, 1.4, 38, 120, 0, 1.4},
                    RampCase{"burst_spark", 9, 0, 0, 8, 255 - 255.0 / 8, 0.6 - 0.5 / 8, -1, 0,
                             255 - 9 * 255.0 / 8, 0.6 - 9 * 0.5 / 8},
                    RampCase{"laser_impact", 16, 0, 0, 20, 199, 0.1, 10, 200 - 66, -30, 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A ship below y 240 puts the banners at y 90, and one at 240 or above puts them at 390. New layer
// 1 shows the upper half, layer 0 the lower.
TEST_F(EffectTypes, LayerSwitchBannerSitsAwayFromTheShipAndNamesTheNewLayer) {
  struct Case {
    double shipY;
    int newLayer;
    double bannerY;
    int picture;
  };
  for (const Case c : {Case{241, 1, 90, 0}, Case{240, 0, 390, 1}, Case{100, 1, 390, 0}}) {
    SCOPED_TRACE(c.shipY);
    ClearAllEffects(*pool_);
    Rebuild();
    world_.player.y = c.shipY;
    world_.player.layer = static_cast<std::uint8_t>(c.newLayer);
    SpawnEffect(4, *pool_, &world_.player);
    const auto banners = ActiveWith(g_loginHalves[c.picture]);
    ASSERT_EQ(banners.size(), 2u);
    // The two banners orbit half a turn apart.
    EXPECT_EQ(banners[0]->baseY, c.bannerY);
    EXPECT_EQ(banners[0]->orbitAngle, 0);
    EXPECT_DOUBLE_EQ(banners[1]->orbitAngle, kPi);
    const auto rings = ActiveWith(g_effectImages[2]);
    ASSERT_EQ(rings.size(), 4u);
    // Rings into VIRTUAL last 20 frames, rings into real 15.
    EXPECT_EQ(rings[0]->lifetime, c.newLayer == 1 ? 20 : 15);
    EXPECT_DOUBLE_EQ(rings[0]->angleSpeed, -kPi / 60) << "even rings turn the other way";
    EXPECT_DOUBLE_EQ(rings[1]->angleSpeed, kPi / 60);
    EXPECT_DOUBLE_EQ(rings[2]->angleSpeed, -kPi / 60);
    EXPECT_DOUBLE_EQ(rings[3]->angleSpeed, kPi / 60);
  }
  // The rings follow the ship, also while they wait.
  world_.player.x = 300;
  world_.player.y = 50;
  // One frame after the player moves, every ring's base is the new position, including rings still
  // waiting.
  RunFrame();
  for (const CL_EFECT_DATA* ring : ActiveWith(g_effectImages[2])) {
    EXPECT_EQ(ring->baseX, 300);
    EXPECT_EQ(ring->baseY, 50);
  }
}

// With three free effects, all three copies show the block's picture but only the last one taken
// owns it, so it is deleted once when the pool clears.
TEST_F(EffectTypes, BonusTextIsOwnedByTheLastCopyTakenOrReleasedWhenNoneShowsIt) {
  int w = 0, h = 0;
  const int text = kit::gfx::MakeDrawTarget(64, 16, true);
  LeaveFree(3);
  pool_->parameterBlock.graph = text;
  SpawnEffect(8, *pool_, &source_);  // from the boss; the text still comes from the block
  const auto copies = ActiveWith(text);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0]->ownsGraph, 0);
  EXPECT_EQ(copies[1]->ownsGraph, 0);
  EXPECT_EQ(copies[2]->ownsGraph, 1);
  EXPECT_EQ(copies[2]->width, 64) << "the text's size comes with it";
  // The second copy starts at π/4 and turns 2π / 76 per frame, a full circle over its 76-frame
  // life.
  EXPECT_DOUBLE_EQ(copies[1]->orbitAngle, kPi / 4);
  EXPECT_DOUBLE_EQ(copies[1]->orbitAngleSpeed, 2 * kPi / 76);
  ClearAllEffects(*pool_);
  EXPECT_EQ(kit::gfx::GetImageSize(text, &w, &h), -1) << "deleted with its owner";

  const int unshown = kit::gfx::MakeDrawTarget(64, 16, true);
  // With no free effect no copy takes the picture, so the spawn itself deletes it.
  pool_->freeCount = 0;
  pool_->parameterBlock.graph = unshown;
  SpawnEffect(8, *pool_, &source_);
  EXPECT_EQ(kit::gfx::GetImageSize(unshown, &w, &h), -1) << "nothing holds it, so it is freed";
}

// Offsets are a draw % 40 - 20, so they fall within -20 to 19. Each burst's sparks are π/6 apart,
// so twelve of them cover a full turn and spark 12 begins the second burst.
TEST_F(EffectTypes, PhaseBreakSparksFollowTheSourceFromTheirBurstOffset) {
  const std::vector<int> r = StdOutputs(3);
  SpawnEffect(9, *pool_, &source_);
  const auto sparks = ActiveWith(g_effectImages[6]);
  ASSERT_EQ(sparks.size(), 480u);
  const CL_EFECT_DATA& k0 = *sparks[0];
  const CL_EFECT_DATA& k5 = *sparks[5];
  EXPECT_EQ(k0.baseX, r[1] % 40 - 20);
  EXPECT_EQ(k0.baseY, r[2] % 40 - 20);
  EXPECT_DOUBLE_EQ(k0.orbitAngle, r[0] % 1000 * kTurnStep);
  EXPECT_DOUBLE_EQ(k5.orbitAngle, r[0] % 1000 * kTurnStep + 5 * kPi / 6);
  EXPECT_EQ(sparks[12]->frameCounter, -2) << "the second burst waits two frames";
  // After the spawn the source moves, and the sparks' offset takes the new position on the next
  // frame.
  source_.x = 400;
  source_.y = 30;
  RunFrame();
  EXPECT_EQ(k0.offsetX, 400);
  EXPECT_EQ(k0.offsetY, 30);
  EXPECT_GT(k0.orbitRadius, 0) << "spreading out";
}

TEST_F(EffectTypes, BossWarningHoldsThePauseAndShowsTheStagesBoss) {
  world_.stage = 2;
  // Set 5 is registered with 80-pixel frames; the stage-2 boss picture is taken from it.
  RegisterSheetAnimSet(5, kit::gfx::MakeDrawTarget(80 * 4, 80, true), 3, 80, 80, 0);
  SpawnEffect(11, *pool_, nullptr);
  EXPECT_EQ(world_.countdown, 250);
  const std::vector<CL_EFECT_DATA*> made = Active();
  ASSERT_EQ(made.size(), 2u);
  const CL_EFECT_DATA& boss = *made[0];
  EXPECT_EQ(boss.anim.setIndex, 5);
  EXPECT_EQ(boss.anim.current, 0);
  // The 80-pixel frame is scaled to show 128 wide: 128 / 80 = 1.6.
  EXPECT_DOUBLE_EQ(boss.scale, 128.0 / 80);
  EXPECT_EQ(boss.frameCounter, -30);
  EXPECT_EQ(boss.blendMode, 1);
  EXPECT_EQ((std::pair{boss.baseX, boss.baseY}), (std::pair{100.0, 282.0}));
  const CL_EFECT_DATA& clip = *made[1];
  EXPECT_EQ(clip.graph, g_movieSlots[1].image);
  // No clip opened in this test: the clip effect keeps its time but shows nothing.
  EXPECT_EQ(clip.visible, 0);
  // After six frames the clip sits at (240, 240), and its scale has grown by one step of 0.0995
  // above 0.005.
  for (int frame = 0; frame < 6; ++frame) RunFrame();
  EXPECT_EQ((std::pair{clip.baseX, clip.baseY}), (std::pair{240.0, 240.0}));
  EXPECT_NEAR(clip.scale, 0.005 + 0.0995, 1e-12) << "grows from its sixth frame";
  // The boss fades in over its first ten frames after the wait, holds, and fades from frame 130.
  for (int frame = 6; frame < 30 + 11; ++frame) RunFrame();
  EXPECT_DOUBLE_EQ(boss.alpha, 255);
  for (int frame = 41; frame < 30 + 131; ++frame) RunFrame();
  // 130 frames past the wait, one fade step of 25.5, a tenth of 255, has been taken.
  EXPECT_DOUBLE_EQ(boss.alpha, 255 - 25.5);
}

TEST_F(EffectTypes, CastingCirclesGrowToTheirSizeUnlessThatIsZero) {
  SetEffectParameters(*pool_, 100, 100, 120, 0, 0.075);
  pool_->parameterBlock.orbitRadius = 5;  // only the orbiting circles read it
  // The inner circle waits 10 and lives 110, so both circles end on frame 120. They turn opposite
  // ways at π/120 per frame, half a turn over the duration.
  SpawnEffect(12, *pool_, nullptr);
  CL_EFECT_DATA& outer = *ActiveWith(g_effectImages[9])[0];
  CL_EFECT_DATA& inner = *ActiveWith(g_effectImages[10])[0];
  EXPECT_EQ(inner.frameCounter, -10);
  EXPECT_EQ(inner.lifetime, 110);
  EXPECT_DOUBLE_EQ(outer.angleSpeed, -kPi / 120);
  EXPECT_DOUBLE_EQ(inner.angleSpeed, kPi / 120);
  EXPECT_EQ(outer.orbitRadius, 0);
  for (int frame = 0; frame < 45; ++frame) RunFrame();
  // The decelerating profile stops one frame short of the distance.
  EXPECT_NEAR(outer.scale, 0.075 * 29 / 30, 1e-12);
  EXPECT_EQ(inner.scale, 0);
  // Both fade from 30 frames before their end; the tween fires on its 31st step.
  for (int frame = 45; frame <= 120; ++frame) RunFrame();
  EXPECT_EQ(outer.active, 0);
  // 31 steps of 200 / 30 down from 200 end at about -6.67.
  EXPECT_NEAR(outer.alpha, 200 - 31 * 200.0 / 30, 1e-9);
}

// Draws are taken per spark as a pair, jitter then turn, so the reference takes them in the same
// pairs from seed 42.
TEST_F(EffectTypes, SparksTakeTheKitsDrawsJitterFirstThenTurn) {
  source_.speed = 5;
  source_.direction = 1.0;
  kit::rng::SeedGame(42);
  std::vector<int> jitter, turn;
  for (int k = 0; k < 4; ++k) {
    jitter.push_back(RandomOffset(1000));
    turn.push_back(kit::rng::DrawGame(1000));
  }
  kit::rng::SeedGame(42);
  SpawnEffect(13, *pool_, &source_);
  const auto sparks = ActiveWith(g_effectImages[1]);
  ASSERT_EQ(sparks.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const CL_EFECT_DATA& e = *sparks[k];
    // Opposite the source's direction, the four sparks spread from -π/4 in steps of π/6, plus a
    // small jitter from the first draw of each pair.
    const double direction =
        1.0 + kPi + (k * kPi / 6 - kPi / 4) + jitter[k] * 0.00010471975511965977;
    EXPECT_DOUBLE_EQ(e.direction, direction);
    // The acceleration points back against the direction, so the 0.5 slows each spark.
    EXPECT_DOUBLE_EQ(e.accelDirection, direction + kPi);
    EXPECT_DOUBLE_EQ(e.accel, 0.5);
    EXPECT_DOUBLE_EQ(e.angle, turn[k] * kTurnStep);
  }
}

TEST_F(EffectTypes, LaserGlowsScaleByTheirPictureAndKeepTheLasersLayer) {
  // Size 8 on the 40-wide laser picture gives scale 2 * 8 / 40 = 0.4. The glow lives one frame
  // less than the duration of 30 and keeps the block's layer 1.
  SetEffectParameters(*pool_, 10, 20, 30, 1, 8.0);
  SpawnEffect(17, *pool_, nullptr);
  const CL_EFECT_DATA& glow = *Active()[0];
  EXPECT_EQ(glow.layer, 1);
  EXPECT_EQ(glow.altGraph, g_effectLaserBImage);
  EXPECT_EQ(glow.lifetime, 29);
  EXPECT_DOUBLE_EQ(glow.scale, 2 * 8.0 / 40);

  ClearAllEffects(*pool_);
  Rebuild();
  SetEffectParameters(*pool_, 10, 20, 30, 0, 8.0);
  SpawnEffect(15, *pool_, nullptr);
  CL_EFECT_DATA& muzzle = *Active()[0];
  // The opening step is 0.4375 * 8 / 40 = 0.0875 of scale per frame.
  const double opening = 0.4375 * 8.0 / 40;
  for (int frame = 0; frame <= 38; ++frame) RunFrame();
  EXPECT_NEAR(muzzle.scale, 4 * opening - 0.5 * opening * 5, 1e-12)
      << "opens four frames, closes at half the pace over the last ones";
}

TEST_F(EffectTypes, ChargeGathersOnTheEffectSheetAndSwellsItsRing) {
  // Set 0 is only given one 64 x 64 frame; the gathering is expected on set 1, the effect sheet.
  RegisterSheetAnimSet(0, kit::gfx::MakeDrawTarget(64, 64, true), 1, 64, 64, 0);
  const int sheet = kit::gfx::MakeDrawTarget(64 * 30, 64, true);
  RegisterSheetAnimSet(1, sheet, 2, 64, 64, 0);
  LoadAnimSetEntry(0, 30, 0, 0);
  SpawnChargeEffect(*pool_, 120, 80, 100, 0, 0, 0, 0);
  const auto made = Active();
  ASSERT_EQ(made.size(), 2u);
  CL_EFECT_DATA& gather = *made[0];
  CL_EFECT_DATA& ring = *made[1];
  EXPECT_EQ(gather.anim.setIndex, 1);
  EXPECT_DOUBLE_EQ(gather.scale, 0.7 * 100 / 64);
  EXPECT_EQ(ring.graph, g_effectImages[11]);
  // Picture 11 is 10 + 2 * 11 = 32 wide, so 60 steps of this growth reach a scale of 100 / 32, a
  // width of 100. After that the ring shrinks at twice the pace, 31 steps by frame 90.
  const double growth = 100.0 / (10 + 2 * 11) / 60;
  EXPECT_DOUBLE_EQ(ring.scaleSpeed, growth);
  TakeDrawLog();
  for (int frame = 0; frame < 60; ++frame) RunFrame();
  EXPECT_NEAR(ring.scale, 60 * growth, 1e-12);
  for (int frame = 60; frame <= 90; ++frame) RunFrame();
  EXPECT_NEAR(ring.scale, 60 * growth - 31 * 2 * growth, 1e-12);
  int sheetFrames = 0;
  for (const auto& r : TakeDrawLog()) sheetFrames += r.image != g_effectImages[11] ? 1 : 0;
  EXPECT_EQ(sheetFrames, 61) << "the gathering draws a sheet frame on each of its frames";
}

// On the player's layer the effect draws its own picture with alpha 200.9 given as 200. Outside it
// draws altGraph, with parameter 66 when dimming is on and 200 when it is off.
TEST_F(EffectTypes, DrawingUsesTheAlternatePictureOutsideThePlayersLayer) {
  struct Case {
    int effectLayer, dim;
    bool alternate;
    int param;
  };
  for (const Case c : {Case{0, 1, false, 200}, Case{1, 1, true, 66}, Case{1, 0, true, 200}}) {
    SCOPED_TRACE(testing::Message() << "layer " << c.effectLayer << " dim " << c.dim);
    ClearAllEffects(*pool_);
    Rebuild();
    g_input.config.dimOtherLayer = static_cast<std::uint8_t>(c.dim);
    CL_EFECT_DATA* e = TakeFreeEffect(*pool_);
    e->SetGraph(g_laserAImage);
    e->altGraph = g_effectLaserBImage;
    e->layer = static_cast<std::uint8_t>(c.effectLayer);
    e->alpha = 200.9;
    e->blendMode = 2;
    TakeDrawLog();
    RunFrame();
    const auto log = TakeDrawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].image, c.alternate ? g_effectLaserBImage : g_laserAImage);
    EXPECT_EQ(log[0].blendMode, 2);
    EXPECT_EQ(log[0].blendParam, c.param);
  }
  // An animated effect shows its own frame in either layer and leaves no afterimage.
  ClearAllEffects(*pool_);
  Rebuild();
  const int sheet = kit::gfx::MakeDrawTarget(64, 64, true);
  RegisterSheetAnimSet(0, sheet, 1, 64, 64, 0);
  LoadAnimSetEntry(0, 1, 0, 0);
  // An afterimage of a VIRTUAL source on a one-frame sheet starts at frame 3. It is set back to 0
  // so the single draw shows a real frame, tinted 50, 100, 255 as in the afterimage pose.
  source_.layer = 1;
  SpawnEffect(0, *pool_, &source_);
  CL_EFECT_DATA& after = *Active()[0];
  EXPECT_EQ(after.anim.current, 3);
  after.anim.current = 0;
  TakeDrawLog();
  RunFrame();
  const auto log = TakeDrawLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ((std::vector<int>{log[0].red, log[0].green, log[0].blue}),
            (std::vector<int>{50, 100, 255}));
}

}  // namespace
}  // namespace effects_test
