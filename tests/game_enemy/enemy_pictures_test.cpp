// Pictures of enemy waves on the gl back end with the game's own data set, one per family of
// scripts, kept in the screens folder for people to look at. Skipped until the data set has been
// generated into the run folder.
#include <gtest/gtest.h>

#include <vector>

#include "game/world/object_world.h"
#include "game/world/spawn.h"
#include "kit/base/random.h"
#include "shell/drawing/screen.h"
#include "tests/support/world_pictures.h"

namespace {

struct Member {
  int action;
  double x, y;
  int layer;
  int groupCount, member;
  int type;
};

class EnemyPictures : public vxo::test::WorldPictureTest {
 protected:
  EnemyPictures() : WorldPictureTest(430) {}

  void Place(const Member& m) {
    Frame();  // a fresh free stack for every member
    CL_ENEMY* e = world_->enemies.Take();
    ASSERT_NE(e, nullptr);
    e->random1 = kit::rng::DrawGame(1000);
    e->random2 = kit::rng::DrawGame(1000);
    e->active = 1;
    e->baseX = m.x;
    e->baseY = m.y;
    e->type = m.type;
    e->actionId = m.action;
    e->hitPoints = e->initialHitPoints = 1000;
    e->layer = static_cast<std::uint8_t>(m.layer);
    e->memberIndex = m.member;
    e->groupCount = m.groupCount;
    ApplyEnemyType(*e, m.type);
  }

  // Runs the wave, then composes and keeps the picture; returns how many of its pixels are lit.
  int Shoot(const char* name, const std::vector<Member>& wave, int frames) {
    for (const Member& m : wave) Place(m);
    for (int i = 0; i < frames; ++i) Frame();
    ComposeFrame();
    return vxo::test::KeepBackBuffer(name);
  }
};

TEST_F(EnemyPictures, EarlyFamilyGunshipTurretAndBitCarrier) {
  const int lit = Shoot("enemy_wave_0_13",
                        {{3, 240, -60, 0, 1, 0, 0},
                         {9, 520, 140, 0, 1, 0, 0},
                         {12, 120, -30, 0, 1, 0, 0},
                         {0, 60, 300, 0, 2, 0, 0},
                         {0, 420, 300, 1, 2, 1, 0}},
                        200);
  EXPECT_GT(lit, 2000);
}

TEST_F(EnemyPictures, MiddleFamilySpiralsBouncesAndSweeps) {
  const int lit = Shoot("enemy_wave_50_58",
                        {{53, 240, -60, 0, 1, 0, 0},
                         {55, 120, -60, 1, 1, 0, 0},
                         {58, 400, -40, 0, 1, 0, 0},
                         {51, 360, -40, 0, 1, 0, 0}},
                        130);
  EXPECT_GT(lit, 2000);
}

TEST_F(EnemyPictures, LastFamilyRingsBeamAndDance) {
  std::vector<Member> wave;
  for (int m = 0; m < 8; ++m) wave.push_back({102, 240, -40, m % 2, 8, m, 0});
  wave.push_back({104, 120, -40, 0, 1, 0, 0});
  for (int m = 0; m < 5; ++m) wave.push_back({106, 240, -40, 0, 5, m, 0});
  const int lit = Shoot("enemy_wave_100_106", wave, 180);
  EXPECT_GT(lit, 2000);
}

}  // namespace
