// Animation players stepped over sets filled by hand (frame handles 100 + i), and the registry's
// bookkeeping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "shell/sprites/anim.h"

namespace {
using ::testing::ElementsAreArray;

// Both SetUp and TearDown empty the registry, because g_animSets and g_lastAnimSet are globals
// shared by every test in the program, and a set left registered here would refuse a later
// registration.
class AnimPlayer : public ::testing::Test {
 protected:
  void SetUp() override { ResetAnimSets(); }
  void TearDown() override { ResetAnimSets(); }

  // Fills animation e of set s with `count` frames 100 .. 100 + count - 1.
  static void Fill(int s, int e, int count, int backStep, int goBack, int next = -1) {
    // Each animation is rebuilt from scratch. A backStep of 0 stands for the frame count, as file
    // and sheet loading produce. Handles 100 + i let each value StepAnimPlayer returns be read
    // directly as a frame index.
    ANIM_ENTRY& entry = g_animSets[s].entries[e];
    entry.frameCount = count;
    entry.backStep = backStep != 0 ? backStep : count;
    entry.goBack = static_cast<std::uint8_t>(goBack);
    entry.next = next;
    entry.frames.clear();
    for (int i = 0; i < count; ++i) entry.frames.push_back(100 + i);
  }
  // Collects what each call draws, with -1 where it draws nothing.
  static std::vector<int> Run(ANIM_PLAYER& player, int calls) {
    std::vector<int> shown;
    for (int i = 0; i < calls; ++i) shown.push_back(StepAnimPlayer(player));
    return shown;
  }
};

// At 2 ticks per frame, 30 frames fill 60 calls. The 61st call shows 100 again because animation 0
// has neither go-back nor a next animation, so it loops from its first frame.
TEST_F(AnimPlayer, EachFrameShowsForTicksPerFrameCallsAndLoopsFromZero) {
  g_animSets[1].ticksPerFrame = 2;
  Fill(1, 0, 30, 0, 0);
  ANIM_PLAYER player{};
  player.setIndex = 1;
  std::vector<int> expected;
  for (int f = 0; f < 30; ++f) expected.insert(expected.end(), {100 + f, 100 + f});
  expected.push_back(100);
  EXPECT_THAT(Run(player, 61), ElementsAreArray(expected));
}

// With this fill, each call advances one frame. After ten calls the player reaches 109, and the
// next four calls stay there rather than looping.
TEST_F(AnimPlayer, BackStepOneHoldsTheLastFrame) {
  Fill(0, 1, 10, 1, 1);
  ANIM_PLAYER player{};
  player.current = 1;
  std::vector<int> shown = Run(player, 14);
  EXPECT_THAT(shown, ElementsAreArray(
                         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 109, 109, 109, 109}));
}

// Animation 1 has go-back set, so asking for 0 does not switch at once. It sets runningBack with 0
// pending and moves the index to 8. The next eight calls count down 107 … 100. The ninth call is
// in animation 0, whose only frame is 100.
TEST_F(AnimPlayer, GoingBackRunsTheAnimationBackwardsThenHandsOver) {
  Fill(0, 0, 1, 0, 0);
  Fill(0, 1, 10, 1, 1);
  ANIM_PLAYER player{};
  RequestAnimation(player, 1);  // animation 0 has no go-back: switches at once
  EXPECT_EQ(player.current, 1);
  Run(player, 12);  // plays 0-9 and holds 9
  RequestAnimation(player, 0);
  EXPECT_EQ(player.runningBack, 1);
  EXPECT_EQ(player.pending, 0);
  RequestAnimation(player, 0);  // already running back towards 0: nothing changes
  EXPECT_EQ(player.frameIndex, 8);
  EXPECT_THAT(Run(player, 9), ElementsAreArray({107, 106, 105, 104, 103, 102, 101, 100, 100}));
  EXPECT_EQ(player.current, 0);
  EXPECT_EQ(player.runningBack, 0);
}

// After 102, animation 0 hands over to animation 3. That animation shows 100 and 101, then loops,
// because it has no next of its own.
TEST_F(AnimPlayer, AForwardHandOverStartsTheNextAnimation) {
  Fill(2, 0, 3, 0, 0, /*next=*/3);
  Fill(2, 3, 2, 0, 0);
  ANIM_PLAYER player{};
  player.setIndex = 2;
  EXPECT_THAT(Run(player, 6), ElementsAreArray({100, 101, 102, 100, 101, 100}));
  EXPECT_EQ(player.current, 3);
}

