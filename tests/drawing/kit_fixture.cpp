/*
 * Before starting the kit, the fixture installs the virtual clock and selects the back end. It
 * then turns on a fresh draw log and zeroes the frame counter, snapshot request, fades, shake,
 * animation registry and layer world. TearDown reverses this order.
 */
#include "tests/drawing/kit_fixture.h"

#include "shell/sprites/anim.h"
#include "shell/sprites/object_data.h"
#include "shell/drawing/screen.h"

namespace drawing_test {

void KitTest::SetUp() {
  kit::clock::Install(&clock_);
  kit::SetBackend(backend_);
  ASSERT_EQ(kit::Start(), 0);
  kit::gfx::EnableDrawLog(true);
  kit::gfx::ClearDrawLog();
  g_frameCounter = 0;
  g_snapshotRequest = 0;
  g_screenFade = SCREEN_FADE{};
  g_finalFade = FINAL_FADE{};
  g_screenShake.offsetX = g_screenShake.offsetY = 0;
  g_screenShake.magnitude = g_screenShake.decay = g_screenShake.framesLeft = 0;
  ResetAnimSets();
  InstallLayerWorld(nullptr);
}

void KitTest::TearDown() {
  kit::gfx::EnableDrawLog(false);
  kit::Shutdown();
  kit::clock::Install(nullptr);
}

// The log is copied before it is cleared, so each call returns only records made since the
// previous call.
std::vector<kit::gfx::DrawRecord> KitTest::TakeDrawLog() {
  std::vector<kit::gfx::DrawRecord> log = kit::gfx::DrawLog();
  kit::gfx::ClearDrawLog();
  return log;
}

}  // namespace drawing_test
