#pragma once
// The kit on the null back end with the drawing kit initialised from stand-in images.
#include "shell/drawing/screen.h"
#include "tests/drawing/kit_fixture.h"
#include "tests/drawing/screen_kit_data.h"
#include "tests/support/temp_dir.h"

namespace drawing_test {

class ScreenKitTest : public KitTest {
 protected:
  explicit ScreenKitTest(kit::Backend backend = kit::Backend::Null) : KitTest(backend) {}
  void SetUp() override {
    ASSERT_TRUE(WriteScreenKitData(data_.path()));
    KitTest::SetUp();
    InitScreenKit();
    TakeDrawLog();
  }
  vxo::test::TempDir data_{vxo::test::TempDir::kEnter};
};

}  // namespace drawing_test
