#pragma once
// A sprite object that draws nothing, so motion and tweens can be stepped without a kit.
#include <vector>

#include "shell/sprites/sprite_object.h"

namespace drawing_test {

struct Mover : CL_SEQUENCE_OBJECT {
  void Draw() override {}
};

// The base x after each of `steps` steps.
inline std::vector<double> StepBaseX(CL_SEQUENCE_OBJECT& object, int steps) {
  std::vector<double> path;
  for (int i = 0; i < steps; ++i) {
    object.Step();
    path.push_back(object.baseX);
  }
  return path;
}

}  // namespace drawing_test
