#pragma once
// Shaders shared by the ship and enemy painters: bevelled metal hulls, glass domes, glowing cores.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/raster.h"

namespace mkdata {

// Metal lit from the upper left: brightest along a ridge at x = ridgeX, darker towards the edges
// and the bottom, with a thin specular streak on the ridge.
inline Shader MetalHull(Rgba base, float ridgeX, float halfWidth, float top, float bottom) {
  return [=](float x, float y) {
    float across = std::clamp(1.0f - std::fabs(x - ridgeX) / std::max(1.0f, halfWidth), 0.0f, 1.0f);
    float down = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
    float side = x < ridgeX ? 1.08f : 0.82f;
    float light = (0.35f + 0.75f * std::pow(across, 0.8f)) * (1.1f - 0.45f * down) * side;
    float spec = std::pow(across, 12.0f) * (1.0f - down) * 0.8f;
    return Rgba{base.r * light + spec, base.g * light + spec, base.b * light + spec, base.a};
  };
}

// A glass dome centred at (cx, cy): dark at the rim, a bright highlight towards the upper left.
inline Shader GlassDome(Rgba base, float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float u = (x - cx) / rx, v = (y - cy) / ry;
    float d = std::min(1.0f, std::sqrt(u * u + v * v));
    float hu = u + 0.35f, hv = v + 0.45f;
    float spot = std::exp(-(hu * hu + hv * hv) * 9.0f);
    float light = 0.45f + 0.7f * (1.0f - d * d);
    return Rgba{base.r * light + spot, base.g * light + spot, base.b * light + spot, 1.0f};
  };
}

// Radial gradient from an inner to an outer colour.
inline Shader Radial(Rgba inner, Rgba outer, float cx, float cy, float radius) {
  return [=](float x, float y) {
    float t = std::clamp(std::hypot(x - cx, y - cy) / std::max(1.0f, radius), 0.0f, 1.0f);
    return Mixed(inner, outer, t);
  };
}

inline Rgba Brighter(Rgba c, float k) {
  return Rgba{c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace mkdata
