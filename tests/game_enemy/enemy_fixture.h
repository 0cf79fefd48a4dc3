#pragma once
// A running object world with small type tables, enemies placed by hand (as a stage row would
// place them) and a frame that steps the pools in the world's order without the stage timeline or
// collisions, so that a script's shots and path can be watched frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/enemy/enemy.h"
#include "game/world/object_world.h"
#include "tests/support/small_world.h"

namespace enemy_test {

// A shot as it left its muzzle: the script frame it was fired on, its bullet type, start and
// motion.
struct Shot {
  int frame;
  int run;  // the script's run (its action counter) that fired it
  int type;
  double x, y;
  double speed, direction;
  int layer;
};

struct EnemyPlacement {
  int action = 0;
  double x = 100, y = -40;
  int layer = 0;
  int random1 = 1;  // so that tests of R1 mod n come at a known frame
  int groupCount = 1, member = 0;
  int hitPoints = 10;
  int type = 0;
};

class EnemyWorld : public vxo::test::SmallWorldTest {
 protected:
  void SetUp() override;
  // A fresh world, for tables of cases inside one test.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Takes an enemy from the pool and sets it up as a stage row does (inside-field entry included).
  CL_ENEMY& Place(const EnemyPlacement& placement);
  // One frame: enemies, bits, bullets, lasers, effects, items, each in two layer passes. Shots
  // fired by the enemies (and their bits) this frame are added to shots_, tagged with the frame
  // counter and the action counter `watched` had before the frame.
  void Frame(const CL_ENEMY* watched = nullptr);
  void Frames(int n, const CL_ENEMY* watched = nullptr) {
    for (int i = 0; i < n; ++i) Frame(watched);
  }
  // Runs frames until the watched enemy's script has run with frame counter f.
  void RunUntilScriptFrame(const CL_ENEMY& enemy, int f);
  int ActiveCount(int what) const;

  enum { kBullets, kLasers, kBits, kItems, kEffects };

  std::vector<Shot> shots_;

 private:
  std::vector<unsigned char> bulletWasActive_;
};

}  // namespace enemy_test
