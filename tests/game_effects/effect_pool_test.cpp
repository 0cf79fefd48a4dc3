// The pool: hand-out order, the two layer passes and the free-stack rebuild, the parameter block
// lasting one spawn, clearing, and the life of one effect from its wait to its end.
#include <gtest/gtest.h>

#include "kit/base/random.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_effects/effect_fixture.h"

namespace effects_test {
namespace {

using EffectPool = EffectTest;

// After setup the stack holds every index with 1999 on top. A taken effect is active with lifetime
// -1 and is recorded as lastTaken.
TEST_F(EffectPool, HandsOutTheHighestFreeIndexOfTheLastRebuildFirst) {
  ASSERT_EQ(pool_->freeCount, kEffectCount);
  CL_EFECT_DATA* first = TakeFreeEffect(*pool_);
  EXPECT_EQ(first, &pool_->effects[1999]);
  EXPECT_EQ(pool_->lastTaken, first);
  EXPECT_EQ(first->active, 1);
  EXPECT_EQ(first->lifetime, -1);
  EXPECT_EQ(TakeFreeEffect(*pool_), &pool_->effects[1998]);

  // Killed effects come back only with the next rebuild, in ascending order under the top.
  first->Kill();
  // Killing 1999 gives nothing back yet, so the next take still pops 1997.
  EXPECT_EQ(TakeFreeEffect(*pool_), &pool_->effects[1997]);
  pool_->effects[1997].Kill();
  // With 1998 still taken, the rebuild pushes the 1999 free indices in ascending order. That
  // leaves 1999 on top, 1997 under it and 1996 next.
  Rebuild();
  EXPECT_EQ(pool_->freeCount, kEffectCount - 1);
  EXPECT_EQ(pool_->freeStack[kEffectCount - 2], 1999);
  EXPECT_EQ(pool_->freeStack[kEffectCount - 3], 1997);
  EXPECT_EQ(TakeFreeEffect(*pool_), &pool_->effects[1999]);
  EXPECT_EQ(TakeFreeEffect(*pool_), &pool_->effects[1997]);
  EXPECT_EQ(TakeFreeEffect(*pool_), &pool_->effects[1996]);
}

// An empty stack returns null and also clears lastTaken.
TEST_F(EffectPool, AnEmptyStackOrANoneEntryGivesNothing) {
  LeaveFree(0);
  pool_->lastTaken = &pool_->effects[0];
  EXPECT_EQ(TakeFreeEffect(*pool_), nullptr);
  EXPECT_EQ(pool_->lastTaken, nullptr);
  EXPECT_EQ(pool_->freeCount, 0);

  // A -1 on top is used up: the count stays lowered and the next take reads the entry below.
  pool_->freeCount = 2;
  // A hand-built stack of two: effect 5 at the bottom and the none entry above it.
  pool_->freeStack[0] = 5;
  pool_->freeStack[1] = -1;
  pool_->effects[5].active = 0;
  EXPECT_EQ(TakeFreeEffect(*pool_), nullptr);
  EXPECT_EQ(pool_->freeCount, 1);
  EXPECT_EQ(TakeFreeEffect(*pool_), &pool_->effects[5]);
}

// Taking an effect again resets what its last use set and deletes a picture it owned, so a reused
// effect starts like a fresh one.
TEST_F(EffectPool, TakingClearsWhatTheLastUseLeft) {
  CL_EFECT_DATA* e = TakeFreeEffect(*pool_);
  e->lifetime = 9;
  e->scale = 4;
  e->layer = 1;
  e->channelValue[0] = 7;
  // A fresh 8 x 8 target, so its deletion shows up as GetImageSize failing on the handle.
  e->SetGraph(kit::gfx::MakeDrawTarget(8, 8, true));
  const int owned = e->graph;
  e->ownsGraph = 1;
  e->Kill();
  Rebuild();
  ASSERT_EQ(TakeFreeEffect(*pool_), e);
  EXPECT_EQ(e->lifetime, -1);
  EXPECT_EQ(e->scale, 1.0);
  EXPECT_EQ(e->layer, 0);
  EXPECT_EQ(e->channelValue[0], 0);
  EXPECT_EQ(e->graph, -1);
  int w = 0, h = 0;
  EXPECT_EQ(kit::gfx::GetImageSize(owned, &w, &h), -1) << "the owned picture is deleted";
}

// The player is on layer 1, so real (layer 0) is the other layer and steps only in the first pass,
// while virt steps only in the second.
TEST_F(EffectPool, PassOneStepsTheOtherLayerAndPassTwoThePlayersLayer) {
  world_.player.layer = 1;
  CL_EFECT_DATA* real = TakeFreeEffect(*pool_);
  CL_EFECT_DATA* virt = TakeFreeEffect(*pool_);
  real->SetGraph(g_effectImages[0]);
  virt->SetGraph(g_effectImages[1]);
  virt->layer = 1;
  TakeDrawLog();
  StepEffectLayerPass(*pool_, world_.player, false);
  EXPECT_EQ(real->frameCounter, 1);
  EXPECT_EQ(virt->frameCounter, 0);
  EXPECT_EQ(pool_->freeCount, kEffectCount - 2);
  // With 1999 and 1998 taken, the rebuild leaves 1997 on top.
  EXPECT_EQ(pool_->freeStack[pool_->freeCount - 1], 1997);
  StepEffectLayerPass(*pool_, world_.player, true);
  EXPECT_EQ(real->frameCounter, 1);
  EXPECT_EQ(virt->frameCounter, 1);
  EXPECT_EQ(pool_->freeCount, kEffectCount - 2) << "the second pass leaves the stack";
  const auto log = TakeDrawLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].image, g_effectImages[0]) << "the other layer is drawn under the player's";
  EXPECT_EQ(log[1].image, g_effectImages[1]);
}

