#pragma once
// An effect pool on the null back end with stand-in pictures of known sizes, a player and a world
// the effects can read, and helpers to run frames and find the effects a spawn made.
#include <memory>
#include <vector>

#include "game/effects/effect_pool.h"
#include "tests/drawing/kit_fixture.h"

namespace effects_test {

class TestWorld : public EffectWorld, public LayerWorld {
 public:
  CL_OBJECT_DATA& Player() override { return player; }
  int StageIndex() const override { return stage; }
  void SetPauseCountdown(int frames) override { countdown = frames; }
  int PlayerLayer() const override { return player.layer; }
  void SpawnAfterimage(CL_OBJECT_DATA&) override {}

  CL_OBJECT_DATA player;
  int stage = 0;
  int countdown = 0;
};

class EffectTest : public drawing_test::KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Both layer passes of one frame, as the world runs them.
  void RunFrame();
  // The first pass alone: rebuilds the free stack (every effect free after a reset).
  void Rebuild();
  // Active effects, highest index first (the order a spawn takes them).
  std::vector<CL_EFECT_DATA*> Active();
  // Active effects showing a picture.
  std::vector<CL_EFECT_DATA*> ActiveWith(int graph);
  // Leaves only n effects free: the rest are taken and stay active until the next reset.
  void LeaveFree(int n);
  // Draw records of one image since the last call.
  std::vector<kit::gfx::DrawRecord> DrawsOf(int image);

  std::unique_ptr<EFFECT_POOL> pool_ = std::make_unique<EFFECT_POOL>();
  TestWorld world_;
  std::vector<kit::gfx::DrawRecord> log_;
};

// The standard generator's state after n draws from seed 0.
std::uint32_t StdStateAfter(int draws);

}  // namespace effects_test
