/*
 * Draws anti-aliased shapes and soft light on an Image. Each filled shape reduces to a
 * point-in-shape test handed to FillCovered. FillCovered visits the shape's bounding box clipped
 * to the image, counts how many of 16 sub-pixel samples fall inside, and blends the shader's
 * colour with that fraction as coverage. Glows add light with a Gaussian fall-off from a point or
 * a segment instead of blending. AddHalo and OutlineGlow both start from BlurredAlpha, a separable
 * Gaussian blur of the alpha channel, while Resized and Tint are whole-image passes.
 */
#include "tools/mkdata/raster.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

// Samples per axis, so coverage steps in sixteenths: 8 of 16 samples inside gives a blend amount
// of 0.5.
constexpr int kSamples = 4;

// Even-odd test that counts the edges crossed by a ray from (x, y) towards +x; j starts at the
// last vertex so the closing edge is included. The half-open y comparison counts a vertex on the
// ray once and guarantees the two y values differ, so the division is never by zero.
bool InsidePolygon(const std::vector<Point>& p, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > y) != (p[j].y > y) &&
        x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      inside = !inside;
  }
  return inside;
}

// The shader runs once per pixel, at its centre, not per sample, and pixels with no sample inside
// are skipped. The ceil on the far edge may add a column or row that only ever gets zero hits.
template <typename CoverFn>
void FillCovered(Image& image, float x0, float y0, float x1, float y1, const CoverFn& covers,
                 const Shader& shader) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(image.width() - 1, static_cast<int>(std::ceil(x1)));
  int iy1 = std::min(image.height() - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (covers(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
      if (hits == 0) continue;
      image.BlendOver(x, y, shader(x + 0.5f, y + 0.5f),
                      static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
}

// Projects (x, y) onto the segment and clamps the parameter to the ends, which gives
// capsule-shaped distances; when both ends coincide it measures from a.
float DistanceToSegment(Point a, Point b, float x, float y) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float px = a.x + t * dx - x, py = a.y + t * dy - y;
  return std::sqrt(px * px + py * py);
}

// Blurs alpha with a normalised Gaussian, first along rows and then down columns. The kernel
// reaches ceil(2 * radius) pixels each side, at least one: radius 3 gives 13 taps. Taps that fall
// outside the image are dropped without renormalising, so the borders count as transparent.
std::vector<float> BlurredAlpha(const Image& image, float radius) {
  int w = image.width(), h = image.height();
  int r = std::max(1, static_cast<int>(std::ceil(radius * 2)));
  std::vector<float> kernel(2 * r + 1);
  float sum = 0;
  // Each tap weighs exp(-i^2 / radius^2) until the division by their sum makes the weights add to
  // one.
  for (int i = -r; i <= r; ++i) sum += kernel[i + r] = std::exp(-(i * i) / (radius * radius));
  for (float& k : kernel) k /= sum;
  std::vector<float> a(w * h), tmp(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[y * w + x] = image.At(x, y).a;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int i = -r; i <= r; ++i) {
        int xx = x + i;
        if (xx >= 0 && xx < w) s += a[y * w + xx] * kernel[i + r];
      }
      tmp[y * w + x] = s;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      for (int i = -r; i <= r; ++i) {
        int yy = y + i;
        if (yy >= 0 && yy < h) s += tmp[yy * w + x] * kernel[i + r];
      }
      a[y * w + x] = s;
    }
  return a;
}

}  // namespace

void FillPolygon(Image& image, const std::vector<Point>& points, const Shader& shader) {
  // Fewer than three points enclose nothing.
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  FillCovered(
      image, x0, y0, x1, y1, [&](float x, float y) { return InsidePolygon(points, x, y); }, shader);
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, const Shader& shader) {
  // A zero or negative radius draws nothing.
  if (rx <= 0 || ry <= 0) return;
  FillCovered(
      image, cx - rx, cy - ry, cx + rx, cy + ry,
      [&](float x, float y) {
        // Dividing by each radius turns the inside test into the unit circle.
        float u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0f;
      },
      shader);
}

// Covered where the distance from the centre lies between inner and outer, both inclusive; the box
// is the outer circle's square.
void FillRing(Image& image, float cx, float cy, float inner, float outer, const Shader& shader) {
  FillCovered(
      image, cx - outer, cy - outer, cx + outer, cy + outer,
      [&](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
      },
      shader);
}

// The box grows by half the width on every side so the round ends are covered.
void DrawLine(Image& image, Point a, Point b, float width, Rgba c) {
  float r = width / 2;
  FillCovered(
      image, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
      std::max(a.y, b.y) + r, [&](float x, float y) { return DistanceToSegment(a, b, x, y) <= r; },
      Flat(c));
}

