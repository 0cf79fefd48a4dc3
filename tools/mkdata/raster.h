#pragma once
// Anti-aliased drawing on an Image: shaded polygons and ellipses, glowing lines and discs, blurred
// halos. Shaders receive pixel-centre coordinates and return the colour to paint there.
#include <functional>
#include <vector>

#include "tools/mkdata/image.h"

namespace mkdata {

struct Point {
  float x = 0, y = 0;
};

using Shader = std::function<Rgba(float x, float y)>;

inline Shader Flat(Rgba c) {
  return [c](float, float) { return c; };
}

// Polygon (even-odd), 4 x 4 samples per pixel.
void FillPolygon(Image& image, const std::vector<Point>& points, const Shader& shader);
void FillEllipse(Image& image, float cx, float cy, float rx, float ry, const Shader& shader);
// Ring between radii inner and outer.
void FillRing(Image& image, float cx, float cy, float inner, float outer, const Shader& shader);
// A thick line with round ends, painted over.
void DrawLine(Image& image, Point a, Point b, float width, Rgba c);
// Additive soft disc: strength falls off as exp(-(d / radius)^2 * sharpness).
void AddGlow(Image& image, float cx, float cy, float radius, Rgba c, float strength = 1.0f);
// Additive glowing line (soft capsule).
void AddGlowLine(Image& image, Point a, Point b, float radius, Rgba c, float strength = 1.0f);
// A halo behind the existing shapes: the alpha blurred by radius, tinted c, painted under them.
void AddHalo(Image& image, float radius, Rgba c, float strength);
// A bright rim where opaque pixels meet transparent ones (for a hologram look).
Image OutlineGlow(const Image& source, Rgba c, float radius);
// Mirror left half onto the right (symmetric ships).
void MirrorLeftToRight(Image& image);
// Resample (bilinear) into a new size.
Image Resized(const Image& source, int width, int height);
// Multiplies every colour channel (not alpha).
void Tint(Image& image, Rgba factor);

}  // namespace mkdata
