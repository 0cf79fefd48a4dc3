/*
 * Builds the effect fixture and its helpers. SetUp makes pictures whose sizes all differ, points
 * the pool at the test world, installs that world for the layer passes, initialises the pool and
 * runs one first pass so the free stack is filled. TearDown undoes this and puts every picture
 * handle back to -1. RunFrame and Rebuild drive StepEffectLayerPass. Active, ActiveWith, LeaveFree
 * and DrawsOf read the pool and the draw log so a test can find what a spawn made.
 */
#include "tests/game_effects/effect_fixture.h"

#include "kit/base/random.h"
#include "shell/loop/input.h"
#include "shell/tables/resource_handles.h"

namespace effects_test {
namespace {

int MakePicture(int width, int height) {
  return kit::gfx::MakeDrawTarget(width, height, true);
}

}  // namespace

void EffectTest::SetUp() {
  KitTest::SetUp();
  // Sizes all different, so a picture is known by its handle and the scale formulas by its width.
  for (int n = 0; n < 12; ++n) g_effectImages[n] = MakePicture(10 + 2 * n, 12);
  // The effect pictures run from 10 to 32 wide (10 + 2 * 11), so none of these widths matches one
  // of them.
  g_warningImage = MakePicture(200, 60);
  g_laserAImage = MakePicture(40, 40);
  g_effectLaserBImage = MakePicture(41, 41);
  g_laserGlowImage = MakePicture(30, 30);
  g_loginImage = MakePicture(320, 128);
  // The two halves split the 128-high login picture at row 64, so each is 320 x 64 and has its own
  // handle.
  g_loginHalves[0] = kit::gfx::MakeSubImage(g_loginImage, 0, 0, 320, 64);
  g_loginHalves[1] = kit::gfx::MakeSubImage(g_loginImage, 0, 64, 320, 64);
  // Drawing tests that check the other layer rely on dimming starting switched on.
  g_input.config.dimOtherLayer = 1;
  // The pool needs its world before InitEffectPool. InitEffectPool leaves freeCount at 0, so the
  // closing Rebuild is what lets the first take succeed.
  pool_->world = &world_;
  InstallLayerWorld(&world_);
  InitEffectPool(*pool_);
  Rebuild();
}

void EffectTest::TearDown() {
  InstallLayerWorld(nullptr);
  ClearAllEffects(*pool_);
  // Handles go back to -1 so no test can pick up a picture made for the one before.
  for (int& image : g_effectImages) image = -1;
  g_warningImage = g_laserAImage = g_effectLaserBImage = g_laserGlowImage = g_loginImage = -1;
  g_loginHalves[0] = g_loginHalves[1] = -1;
  KitTest::TearDown();
}

void EffectTest::RunFrame() {
  // The false pass steps the layer the player is not on and rebuilds the free stack; the true pass
  // steps the player's layer and draws over it.
  StepEffectLayerPass(*pool_, world_.player, false);
  StepEffectLayerPass(*pool_, world_.player, true);
}

void EffectTest::Rebuild() {
  StepEffectLayerPass(*pool_, world_.player, false);
}

std::vector<CL_EFECT_DATA*> EffectTest::Active() {
  std::vector<CL_EFECT_DATA*> found;
  // Walking down from the top index gives the order a rebuilt stack hands effects out, so element
  // 0 is the first effect a spawn took.
  for (int i = kEffectCount - 1; i >= 0; --i) {
    if (pool_->effects[i].active != 0) found.push_back(&pool_->effects[i]);
  }
  return found;
}

std::vector<CL_EFECT_DATA*> EffectTest::ActiveWith(int graph) {
  std::vector<CL_EFECT_DATA*> found;
  for (CL_EFECT_DATA* e : Active()) {
    if (e->graph == graph) found.push_back(e);
  }
  return found;
}

// Each take pops one entry, so exactly n are left. The taken effects count in Active() until the
// next clear, so callers compare counts or search by picture.
void EffectTest::LeaveFree(int n) {
  while (pool_->freeCount > n) TakeFreeEffect(*pool_);
}

std::vector<kit::gfx::DrawRecord> EffectTest::DrawsOf(int image) {
  std::vector<kit::gfx::DrawRecord> found;
  // TakeDrawLog empties the log, so records of other images made since the last call are thrown
  // away too.
  for (const kit::gfx::DrawRecord& r : TakeDrawLog()) {
    if (r.image == image) found.push_back(r);
  }
  return found;
}

// Replays a reference generator from seed 0, matching the reseed a spawn makes, so a test can
// compare the shared generator's state with a known number of draws.
std::uint32_t StdStateAfter(int draws) {
  kit::rng::StdRand reference;
  reference.Seed(0);
  for (int i = 0; i < draws; ++i) reference.Next();
  return reference.State();
}

}  // namespace effects_test
