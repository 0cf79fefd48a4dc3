// The action table and the patterns of actions 0-6: their cycles, the bullets they fire, the
// order of their draws from the game's generator, and the pieces they leave to bits and lasers.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/boss/boss.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"
#include "tests/game_boss/boss_fixture.h"

namespace game_test {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(BossActionTable, KnowsEveryActionNumberOfTheTablesAndNothingElse) {
  struct Range {
    int first, last;
    bool known;
  };
  for (const Range r :
       {Range{-5, -1, false}, Range{0, 6, true}, Range{7, 9, false}, Range{10, 16, true},
        Range{17, 49, false}, Range{50, 56, true}, Range{57, 59, false}, Range{60, 66, true},
        Range{67, 999, false}, Range{1000, 1008, true}, Range{1009, 1100, false}}) {
    for (int a = r.first; a <= r.last; ++a) EXPECT_EQ(CL_BOSS::HasPattern(a), r.known) << a;
  }
}

class BossPatternTest : public BossTest {
 protected:
  // A mid-boss at (240, 120) running one long phase of the action.
  void StartAction(int action) {
    ASSERT_TRUE(
        SpawnTable(kMidBoss, "0," + std::to_string(action) + ",0,120", "100000,100000,0,120\n"));
    Player().hitPoints = 1000;
    RunToPatternStart();
  }
  // The boss's bullets fired in the last frame (stepped once since).
  int NewBullets() {
    int n = 0;
    for (const CL_BULLET& b : World().bullets.objects) {
      n += b.active != 0 && b.owner == &Boss() && b.frameCounter == 1 ? 1 : 0;
    }
    return n;
  }
};

TEST_F(BossPatternTest, Action0FiresEightyBulletsACycleInTheLayerItJustSwitchedTo) {
  ASSERT_NO_FATAL_FAILURE(StartAction(0));
  kit::rng::Mt19937 expected = kit::rng::GameGenerator();
  for (int cycle = 0; cycle < 2; ++cycle) {
    const std::uint8_t layerBefore = Boss().layer;
    int fired = 0;
    for (int f = 0; f <= 30; ++f) {
      ASSERT_EQ(Boss().frameCounter, f);
      const double bx = Boss().x;
      const double by = Boss().y;
      FrameClearingSounds();
      const int n = NewBullets();
      fired += n;
      EXPECT_EQ(n, f % 3 == 0 && f < 30 ? 8 : 0) << f;
      EXPECT_EQ(SoundRequested(SE_BOSSVEXEL), f == 0) << f;
      for (const CL_BULLET& b : World().bullets.objects) {
        if (b.active == 0 || b.owner != &Boss() || b.frameCounter != 1) continue;
        EXPECT_NE(b.layer, layerBefore);
        // Put 50 px out, then one step at speed 2, along the cycle's base angle + i π/4.
        EXPECT_NEAR(std::hypot(b.x - bx, b.y - by), 52, 1e-9);
        const double turn = std::remainder(b.direction - Boss().channelValue[0], kPi / 4);
        EXPECT_NEAR(turn, 0, 1e-9);
      }
    }
    EXPECT_EQ(fired, 80);
    EXPECT_NE(Boss().layer, layerBefore);
    const int r = expected.Draw(1000);
    EXPECT_EQ(Boss().channelValue[0], r * 0.006283185307179587);
    EXPECT_EQ(kit::rng::GameGenerator().StateHash(), expected.StateHash()) << cycle;
  }
}

TEST_F(BossPatternTest, TheBossCannotBeHitOnTheFrameItsCycleRestarts) {
  ASSERT_NO_FATAL_FAILURE(StartAction(0));
  for (int f = 0; f <= 32; ++f) {
    CL_SHOT* shot = World().shots.Take();
    ASSERT_NE(shot, nullptr);
    shot->active = 1;
    shot->layer = Boss().layer;
    shot->baseX = Boss().x;
    shot->baseY = Boss().y;
    shot->hitRadius = 10;
    shot->frameCounter = 5;
    shot->damage = 1;
    const double before = Boss().hitPoints;
    const std::uint8_t layer = Boss().layer;
    Frame();
    if (Boss().layer != layer) continue;  // the cycle's first frame moved the boss away
    // The frame that wrote F = -1 ends with F = 0: no collision.
    EXPECT_EQ(Boss().hitPoints < before, Boss().frameCounter != 0) << f;
  }
}

TEST_F(BossPatternTest, Action1BuildsItsFigureFromTheSpawnPointAndReleasesEachBulletOnce) {
  ASSERT_NO_FATAL_FAILURE(StartAction(1));
  const double bx = Boss().x;
  const double by = Boss().y;
  Frame();
  EXPECT_EQ(NewBullets(), 28);
  for (const CL_BULLET& b : World().bullets.objects) {
    if (b.active == 0) continue;
    EXPECT_EQ(b.x, bx);
    EXPECT_EQ(b.y, by);
    EXPECT_EQ(b.graceFrames, 240);
  }
  Frames(60);
  // Radius 120 about the spawn point, ring 1 turned by 45° from ring 0.
  for (const CL_BULLET& b : World().bullets.objects) {
    if (b.active == 0) continue;
    const double t = b.patternValue[2] * 2 * kPi / 14 + b.patternValue[1] * kPi / 4;
    const double radius = std::hypot(b.offsetX, b.offsetY);
    EXPECT_NEAR(radius, 120 * Boss().channelValue[0], 1e-6);
    EXPECT_NEAR(std::atan2(b.offsetY, b.offsetX), std::atan2(std::sin(t), std::cos(t)), 1e-9);
  }
  Frames(180 - 60);
  const CL_BULLET* watched = nullptr;
  for (const CL_BULLET& b : World().bullets.objects) {
    if (b.active != 0 && b.owner == &Boss()) watched = &b;
  }
  ASSERT_NE(watched, nullptr);
  EXPECT_EQ(watched->patternValue[0], 0);
  const double lastDx = watched->x - watched->prevX;
  const double lastDy = watched->y - watched->prevY;
  Frame();  // bullet frame 181: released (and shaped a last time)
  EXPECT_EQ(watched->patternValue[0], 1);
  const double ox = watched->offsetX;
  const double oy = watched->offsetY;
  const double speed = watched->speed;
  EXPECT_GT(speed, 0);
  Frame();
  // It flies on along its last motion before the release.
  EXPECT_NEAR(watched->x - watched->prevX, lastDx, 1e-9);
  EXPECT_NEAR(watched->y - watched->prevY, lastDy, 1e-9);
  Frames(5);
  EXPECT_EQ(watched->offsetX, ox);
  EXPECT_EQ(watched->offsetY, oy);
  EXPECT_EQ(watched->speed, speed);
}

TEST_F(BossPatternTest, Action2DrawsItsVariantOnceACycleAndTheGlideOnlyInVariantOne) {
  ASSERT_NO_FATAL_FAILURE(StartAction(2));
  kit::rng::Mt19937 expected = kit::rng::GameGenerator();
  bool seen[2] = {false, false};
  for (int cycle = 0; cycle < 8; ++cycle) {
    int fired = 0;
    double glideX = 0;
    double glideY = 0;
    for (int f = 0; f <= 260; ++f) {
      ASSERT_EQ(Boss().frameCounter, f);
      const double x = Boss().x;
      FrameClearingSounds();
      fired += NewBullets();
      if (f == 0) {
        const int variant = expected.Draw(1);
        ASSERT_EQ(Boss().patternVariant, variant);
        glideX = x;
        glideY = 60;
        if (variant == 1) {
          glideX = 140 + expected.Draw(201);
          glideY = 100;
        }
        EXPECT_EQ(kit::rng::GameGenerator().StateHash(), expected.StateHash());
        EXPECT_EQ(SoundRequested(SE_MAHOU), variant == 0);
        EXPECT_EQ(Boss().anim.current, variant == 0 ? 3 : 0);
      }
      if (f == 25) {
        EXPECT_NEAR(Boss().baseX, glideX, 1e-6);
        EXPECT_NEAR(Boss().baseY, glideY, 1e-6);
      }
      if (f == 159) {
        EXPECT_EQ(Boss().anim.current != 0, Boss().patternVariant == 0);
      }
      if (f == 160) {
        EXPECT_EQ(Boss().anim.current, 0);
      }
    }
    const int variant = Boss().patternVariant;
    seen[variant] = true;
    // Variant 0: 13 bursts of 3; variant 1: 9 double volleys of 3 from two muzzles.
    EXPECT_EQ(fired, variant == 0 ? 39 : 54) << variant;
    EXPECT_EQ(kit::rng::GameGenerator().StateHash(), expected.StateHash());
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(BossPatternTest, Action3SetsUpOnceAndCastsEvery471Frames) {
  ASSERT_NO_FATAL_FAILURE(StartAction(3));
  std::vector<int> casts;
  std::vector<int> aimed;
  for (int k = 0; k < 1100; ++k) {
    FrameClearingSounds();
    if (SoundRequested(SE_MAHOU)) casts.push_back(k);
    if (SoundRequested(SE_STARFALL)) aimed.push_back(k);
  }
  EXPECT_EQ(casts, (std::vector<int>{90, 561, 1032}));
  EXPECT_EQ(aimed, (std::vector<int>{120, 180, 240, 591, 651, 711, 1062}));
}

TEST_F(BossPatternTest, Action4SetsUpOnceAndDrawsTheCurtainBeforeTheRing) {
  ASSERT_NO_FATAL_FAILURE(StartAction(4));
  kit::rng::Mt19937 expected = kit::rng::GameGenerator();
  Player().baseY = Player().y = 400;
  const double mx = Boss().x + 80;
  const double my = Boss().y + 75;
  FrameClearingSounds();
  EXPECT_TRUE(SoundRequested(SE_MAHOU));
  const int curtain_c = expected.Draw(240);
  const int ring = expected.Draw(1000);
  EXPECT_EQ(Boss().channelValue[0], ring * 0.006283185307179587);
  EXPECT_EQ(kit::rng::GameGenerator().StateHash(), expected.StateHash());
  // 30 curtain bullets and a ring of 8 (its directions ch0 + i π/4 - 7π/8).
  EXPECT_EQ(NewBullets(), 38);
  std::vector<CL_BULLET*> curtain;
  int ringBullets = 0;
  for (CL_BULLET& b : World().bullets.objects) {
    if (b.active == 0) continue;
    if (b.blendMode == 2) {
      curtain.push_back(&b);
    } else {
      ++ringBullets;
      const double turn =
          std::remainder(b.direction - (Boss().channelValue[0] - 2.748893571891069), kPi / 4);
      EXPECT_NEAR(turn, 0, 1e-9);
      EXPECT_EQ(b.speed, 3);
    }
  }
  EXPECT_EQ(ringBullets, 8);
  ASSERT_EQ(curtain.size(), 30u);
  std::ranges::sort(curtain, {}, [](const CL_BULLET* b) { return b->x; });
  for (int k = 1; k < 60; ++k) {
    FrameClearingSounds();
    EXPECT_FALSE(SoundRequested(SE_MAHOU)) << k;     // the set-up runs once
    EXPECT_EQ(NewBullets(), k == 45 ? 30 : 0) << k;  // the left curtain
  }
  // After its 60-frame glide a curtain bullet has come 59/60 of the way from the right muzzle
  // (x + 80, y + 75) to (4 i + c - 50, 250), c = 240 + R(240).
  for (int i = 0; i < 30; ++i) {
    const double tx = 4 * i + 240 + curtain_c - 50;
    EXPECT_NEAR(curtain[static_cast<std::size_t>(i)]->baseX, mx + (tx - mx) * 59 / 60, 1e-6) << i;
    EXPECT_NEAR(curtain[static_cast<std::size_t>(i)]->baseY, my + (250 - my) * 59 / 60, 1e-6);
  }
  Frames(2);
  // From its frame 61 the curtain falls towards the player's half (below 250 then).
  EXPECT_EQ(curtain[0]->accel, 0.03);
  EXPECT_NEAR(curtain[0]->accelDirection, kPi / 2, 1e-12);
}

TEST_F(BossPatternTest, Action5FiresFromTwoMuzzlesEvery18FramesAfterFrame20) {
  ASSERT_NO_FATAL_FAILURE(StartAction(5));
  std::vector<int> volleys;
  const CL_BULLET* first = nullptr;
  for (int f = 0; f <= 60; ++f) {
    Frame();
    const int n = NewBullets();
    if (n > 0) {
      volleys.push_back(f);
      EXPECT_EQ(n, 6);
    }
    if (f == 36) {
      first = Boss().lastBullet;
      // The left muzzle fires last: (x - 80, y + 75), moved one step at speed 9 less 0.45.
      EXPECT_NEAR(std::hypot(first->x - (Boss().prevX - 80), first->y - (Boss().prevY + 75)), 8.55,
                  1e-6);
    }
  }
  EXPECT_EQ(volleys, (std::vector<int>{36, 54}));
  ASSERT_NE(first, nullptr);
  // Fired at 36, braking at -0.45 until its frame 20, moving off at 0.125 until 40.
  EXPECT_EQ(first->accel, 0.125);
  Frames(20);
  EXPECT_EQ(first->accel, 0.0);
}

TEST_F(BossPatternTest, Action6BitsCarryLasersThatDieWithThemAndEveryOwnedLaserIsPinned) {
  ASSERT_NO_FATAL_FAILURE(StartAction(6));
  Frame();  // A = 0
  std::vector<CL_BIT*> bits;
  for (CL_BIT& bit : World().bits.objects) {
    if (bit.active != 0) bits.push_back(&bit);
  }
  ASSERT_EQ(bits.size(), 2u);
  for (const CL_BIT* bit : bits) {
    EXPECT_EQ(bit->owner, &Boss());
    EXPECT_EQ(bit->hitPoints, 500);
    EXPECT_EQ(bit->alpha, 160);
    EXPECT_EQ(bit->noCollision, 1);
  }
  EXPECT_EQ(Boss().noCollision, 1);
  for (const CL_BIT* bit : bits) {
    EXPECT_NEAR(bit->offsetY,
                8 * std::cos(Boss().angle) * std::cos((Boss().lifeCounter) * kPi / 80), 1e-9);
  }
  Frames(100);  // A = 100: a laser from each bit
  std::vector<CL_LASER*> lasers;
  for (CL_LASER& laser : World().lasers.objects) {
    if (laser.active != 0) lasers.push_back(&laser);
  }
  ASSERT_EQ(lasers.size(), 2u);
  // A laser of someone else's is pinned below its owner as well.
  CL_ENEMY* enemy = World().enemies.Take();
  ASSERT_NE(enemy, nullptr);
  enemy->active = 1;
  enemy->hitPoints = 100;
  enemy->baseX = enemy->x = 60;
  enemy->baseY = enemy->y = 70;
  CL_LASER* foreign = SpawnLaser(9999, 0, 0, 0, 10, 0, 0);
  ASSERT_NE(foreign, nullptr);
  foreign->owner = enemy;
  CL_BIT* doomed = lasers[0]->owner == bits[0] ? bits[0] : bits[1];
  doomed->Kill();
  Frame();
  // The orphan is killed: it stops hitting at once and fades out.
  EXPECT_EQ(lasers[0]->noCollision, 1);
  EXPECT_LT(lasers[0]->alphaSpeed, 0);
  EXPECT_EQ(lasers[1]->noCollision, 0);
  EXPECT_EQ(lasers[1]->alphaSpeed, 0);
  EXPECT_EQ(foreign->baseX, enemy->x);
  EXPECT_EQ(foreign->baseY, enemy->y + 100);
  EXPECT_EQ(Boss().noCollision, 1);
  Frames(30);  // A = 131
  EXPECT_EQ(Boss().noCollision, 0);
  Frames(29);  // A = 160: the first ring of 14
  EXPECT_EQ(NewBullets(), 14);
  for (const CL_BULLET& b : World().bullets.objects) {
    if (b.active == 0 || b.frameCounter != 1) continue;
    const double turn = std::remainder(
        b.direction - (Boss().channelValue[0] - Boss().channelSpeed[0] - 2.9171931783333793),
        2 * kPi / 14);
    EXPECT_NEAR(turn, 0, 1e-9);
  }
  Frames(70);  // its fade runs once its 60 warning frames are over
  EXPECT_EQ(lasers[0]->active, 0);
  EXPECT_EQ(lasers[1]->active, 1);
}

}  // namespace
}  // namespace game_test
