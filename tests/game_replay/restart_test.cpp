// The headless runner promises every start the state of a fresh program. The animation sets are
// the game's own globals: a second start after the kit went down must register them again and
// cut their frames from the images of the new start, or the ship, the enemies and the bosses
// point at images that no longer exist (on gl they were not drawn at all).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "autoplay/headless_game.h"
#include "kit/gfx.h"
#include "shell/sprites/anim.h"

namespace replay_check {
namespace {

struct FrameSeen {
  int set, entry, frame, width, height;
  bool operator==(const FrameSeen&) const = default;
  friend void PrintTo(const FrameSeen& f, std::ostream* os) {
    *os << "set " << f.set << " animation " << f.entry << " frame " << f.frame << ": " << f.width
        << "x" << f.height;
  }
};

// Every registered set's frames with the size the kit reports for each.
std::vector<FrameSeen> FramesOfEverySet() {
  std::vector<FrameSeen> seen;
  for (int s = 0; s < kAnimSetCount; ++s) {
    const ANIM_SET& set = g_animSets[s];
    if (!set.Registered()) continue;
    for (int e = 0; e < kAnimEntryCount; ++e) {
      const ANIM_ENTRY& entry = set.entries[e];
      for (int f = 0; f < entry.frameCount; ++f) {
        int w = 0, h = 0;
        kit::gfx::GetImageSize(entry.frames[static_cast<std::size_t>(f)], &w, &h);
        seen.push_back({s, e, f, w, h});
      }
    }
  }
  return seen;
}

std::vector<FrameSeen> StartAndLook() {
  HeadlessGame game(VXO_DEFAULT_RUN_DIR);
  EXPECT_TRUE(game.Start({.stage = 0}));
  for (int i = 0; i < 5; ++i) game.Step(0);
  return FramesOfEverySet();
}

TEST(HeadlessRestart, EveryStartRegistersTheAnimationSetsAnewOverItsOwnImages) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) GTEST_SKIP() << "no generated data set";
  const std::vector<FrameSeen> first = StartAndLook();
  const int lastSetFirst = g_lastAnimSet;
  ASSERT_FALSE(first.empty());
  for (const FrameSeen& f : first) {
    ASSERT_GT(f.width, 0) << "set " << f.set << " entry " << f.entry << " frame " << f.frame;
  }
  const std::vector<FrameSeen> second = StartAndLook();
  EXPECT_EQ(g_lastAnimSet, lastSetFirst);
  EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace replay_check
