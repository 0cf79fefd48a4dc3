/*
 * Draws a horizontal meter at row y by stretching the meter image under a colour multiplier, then
 * sets the multiplier back to white.
 */
#include "kit/gfx.h"
#include "shell/drawing/nearest_sampling.h"
#include "shell/drawing/screen.h"

namespace {
constexpr int kMeterX = 55;
constexpr double kMeterLength = 415;
constexpr int kMeterThickness = 4;
}  // namespace

void DrawMeterBar(int red, int green, int blue, double value, double max, int y) {
  if (max == 0) return;
  if (red == -1) red = green = blue = 255;
  // For max 200 and value 100 the length is 207.5, so the bar spans x 55 to 262.
  double length = kMeterLength / max * value;
  if (length < 0) length = 0;  // no upper clamp: a value past max draws past the end
  const NearestSampling sampling;
  kit::gfx::SetColourMultiplier(red, green, blue);
  kit::gfx::DrawImageStretched(kMeterX, y, static_cast<int>(length + kMeterX), y + kMeterThickness,
                               g_meterGraph, false);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}
