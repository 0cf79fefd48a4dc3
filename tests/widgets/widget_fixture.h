#pragma once
// The drawing kit on a chosen back end, the widget pools fresh and switched on, and the mouse and
// keyboard scripted: each Frame is one real shell frame (RunFrame) with the mouse where it says.
#include <vector>

#include "kit/gfx.h"
#include "shell/scenes/widgets.h"
#include "tests/drawing/screen_kit_fixture.h"

namespace widget_test {

constexpr int kLeftButton = 1, kRightButton = 2;

class WidgetTest : public drawing_test::ScreenKitTest {
 protected:
  explicit WidgetTest(kit::Backend backend = kit::Backend::Null) : ScreenKitTest(backend) {}
  void SetUp() override;
  void TearDown() override;

  // One shell frame with the mouse at (x, y) holding these buttons.
  void Frame(int x, int y, int buttons = 0);
  // Makes a widget visible and runs the frame in which it is not yet run.
  void Show(CL_INPUT_BASE& widget);

  WIDGET_POOLS& pools_ = g_widgetPools;
};

// What the draw log shows of the widgets.
bool DrewFrameBox(const std::vector<kit::gfx::DrawRecord>& log, int style, int x, int y, int width,
                  int height, std::uint32_t fill);
// An image drawn at (x, y); image -2 accepts any.
bool DrewImageAt(const std::vector<kit::gfx::DrawRecord>& log, int x, int y, int image = -2);
// The same, drawn with its transparency.
bool DrewTransparentImageAt(const std::vector<kit::gfx::DrawRecord>& log, int x, int y, int image);

}  // namespace widget_test
