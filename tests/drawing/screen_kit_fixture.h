#pragma once
// The kit on the null back end with the drawing kit initialised from stand-in images.
#include "shell/screen.h"
#include "tests/drawing/kit_fixture.h"
#include "tests/drawing/png_fixture.h"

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
  TempDataDir data_;
};

}  // namespace drawing_test
