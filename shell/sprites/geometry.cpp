#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/base/random.h"
#include "shell/sprites/sprite_object.h"

namespace {

double Cross(double ux, double uy, double vx, double vy) {
  return ux * vy - uy * vx;
}

bool Between(double v, double a, double b) {
  return std::min(a, b) <= v && v <= std::max(a, b);
}
}  // namespace

double WrapAngle(double a) {
  while (a > std::numbers::pi) a -= 2 * std::numbers::pi;
  while (a < -std::numbers::pi) a += 2 * std::numbers::pi;
  return a;
}

int RandomOffset(double n) {
  const int r = kit::rng::DrawGame(static_cast<int>(2 * n + 1));
  return static_cast<int>(r - n);
}

int PointInRect(double px, double py, double rx, double ry, double w, double h) {
  return Between(px, rx, rx + w) && Between(py, ry, ry + h) ? 1 : 0;
}

int SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
  // Each segment's end points must lie on opposite sides of (or on) the other's line. Collinear
  // segments give 0 on both sides and so count as crossing even apart; the game relies on that.
  const double side1 =
      Cross(x2 - x1, y2 - y1, x3 - x1, y3 - y1) * Cross(x2 - x1, y2 - y1, x4 - x1, y4 - y1);
  const double side2 =
      Cross(x4 - x3, y4 - y3, x1 - x3, y1 - y3) * Cross(x4 - x3, y4 - y3, x2 - x3, y2 - y3);
  return side1 < 1e-10 && side2 < 1e-10 ? 1 : 0;
}
