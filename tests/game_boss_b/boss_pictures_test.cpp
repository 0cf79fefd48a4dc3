// Pictures of a moment of each family of boss patterns on the gl back end with the game's own
// data set, kept in the screens folder for people to look at. Skipped until the data set has been
// generated into the run folder.
#include <gtest/gtest.h>

#include "game/world/object_world.h"
#include "shell/drawing/screen.h"
#include "tests/support/world_pictures.h"

namespace {

class BossPictures : public vxo::test::WorldPictureTest {
 protected:
  BossPictures() : WorldPictureTest(430) {}

  // The boss of a type in a phase of an action at (240, 130), run for some frames; the picture is
  // kept and the number of its lit pixels returned.
  int Shoot(const char* name, int bossType, int action, int frames, double spin = 0) {
    Frame();
    CL_BOSS& boss = world_->boss;
    boss.CL_SEQUENCE_OBJECT::Clear();
    boss.active = 1;
    boss.kind = kMainBoss;
    boss.bossType = bossType;
    boss.anim = ANIM_PLAYER{};
    boss.anim.setIndex = bossType + 2;
    boss.actionNumber = action;
    boss.phaseIndex = 0;
    boss.phaseCount = 2;
    boss.hitPoints = boss.hitPointsMax = 3000;
    boss.timeLeft = boss.timeMax = 3000;
    boss.baseX = boss.x = 240;
    boss.baseY = boss.y = 130;
    boss.angleSpeed = spin;
    for (int i = 0; i < frames; ++i) Frame();
    ComposeFrame();
    return vxo::test::KeepBackBuffer(name);
  }
};

TEST_F(BossPictures, FormationWithItsStar) {
  EXPECT_GT(Shoot("boss_action_54", 3, 54, 200, 0.007853981633974483), 4000);
}

TEST_F(BossPictures, CoreBitCirclesAndCurlingLasers) {
  EXPECT_GT(Shoot("boss_action_56", 3, 56, 420, 0.007853981633974483), 4000);
}

TEST_F(BossPictures, GunPointsLayingTheirWideRings) {
  EXPECT_GT(Shoot("boss_action_63", 1, 63, 400), 4000);
}

TEST_F(BossPictures, FlowerAndNoseFire) {
  EXPECT_GT(Shoot("boss_action_66", 1, 66, 200), 4000);
}

}  // namespace
