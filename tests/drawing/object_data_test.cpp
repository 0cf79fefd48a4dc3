// Game objects: spawn delay, channels, and layer-aware drawing through the draw log; and the
// sprite object's own drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/gfx.h"
#include "shell/loop/input.h"
#include "shell/sprites/object_data.h"
#include "tests/drawing/kit_fixture.h"

namespace {
using kit::gfx::DrawOp;
using kit::gfx::DrawRecord;

// Stands in for the world: it answers a chosen player layer and records each afterimage request
// instead of creating one.
class FakeWorld : public LayerWorld {
 public:
  int PlayerLayer() const override { return playerLayer; }
  void SpawnAfterimage(CL_OBJECT_DATA& source) override { afterimages.push_back(&source); }
  int playerLayer = 0;
  std::vector<CL_OBJECT_DATA*> afterimages;
};

// Counts Update and Draw calls, and can overwrite frameCounter once from inside Update.
struct Scripted : CL_OBJECT_DATA {
  int updates = 0, draws = 0;
  int setCounterTo = 0;  // written by Update when non-zero
  int Update() override {
    ++updates;
    if (setCounterTo != 0) {
      frameCounter = setCounterTo;
      setCounterTo = 0;
    }
    return 0;
  }
  void Draw() override { ++draws; }
};

using ObjectData = drawing_test::KitTest;

// A negative counter is a spawn delay. Each step adds 1 and runs only the links, so after 30 steps
// the counter is 0 with no update, draw or motion. The next step runs in full.
TEST_F(ObjectData, ASpawnDelayRunsOnlyTheLinks) {
  Scripted object;
  object.frameCounter = -30;
  object.speed = 1;
  double source = 0;
  AddLink(object.links, &object.offsetX, &source, 0);
  for (int i = 1; i <= 30; ++i) {
    source = i;
    object.Step();
    ASSERT_EQ(object.offsetX, i) << "links keep running during the delay";
  }
  EXPECT_EQ(object.frameCounter, 0);
  EXPECT_EQ(object.updates, 0);
  EXPECT_EQ(object.draws, 0);
  EXPECT_EQ(object.baseX, 0);
  object.Step();  // the 31st step runs normally
  EXPECT_EQ(object.updates, 1);
  EXPECT_EQ(object.draws, 1);
  EXPECT_EQ(object.baseX, 1);
  EXPECT_EQ(object.frameCounter, 1);
}

// A counter below −40 after Update ends the step at once, skipping motion and drawing and not
// counting. From −100 the next step acts as a delay: −99, with no further Update.
TEST_F(ObjectData, UpdatePushingTheCounterBelowMinusFortyEndsTheStep) {
  Scripted object;
  object.speed = 1;
  object.setCounterTo = -100;
  object.Step();
  EXPECT_EQ(object.baseX, 0);
  EXPECT_EQ(object.draws, 0);
  EXPECT_EQ(object.frameCounter, -100);
  object.Step();  // now an ordinary delay
  EXPECT_EQ(object.frameCounter, -99);
  EXPECT_EQ(object.updates, 1);
}

// Acceleration is added to speed before speed is added to the value: 1 + 0.5 → 1.5, then 2.0 →
// 3.5, then 2.5 → 6.0.
TEST_F(ObjectData, ChannelsIntegrateAccelerationThenSpeed) {
  Scripted object;
  object.channelSpeed[2] = 1;
  object.channelAccel[2] = 0.5;
  const double expected[] = {1.5, 3.5, 6.0};
  for (double value : expected) {
    object.Step();
    EXPECT_EQ(object.channelValue[2], value);
  }
}

// Drawing is skipped, but the counter still advances.
TEST_F(ObjectData, InvisibleObjectsAreNotDrawn) {
  Scripted object;
  object.visible = 0;
  object.Step();
  EXPECT_EQ(object.draws, 0);
  EXPECT_EQ(object.frameCounter, 1);
}

// Clear restores the game object's defaults, but the animation player's set and current animation
// survive it.
TEST_F(ObjectData, InitRestoresTheGameObjectDefaultsButKeepsTheAnimationPlayer) {
  CL_OBJECT_DATA object;
  object.layer = 1;
  object.visible = 0;
  object.altGraph = 3;
  object.hitPoints = 9;
  object.hitRadius = 4;
  object.noCollision = 1;
  object.channelValue[4] = object.channelSpeed[0] = object.channelAccel[1] = 2;
  object.anim.setIndex = 7;
  object.anim.current = 3;
  object.Clear();
  EXPECT_EQ(object.layer, 0);
  EXPECT_EQ(object.visible, 1);
  EXPECT_EQ(object.altGraph, -1);
  EXPECT_EQ(object.hitPoints, 1.0);
  EXPECT_EQ(object.hitRadius, 0.0);
  EXPECT_EQ(object.noCollision, 0);
  EXPECT_EQ(object.channelValue[4], 0);
  EXPECT_EQ(object.channelSpeed[0], 0);
  EXPECT_EQ(object.channelAccel[1], 0);
  EXPECT_EQ(object.anim.setIndex, 7);
  EXPECT_EQ(object.anim.current, 3);
}

// The one rotated draw of an object's Draw, with the state it was drawn in.
std::vector<DrawRecord> RotatedDraws(const std::vector<DrawRecord>& log) {
  // Keeps only the rotated draws, the kind an object's Draw emits for its image, so other records
  // in the log are ignored.
  std::vector<DrawRecord> draws;
  for (const DrawRecord& r : log) {
    if (r.op == DrawOp::Rotated || r.op == DrawOp::RotatedAbout) draws.push_back(r);
  }
  return draws;
}

// An object in layer 1 at fractional coordinates with alpha 200, holding two 16 × 16 images. SetUp
// drops the log of their creation.
class LayerDrawing : public drawing_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    graph_ = kit::gfx::MakeDrawTarget(16, 16, true);
    alt_ = kit::gfx::MakeDrawTarget(16, 16, true);
    object_.graph = graph_;
    object_.altGraph = alt_;
    object_.x = 100.25;
    object_.y = 50.5;
    object_.alpha = 200;
    object_.layer = 1;
    InstallLayerWorld(&world_);
    g_input.config.dimOtherLayer = 1;
    TakeDrawLog();
  }
  // The world is removed before shutdown, so the global does not keep pointing at world_, which is
  // destroyed with the fixture.
  void TearDown() override {
    InstallLayerWorld(nullptr);
    g_input.config.dimOtherLayer = 1;
    KitTest::TearDown();
  }
  FakeWorld world_;
  CL_OBJECT_DATA object_;
  int graph_ = -1, alt_ = -1;
};