// The request must leave frameIndex and tickCounter alone, so asking for the same animation on
// every frame does not restart it.
TEST_F(AnimPlayer, RequestingTheCurrentAnimationChangesNothing) {
  Fill(0, 2, 5, 0, 0);
  ANIM_PLAYER player{};
  player.current = 2;
  Run(player, 3);
  const ANIM_PLAYER before = player;
  RequestAnimation(player, 2);
  EXPECT_EQ(player.frameIndex, before.frameIndex);
  EXPECT_EQ(player.tickCounter, before.tickCounter);
}

// Mended: these cases read past the frame array; they now draw nothing.
TEST_F(AnimPlayer, DrawsNothingWhereTheAnimationHasNoFrame) {
  Fill(0, 1, 3, 0, 0, /*next=*/1);  // hands over to itself: the index runs off the end
  Fill(0, 2, 2, 0, 1);
  struct Case {
    const char* name;
    ANIM_PLAYER player;
  } cases[] = {
      {"empty animation", ANIM_PLAYER{0, 0, 0, 0, 0, 0}},
      {"set index out of range", ANIM_PLAYER{0, 0, 0, 40, 0, 0}},
      {"negative set index", ANIM_PLAYER{0, 0, 0, -1, 0, 0}},
      {"animation out of range", ANIM_PLAYER{0, 0, 0, 0, 6, 0}},
      {"frame index past the end", ANIM_PLAYER{0, 1, 7, 0, 2, 0}},
      {"running back towards itself", ANIM_PLAYER{1, 1, 0, 0, 2, 2}},
  };
  // Each case is stepped twice, so the -1 must also hold after the first step has had a chance to
  // change the player.
  for (Case& c : cases) {
    EXPECT_EQ(StepAnimPlayer(c.player), -1) << c.name;
    EXPECT_EQ(StepAnimPlayer(c.player), -1) << c.name;
  }
  // Animation 1 names itself as next. After its three frames the index runs past the end, and
  // every later call draws nothing.
  ANIM_PLAYER self{};
  self.current = 1;
  EXPECT_THAT(Run(self, 5), ElementsAreArray({100, 101, 102, -1, -1}));
}

// Set indices 0 to 39 are accepted. An index already taken ignores a second registration of either
// kind, so set 0 keeps its file kind and its sheetImage of -1.
TEST_F(AnimPlayer, RegistrationClaimsEachIndexOnceAndRefusesIndicesPastForty) {
  RegisterFileAnimSet(0, "a/", 1);
  EXPECT_EQ(g_lastAnimSet, 0);
  RegisterSheetAnimSet(0, 5, 2, 8, 8, 0);  // already registered: nothing
  EXPECT_EQ(g_lastAnimSet, 0);
  EXPECT_EQ(g_animSets[0].kind, AnimSetKind::Files);
  EXPECT_EQ(g_animSets[0].sheetImage, -1);
  RegisterSheetAnimSet(1, 5, 2, 8, 9, 16);
  EXPECT_EQ(g_lastAnimSet, 1);
  EXPECT_EQ(g_animSets[1].cellHeight, 9);
  EXPECT_EQ(g_animSets[1].sheetRowY, 16);
  EXPECT_EQ(g_animSets[1].ticksPerFrame, 2);
  for (int index : {40, 41, -1}) {
    RegisterSheetAnimSet(index, 5, 1, 8, 8, 0);
    RegisterFileAnimSet(index, "b/", 1);
  }
  EXPECT_EQ(g_lastAnimSet, 1);
  // LoadAnimSetEntry fills the animation of the most recently registered set, here set 1. Every
  // entry staying empty shows that animation indices 6 and -1 were both rejected.
  LoadAnimSetEntry(6, 1, 0, 0);  // no animation 6: refused
  LoadAnimSetEntry(-1, 1, 0, 0);
  for (const ANIM_ENTRY& entry : g_animSets[1].entries) EXPECT_EQ(entry.frameCount, 0);
}

}  // namespace
