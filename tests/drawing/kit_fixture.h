#pragma once
// The kit started on a chosen back end with a virtual clock, and the drawing kit's globals reset,
// for every test of the drawing kit, the game objects and the animation sets.
#include <gtest/gtest.h>

#include <vector>

#include "kit/base/clock.h"
#include "kit/gfx.h"
#include "kit/system.h"

namespace drawing_test {

class KitTest : public ::testing::Test {
 protected:
  explicit KitTest(kit::Backend backend = kit::Backend::Null) : backend_(backend) {}
  void SetUp() override;
  void TearDown() override;

  // The draw log since the last call, then cleared.
  std::vector<kit::gfx::DrawRecord> TakeDrawLog();

  kit::clock::VirtualClock clock_;

 private:
  kit::Backend backend_;
};

}  // namespace drawing_test