// Dimming divides 200 by three and truncates to 66. Coordinates reach the draw unrounded. Without
// an alternate graph, the graph is drawn at full opacity even across layers.
TEST_F(LayerDrawing, TheOtherLayerShowsTheAlternateGraphDimmedWhenTheOptionIsOn) {
  struct Case {
    int playerLayer, dim, altGraph;
    bool expectAlt;
    int expectParam;
  } cases[] = {
      {1, 1, alt_, false, 200},  // same layer: the graph at full opacity
      {0, 1, alt_, true, 66},    // other layer, dimmed to a third
      {0, 0, alt_, true, 200},   // other layer, option off
      {0, 1, -1, false, 200},    // no alternate graph: drawn normally
  };
  for (const Case& c : cases) {
    world_.playerLayer = c.playerLayer;
    g_input.config.dimOtherLayer = static_cast<std::uint8_t>(c.dim);
    object_.altGraph = c.altGraph;
    object_.Draw();
    const std::vector<DrawRecord> draws = RotatedDraws(TakeDrawLog());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].op, DrawOp::Rotated);
    EXPECT_EQ(draws[0].image, c.expectAlt ? alt_ : graph_);
    EXPECT_EQ(draws[0].blendParam, c.expectParam);
    EXPECT_EQ(draws[0].x0, 100.25f);
    EXPECT_EQ(draws[0].y0, 50.5f);
    // After each Draw the kit's blend mode is back at 0 with 255, so Draw restores what it
    // changed.
    int mode = -1, param = -1;
    kit::gfx::GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(param, 255);
  }
}

// With no world, the object counts as being in the player's layer, so the main graph is drawn.
TEST_F(LayerDrawing, WithNoWorldInstalledEveryObjectIsInThePlayersLayer) {
  InstallLayerWorld(nullptr);
  object_.Draw();
  const std::vector<DrawRecord> draws = RotatedDraws(TakeDrawLog());
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].image, graph_);
}

