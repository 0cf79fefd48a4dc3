// A stage whose rows use every script, run twice from the same seeds through the world's own
// frame: the two runs must agree frame by frame (positions, layers and both generators).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/base/random.h"
#include "shell/tables/csv_table.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

constexpr int kScriptIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,  12,  13,  50,
                              51, 52, 53, 54, 55, 56, 57, 58, 100, 101, 102, 103, 104, 105, 106};

class StageRun : public EnemyWorld {
 protected:
  // frame, x from the centre, y, type, hit points, action, layer, hold, count, delay, x step, y
  // step
  static std::string StageRows() {
    std::string rows = "9000,0,9500,1,0,1\n";
    int frame = 0;
    int n = 0;
    for (const int id : kScriptIds) {
      const int count = id >= 100 ? 5 : 2;
      const int x = (n % 2 == 0 ? -120 : 120);
      const int y = n % 3 == 0 ? -40 : 120;  // some fly in, some flash in
      rows += std::to_string(frame) + "," + std::to_string(x) + "," + std::to_string(y) + ",0,8," +
              std::to_string(id) + "," + std::to_string(n % 2) + ",0," + std::to_string(count) +
              ",6,40,0\n";
      frame += 15;
      ++n;
    }
    return rows;
  }

  static std::uint64_t Mix(std::uint64_t h, double v) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof v);
    return (h ^ bits) * 1099511628211ull;
  }

  std::uint64_t Hash() const {
    const OBJECT_WORLD& w = *world_;
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](const CL_OBJECT_DATA& o) {
      if (!o.active) return;
      h = Mix(h, o.x);
      h = Mix(h, o.y);
      h = Mix(h, o.layer);
      h = Mix(h, o.frameCounter);
    };
    for (int i = 0; i < kEnemyPoolSize; ++i) add(w.enemies[i]);
    for (int i = 0; i < kBulletPoolSize; ++i) add(w.bullets[i]);
    for (int i = 0; i < kLaserPoolSize; ++i) add(w.lasers[i]);
    for (int i = 0; i < kBitPoolSize; ++i) add(w.bits[i]);
    for (int i = 0; i < kItemPoolSize; ++i) add(w.items[i]);
    h = Mix(h, static_cast<double>(kit::rng::GameGenerator().StateHash()));
    h = Mix(h, static_cast<double>(kit::rng::StdGenerator().State()));
    return h;
  }

  // One run of the stage from fixed seeds: the per-frame hashes, and the scripts that ran.
  std::vector<std::uint64_t> Play(std::set<int>& scriptsSeen) {
    std::filesystem::create_directories("data/csv/stage");
    std::ofstream("data/csv/stage/0.csv") << StageRows();
    EXPECT_TRUE(g_loadStage.Read("data/csv/stage/0.csv", 6, 12));
    g_loadStage.Load();
    g_loadStage.rowCursor = 0;
    world_->ValidateStageRows();
    world_->stageTimer = 0;
    world_->player.noCollision = 1;
    kit::rng::SeedGame(4242);
    kit::rng::SeedStd(0);
    std::vector<std::uint64_t> hashes;
    for (int f = 0; f < 900; ++f) {
      world_->Run();
      world_->RunItems();
      for (int i = 0; i < kEnemyPoolSize; ++i) {
        const CL_ENEMY& e = world_->enemies[i];
        if (e.active && e.frameCounter > 0) scriptsSeen.insert(e.actionId);
      }
      hashes.push_back(Hash());
    }
    return hashes;
  }
};

TEST_F(StageRun, EveryScriptRunsAndTwoRunsAgreeFrameByFrame) {
  std::set<int> seenFirst, seenSecond;
  const std::vector<std::uint64_t> first = Play(seenFirst);
  Restart();
  const std::vector<std::uint64_t> second = Play(seenSecond);
  EXPECT_EQ(seenFirst, std::set<int>(std::begin(kScriptIds), std::end(kScriptIds)));
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t f = 0; f < first.size(); ++f) {
    ASSERT_EQ(first[f], second[f]) << "the runs differ from frame " << f;
  }
}

}  // namespace
}  // namespace enemy_test