// The effect is drawn on frames wait through wait + lifetime, then goes inactive. For wait 25 and
// lifetime 8 it is drawn on frames 25 to 33 and the loop ends after 34 frames. Lifetime 0 still
// draws once.
TEST_F(EffectPool, AnEffectIsDrawnFromFrameZeroToItsLifetimeAfterItsWait) {
  struct Case {
    int wait, lifetime;
  };
  for (const Case c : {Case{0, 8}, Case{25, 8}, Case{3, 0}}) {
    SCOPED_TRACE(testing::Message() << "wait " << c.wait << ", lifetime " << c.lifetime);
    // Each case starts again from a pool that has just been initialised and rebuilt.
    InitEffectPool(*pool_);
    Rebuild();
    CL_EFECT_DATA* e = TakeFreeEffect(*pool_);
    e->SetGraph(g_effectImages[4]);
    // A negative frame counter is the wait: the effect counts up to 0 before it shows.
    e->frameCounter = -c.wait;
    e->lifetime = c.lifetime;
    TakeDrawLog();
    int frames = 0;
    std::vector<int> drawnOn;
    // The 100-frame cap ends the loop if the effect never goes inactive.
    while (e->active != 0 && frames < 100) {
      RunFrame();
      if (!DrawsOf(g_effectImages[4]).empty()) drawnOn.push_back(frames);
      ++frames;
    }
    ASSERT_EQ(static_cast<int>(drawnOn.size()), c.lifetime + 1);
    EXPECT_EQ(drawnOn.front(), c.wait) << "invisible while it waits";
    EXPECT_EQ(drawnOn.back(), c.wait + c.lifetime) << "still drawn on the frame it dies";
    EXPECT_EQ(frames, c.wait + c.lifetime + 1);
    const int index = static_cast<int>(e - pool_->effects);
    EXPECT_NE(pool_->freeStack[pool_->freeCount - 1], index) << "free only from the next rebuild";
    Rebuild();
    EXPECT_EQ(pool_->freeStack[pool_->freeCount - 1], index);
  }
}

// Types 2, 25 and -1 make nothing, yet each spawn still puts the block back to its defaults. The
// block's picture is only let go, never deleted.
TEST_F(EffectPool, ParametersHoldForOneSpawnOnly) {
  for (int type : {2, 10, 12, 25, -1}) {
    SCOPED_TRACE(type);
    SetEffectParameters(*pool_, 100, 200, 50, 1, 2.0);
    pool_->parameterBlock.graph = g_effectImages[3];
    // Seeded away from 0, so a state of 0 afterwards can only come from the spawn's reseed.
    kit::rng::StdGenerator().Seed(12345);
    SpawnEffect(type, *pool_, nullptr);
    const CL_OBJECT_DATA& p = pool_->parameterBlock;
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.frameCounter, 0);
    EXPECT_EQ(p.layer, 0);
    EXPECT_EQ(p.scale, 1.0);
    EXPECT_EQ(p.graph, -1);
    int w = 0, h = 0;
    EXPECT_NE(kit::gfx::GetImageSize(g_effectImages[3], &w, &h), -1)
        << "the block never owns its picture";
    if (type == 2 || type == 25 || type == -1) {
      EXPECT_EQ(kit::rng::StdGenerator().State(), 0u) << "reseeded even when nothing spawns";
    }
  }
  EXPECT_EQ(Active().size(), 3u) << "only types 10 (one) and 12 (two) spawned";
}

// InitEffectPool and ClearAllEffects both deactivate everything, but only a rebuild makes effects
// available to take again.
TEST_F(EffectPool, ClearAllAndInitLeaveEveryEffectFree) {
  SpawnEffect(3, *pool_, &world_.player);
  ASSERT_FALSE(Active().empty());
  ClearAllEffects(*pool_);
  EXPECT_TRUE(Active().empty());
  SpawnEffect(3, *pool_, &world_.player);
  InitEffectPool(*pool_);
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(pool_->freeCount, 0) << "nothing is handed out before the world rebuilds the stack";
  // Every effect also has its lifetime back at -1.
  for (const CL_EFECT_DATA& e : pool_->effects) ASSERT_EQ(e.lifetime, -1);
}

}  // namespace
}  // namespace effects_test
