/*
 * Each test drives the real shell through scripted input and reads back what it drew. SetUp clears
 * the input state, resets and enables the shared widget pools, and starts the input script;
 * TearDown undoes this in reverse order. Frame scripts the mouse and runs one shell frame, and
 * Show builds on it. The Drew helpers then search a recorded draw log for the boxes and images the
 * widgets are expected to emit.
 */
#include "tests/widgets/widget_fixture.h"

#include "kit/input.h"
#include "shell/loop/input.h"
#include "shell/loop/main_loop.h"

namespace widget_test {

void WidgetTest::SetUp() {
  // The base fixture comes first, so the input state and pools set after it are not overwritten.
  ScreenKitTest::SetUp();
  g_input = INPUT_STATE{};
  g_input.config.pacingMode = 7;  // unpaced
  InitWidgetPools(pools_);
  pools_.enabled = 1;
  pools_.modal = 0;
  kit::input::ScriptBegin();
}

void WidgetTest::TearDown() {
  kit::input::ScriptEnd();
  // The pools are reset again so that a later test never sees this test's widgets.
  InitWidgetPools(pools_);
  pools_.enabled = 0;
  pools_.modal = 0;
  ScreenKitTest::TearDown();
}

void WidgetTest::Frame(int x, int y, int buttons) {
  kit::input::ScriptMouse(x, y, buttons);
  // ASSERT_EQ returns only from Frame on failure; the calling test keeps running unless it checks
  // for a fatal failure.
  ASSERT_EQ(RunFrame(), 0);
}

void WidgetTest::Show(CL_INPUT_BASE& widget) {
  widget.visible = 1;
  Frame(0, 0);
}

bool DrewFrameBox(const std::vector<kit::gfx::DrawRecord>& log, int style, int x, int y, int width,
                  int height, std::uint32_t fill) {
  // A match needs both records anywhere in the log: the fill box shrunk by the style's inset on
  // every side and the corner image at the exact origin. With inset 2, x 10 and width 100, the box
  // must span x 12 to 108.
  const FRAME_STYLE& s = g_frameStyles[style];
  bool box = false, corner = false;
  for (const kit::gfx::DrawRecord& r : log) {
    if (r.op == kit::gfx::DrawOp::Box && r.colour == fill && r.x0 == x + s.inset &&
        r.y0 == y + s.inset && r.x1 == x + width - s.inset && r.y1 == y + height - s.inset) {
      box = true;
    }
    if (r.op == kit::gfx::DrawOp::RotatedAbout && r.image == s.corner && r.x0 == x && r.y0 == y) {
      corner = true;
    }
  }
  return box && corner;
}

bool DrewImageAt(const std::vector<kit::gfx::DrawRecord>& log, int x, int y, int image) {
  for (const kit::gfx::DrawRecord& r : log) {
    if (r.op == kit::gfx::DrawOp::Image && r.x0 == x && r.y0 == y &&
        (image == -2 || r.image == image)) {
      return true;
    }
  }
  return false;
}

bool DrewTransparentImageAt(const std::vector<kit::gfx::DrawRecord>& log, int x, int y, int image) {
  for (const kit::gfx::DrawRecord& r : log) {
    // Unlike DrewImageAt, this has no -2 wildcard, so the image index must match exactly.
    if (r.op == kit::gfx::DrawOp::Image && r.x0 == x && r.y0 == y && r.image == image &&
        r.transparent) {
      return true;
    }
  }
  return false;
}

}  // namespace widget_test
