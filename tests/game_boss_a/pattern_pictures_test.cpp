// Pictures of the boss's bit, wing, laser and mid-boss patterns on the gl back end with the game's
// own data set, kept in the screens folder for people to look at. Skipped until the data set has
// been generated into the run folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/world/object_world.h"
#include "shell/drawing/screen.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_pictures.h"

namespace {

class PatternPictures : public vxo::test::WorldPictureTest {
 protected:
  PatternPictures() : WorldPictureTest(420) {}

  // A boss of the type entering at (240, 120) to fight the action, run for the given frames after
  // its entry; then the picture is composed and kept. Returns how many of its pixels are lit.
  int Shoot(const char* name, int bossType, int action, int frames) {
    {
      // The boss table comes from a folder of its own: the data archive covers data/.
      vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
      std::filesystem::create_directories("data/csv/boss");
      std::ofstream("data/csv/boss/77.csv")
          << bossType << "," << action << ",0,120\n1000000,100000,0,120\n";
      EXPECT_TRUE(CL_BOSS::Spawn(kMidBoss, world_->boss, 77));
    }
    for (int i = 0; i < 90 + frames; ++i) Frame();
    ComposeFrame();
    return vxo::test::KeepBackBuffer(name);
  }
};

TEST_F(PatternPictures, FlankingLaserBitsAndTheGappedRing) {
  EXPECT_GT(Shoot("boss_act11", 0, 11, 150), 3000);
}

TEST_F(PatternPictures, SweepingLaserWithItsFallingShots) {
  EXPECT_GT(Shoot("boss_act13", 2, 13, 230), 3000);
}

TEST_F(PatternPictures, ChargedSpokesBetweenWingFans) {
  EXPECT_GT(Shoot("boss_act14", 2, 14, 130), 3000);
}

TEST_F(PatternPictures, AimedBeamAndItsCloud) {
  EXPECT_GT(Shoot("boss_act15", 2, 15, 215), 3000);
}

TEST_F(PatternPictures, MidBossHomingLasersRingAndSpiral) {
  EXPECT_GT(Shoot("boss_act1003", 0, 1003, 175), 3000);
}

TEST_F(PatternPictures, MidBossFiftyBitScreen) {
  EXPECT_GT(Shoot("boss_act1008", 0, 1008, 120), 3000);
}

}  // namespace
