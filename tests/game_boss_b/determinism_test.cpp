// A fight through each family of patterns run twice from one seed must take the same course frame
// for frame: the same draws of the game's generator in the same frames and the same bullets,
// lasers and bits in the same places.
#include <cstdint>
#include <vector>

#include "kit/base/random.h"
#include "tests/game_boss_b/boss_fixture.h"

namespace boss_b_test {
namespace {

class FamilyFight : public BossPatternTest {
 protected:
  static void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  }
  static void MixObject(std::uint64_t& h, int index, const CL_OBJECT_DATA& o) {
    Mix(h, &index, sizeof index);
    for (const double v : {o.x, o.y, o.speed, o.direction, o.hitPoints}) Mix(h, &v, sizeof v);
    Mix(h, &o.layer, sizeof o.layer);
    Mix(h, &o.frameCounter, sizeof o.frameCounter);
  }
  template <typename Pool>
  static void MixPool(std::uint64_t& h, const Pool& pool) {
    for (int i = 0; i < Pool::kCapacity; ++i) {
      if (pool[i].active != 0) MixObject(h, i, pool[i]);
    }
  }

  // Each of the family's actions for 500 frames on a spinning boss, the player crossing the
  // field; one digest per frame.
  std::vector<std::uint64_t> Run(const std::vector<int>& actions) {
    Restart();
    std::vector<std::uint64_t> digests;
    for (const int action : actions) {
      StartPhase(action, 1200, 900).angleSpeed = 0.007853981633974483;
      for (int frame = 0; frame < 500; ++frame) {
        Player().x = 120 + frame % 240;
        Frame();
        std::uint64_t h = 14695981039346656037ull;
        kit::rng::Mt19937 next = kit::rng::GameGenerator();
        const std::uint32_t upcoming = next.Next();
        Mix(h, &upcoming, sizeof upcoming);
        MixPool(h, world_->bullets);
        MixPool(h, world_->lasers);
        MixPool(h, world_->bits);
        MixObject(h, -1, Boss());
        digests.push_back(h);
      }
    }
    return digests;
  }

  void ExpectSameTwice(const std::vector<int>& actions) {
    const auto first = Run(actions);
    const auto second = Run(actions);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      ASSERT_EQ(first[i], second[i]) << "first difference at frame " << i;
    }
    EXPECT_GT(DrawsMade(), 0);
  }
};

TEST_F(FamilyFight, LaserFormationAndCastingPatternsRepeat) {
  ExpectSameTwice({50, 51, 52, 53, 54, 55, 56});
}

TEST_F(FamilyFight, GunPointPatternsRepeat) {
  ExpectSameTwice({60, 61, 62, 63, 64, 65, 66});
}

}  // namespace
}  // namespace boss_b_test