// The set is cut from a 64 × 128 target into four animations of four 16 × 16 frames, with the
// player in layer 0. In animations 0 to 2, each Draw requests an afterimage and draws nothing.
// Animation 3 is drawn normally.
TEST_F(LayerDrawing, AnAnimatedObjectInTheOtherLayerLeavesAnAfterimageForAnimationsZeroToTwo) {
  RegisterSheetAnimSet(0, kit::gfx::MakeDrawTarget(64, 128, true), 1, 16, 16, 0);
  for (int a = 0; a < 4; ++a) LoadAnimSetEntry(a, 4, 0, 0);
  object_.graph = -1;
  world_.playerLayer = 0;
  for (int animation = 0; animation < 4; ++animation) {
    object_.anim = ANIM_PLAYER{};
    object_.anim.current = animation;
    world_.afterimages.clear();
    object_.Draw();
    object_.Draw();
    const std::vector<DrawRecord> draws = RotatedDraws(TakeDrawLog());
    if (animation <= 2) {
      EXPECT_TRUE(draws.empty()) << animation;
      EXPECT_EQ(world_.afterimages.size(), 2u) << animation;
    } else {
      ASSERT_EQ(draws.size(), 2u) << animation;
      EXPECT_EQ(draws[0].image, g_animSets[0].entries[3].frames[0]);
      EXPECT_TRUE(world_.afterimages.empty());
    }
    EXPECT_EQ(object_.anim.frameIndex, 1) << "the player advances once per Draw";
  }
}

using SpriteDrawing = drawing_test::KitTest;

// SetGraph takes the size from the image. Alpha 300 is clamped to 255 and −20 to 0 in the draw
// only, and red 100.9 is truncated to 100. drawAboutCentre 1 draws Rotated, while 0 draws
// RotatedAbout.
TEST_F(SpriteDrawing, DrawsAboutTheCentreOrTheTopLeftWithClampedAlphaAndTruncatedColour) {
  CL_SEQUENCE_OBJECT object;
  object.SetGraph(kit::gfx::MakeDrawTarget(20, 10, true));
  EXPECT_EQ(object.width, 20);
  EXPECT_EQ(object.height, 10);
  object.x = 30.7;
  object.y = 40.2;
  object.angle = 1.25;
  object.scale = 2.5;
  object.alpha = 300;  // kept unclamped in the field
  object.red = 100.9;
  object.blendMode = 2;
  object.Draw();
  object.drawAboutCentre = 0;
  object.alpha = -20;
  object.Draw();
  const std::vector<DrawRecord> draws = RotatedDraws(TakeDrawLog());
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].op, DrawOp::Rotated);
  EXPECT_EQ(draws[0].x0, 30.7f);
  EXPECT_EQ(draws[0].y0, 40.2f);
  EXPECT_EQ(draws[0].angle, 1.25);
  EXPECT_EQ(draws[0].scale, 2.5);
  EXPECT_EQ(draws[0].blendMode, 2);
  EXPECT_EQ(draws[0].blendParam, 255);
  EXPECT_EQ(draws[0].red, 100);
  EXPECT_TRUE(draws[0].transparent);
  EXPECT_EQ(draws[1].op, DrawOp::RotatedAbout);
  EXPECT_EQ(draws[1].blendParam, 0);
  EXPECT_EQ(object.alpha, -20);
}

// SetGraph deletes the owned image and clears ownsGraph, so the destructor then leaves the
// borrowed image in place. A deleted image answers −1 to GetImageSize.
TEST_F(SpriteDrawing, DestructionAndClearDeleteOnlyAnOwnedImage) {
  const int owned = kit::gfx::MakeDrawTarget(8, 8, true);
  const int borrowed = kit::gfx::MakeDrawTarget(8, 8, true);
  {
    CL_SEQUENCE_OBJECT object;
    object.graph = owned;
    object.ownsGraph = 1;
    object.SetGraph(borrowed);  // deletes the owned one, borrows the new one
    EXPECT_EQ(object.ownsGraph, 0);
  }
  int w = 0, h = 0;
  EXPECT_EQ(kit::gfx::GetImageSize(owned, &w, &h), -1);
  EXPECT_EQ(kit::gfx::GetImageSize(borrowed, &w, &h), 0);
}

}  // namespace
