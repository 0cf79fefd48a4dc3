#include <cstdio>

#include "tests/game_boss_a/pattern_fixture.h"

namespace boss_pattern_test {
namespace {

TEST_F(PatternTest, DISABLED_Dump) {
  for (const int action : {10, 11, 12, 13, 14, 15, 16, 1000, 1001, 1002, 1003, 1006, 1007, 1008}) {
    Restart();
    Start(action);
    Frames(400);
    std::printf("action %d bits %zu lasers %zu\n", action, bits_.size(), lasers_.size());
    int n = 0;
    for (const Volley& v : Volleys()) {
      if (++n > 4) break;
      std::printf("  {%d, %d, %d, %d, %.17g, %.17g},\n", v.a, v.count, v.type, v.layer,
                  v.firstDirection, v.lastDirection);
    }
  }
}

}  // namespace
}  // namespace boss_pattern_test