// Light is added, not blended, over a square reaching 2.2 radii from the centre. A pixel one
// radius away gets strength * exp(-2), about 0.14 of the peak, and at the box edge the weight is
// exp(-9.68), close to zero.
void AddGlow(Image& image, float cx, float cy, float radius, Rgba c, float strength) {
  if (radius <= 0) return;
  float reach = radius * 2.2f;
  int x0 = std::max(0, static_cast<int>(cx - reach)),
      x1 = std::min(image.width() - 1, static_cast<int>(cx + reach));
  int y0 = std::max(0, static_cast<int>(cy - reach)),
      y1 = std::min(image.height() - 1, static_cast<int>(cy + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      image.AddLight(x, y, c, strength * std::exp(-d * d * 2.0f));
    }
}

// Same fall-off as AddGlow, measured from the nearest point of the segment, over the segment's box
// grown by 2.2 radii.
void AddGlowLine(Image& image, Point a, Point b, float radius, Rgba c, float strength) {
  float reach = radius * 2.2f;
  int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - reach));
  int x1 = std::min(image.width() - 1, static_cast<int>(std::max(a.x, b.x) + reach));
  int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - reach));
  int y1 = std::min(image.height() - 1, static_cast<int>(std::max(a.y, b.y) + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = DistanceToSegment(a, b, x + 0.5f, y + 0.5f) / radius;
      image.AddLight(x, y, c, strength * std::exp(-d * d * 2.0f));
    }
}

// Builds a new picture in colour c whose alpha is the blurred alpha times strength, capped at one,
// then times c.a. It pastes the original on top and replaces the image with the result.
void AddHalo(Image& image, float radius, Rgba c, float strength) {
  std::vector<float> blurred = BlurredAlpha(image, radius);
  Image halo(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      float a = std::min(1.0f, blurred[y * image.width() + x] * strength);
      halo.At(x, y) = Rgba{c.r, c.g, c.b, a * c.a};
    }
  halo.Paste(image, 0, 0);
  image = std::move(halo);
}

// Returns a new image instead of painting in place; the colour is always c and only alpha varies.
Image OutlineGlow(const Image& source, Rgba c, float radius) {
  std::vector<float> blurred = BlurredAlpha(source, radius);
  Image out(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      float a = source.At(x, y).a;
      float b = blurred[y * source.width() + x];
      // Bright at the rim (blurred alpha near one half), faint inside, soft outside.
      float rim = std::clamp(1.0f - std::fabs(b - 0.5f) * 2.0f, 0.0f, 1.0f);
      // Opaque pixels keep a quarter of their alpha. Deep inside a large opaque area b is near
      // one, so rim is zero and v is 0.25; where b is 0.75, rim is 0.5.
      float body = a * 0.25f;
      float v = std::clamp(rim + body, 0.0f, 1.0f);
      out.At(x, y) = Rgba{c.r, c.g, c.b, v * c.a};
    }
  return out;
}

// Copies column x to w - 1 - x across the left half; with an odd width the middle column stays as
// it is, so w = 5 copies columns 0 and 1 onto 4 and 3.
void MirrorLeftToRight(Image& image) {
  int w = image.width();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < w / 2; ++x) image.At(w - 1 - x, y) = image.At(x, y);
}

// Maps each output pixel centre into source pixel space and interpolates the four neighbours,
// clamped at the borders. Halving 100 pixels to 50 puts output x = 0 at source 0.5, an even mix of
// columns 0 and 1.
Image Resized(const Image& source, int width, int height) {
  Image out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sx = (x + 0.5f) * source.width() / width - 0.5f;
      float sy = (y + 0.5f) * source.height() / height - 0.5f;
      int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      float fx = sx - x0, fy = sy - y0;
      Rgba acc;
      float weight = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          int xx = std::clamp(x0 + i, 0, source.width() - 1);
          int yy = std::clamp(y0 + j, 0, source.height() - 1);
          float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
          const Rgba& p = source.At(xx, yy);
          // Colour is also weighted by alpha, so transparent neighbours lend no colour; dividing
          // by the summed alpha undoes that weighting, and with no alpha at all the colour is left
          // undivided.
          acc.r += p.r * p.a * w, acc.g += p.g * p.a * w, acc.b += p.b * p.a * w;
          acc.a += p.a * w;
          weight += w;
        }
      if (acc.a > 0) acc.r /= acc.a, acc.g /= acc.a, acc.b /= acc.a;
      // The four bilinear weights add to one, so alpha ends up as the plain weighted average.
      acc.a /= weight;
      out.At(x, y) = acc;
    }
  return out;
}

// Alpha is left untouched, and no clamping happens here.
void Tint(Image& image, Rgba factor) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Rgba& p = image.At(x, y);
      p.r *= factor.r, p.g *= factor.g, p.b *= factor.b;
    }
}

}  // namespace mkdata
