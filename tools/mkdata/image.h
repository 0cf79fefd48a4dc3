#pragma once
// A straight-alpha RGBA picture in floating point, the working surface of every generated image.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace mkdata {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba MakeRgba(float r, float g, float b, float a = 1.0f) {
  return Rgba{r, g, b, a};
}
inline Rgba Scaled(Rgba c, float k) {
  return Rgba{c.r * k, c.g * k, c.b * k, c.a};
}
inline Rgba Mixed(Rgba a, Rgba b, float t) {
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
              a.a + (b.a - a.a) * t};
}

class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba& At(int x, int y) { return pixels_[y * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[y * width_ + x]; }

  // Paints c over the pixel with the given coverage (straight alpha "over").
  void BlendOver(int x, int y, Rgba c, float coverage);
  // Adds light: colour times strength joins the pixel, alpha grows towards 1.
  void AddLight(int x, int y, Rgba c, float strength);
  // Copies src with its top-left corner at (x, y), painting it over what is there.
  void Paste(const Image& src, int x, int y);
  // Copies src over the pixels, replacing them.
  void Replace(const Image& src, int x, int y);
  // 8-bit RGBA rows, clamped.
  std::vector<std::uint8_t> ToRgba8() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace mkdata
