// A boss fight through every action of a family, phase after phase, run twice from the same seeds:
// the two runs must agree frame by frame (every pool's objects, the boss, both generators).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/random.h"
#include "tests/game_boss_a/pattern_fixture.h"
#include "tests/support/temp_dir.h"

namespace boss_pattern_test {
namespace {

class FightRun : public PatternTest {
 protected:
  static std::uint64_t Mix(std::uint64_t h, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    return (h ^ bits) * 1099511628211ull;
  }

  std::uint64_t Hash() {
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](const CL_OBJECT_DATA& o) {
      if (o.active == 0) return;
      for (const double v : {o.x, o.y, o.speed, o.direction, o.angle, o.hitPoints}) h = Mix(h, v);
      h = Mix(h, o.layer);
      h = Mix(h, o.frameCounter);
    };
    const OBJECT_WORLD& w = World();
    for (const auto& o : w.bullets.objects) add(o);
    for (const auto& o : w.lasers.objects) add(o);
    for (const auto& o : w.bits.objects) add(o);
    for (const auto& o : w.items.objects) add(o);
    for (const auto& o : w.effects.effects) add(o);
    add(w.boss);
    h = Mix(h, w.boss.phaseIndex);
    h = Mix(h, static_cast<double>(kit::rng::GameGenerator().StateHash()));
    h = Mix(h, static_cast<double>(kit::rng::StdGenerator().State()));
    return h;
  }

  // A boss table whose phases run the actions in turn, each for 400 frames, and the fight to its
  // end with the ship weaving between the layers.
  std::vector<std::uint64_t> Fight(int bossType, const std::vector<int>& actions) {
    Restart();
    {
      vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
      std::filesystem::create_directories("data/csv/boss");
      std::ofstream table("data/csv/boss/78.csv");
      table << bossType << "," << actions.front() << ",0,110\n";
      for (std::size_t i = 0; i < actions.size(); ++i)
        table << "100000,400,0," << 110 + i * 5 << "\n";
      table.close();
      EXPECT_TRUE(CL_BOSS::Spawn(kMidBoss, Boss(), 78));
    }
    std::vector<std::uint64_t> hashes;
    for (int frame = 0; frame < 5000 && Boss().active != 0; ++frame) {
      Player().layer = static_cast<std::uint8_t>((frame / 150) % 2);
      Frame();
      hashes.push_back(Hash());
    }
    EXPECT_EQ(Boss().active, 0) << "the fight did not end";
    return hashes;
  }

  void ExpectRepeatable(int bossType, const std::vector<int>& actions) {
    const std::vector<std::uint64_t> first = Fight(bossType, actions);
    const std::vector<std::uint64_t> second = Fight(bossType, actions);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      ASSERT_EQ(first[i], second[i]) << "the runs part at frame " << i;
    }
  }
};

TEST_F(FightRun, BitWingAndLaserActionsRepeatFrameForFrame) {
  ExpectRepeatable(2, {10, 11, 12, 13});
}

TEST_F(FightRun, ChargedAndBeamActionsRepeatFrameForFrame) {
  ExpectRepeatable(2, {14, 15, 16});
}

TEST_F(FightRun, MidBossActionsRepeatFrameForFrame) {
  ExpectRepeatable(0, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008});
}

}  // namespace
}  // namespace boss_pattern_test
