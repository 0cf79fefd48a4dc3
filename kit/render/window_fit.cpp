#include "kit/render/window_fit.h"

#include <algorithm>
#include <cmath>

namespace kit::render {

double FitWindowScale(double scale, int usableWidth, int usableHeight) {
  constexpr double kScreenWidth = 640, kScreenHeight = 480;
  constexpr double kStep = 0.5;
  if (!(scale > 1.0) || usableWidth <= 0 || usableHeight <= 0) return scale;
  const double largest = std::min(usableWidth / kScreenWidth, usableHeight / kScreenHeight);
  if (scale <= largest) return scale;
  // Whole steps down, computed rather than walked: the scale comes from a file and may be huge.
  const double fitted = scale - kStep * std::ceil((scale - largest) / kStep);
  return fitted >= 1.0 ? fitted : 1.0;
}

}  // namespace kit::render
