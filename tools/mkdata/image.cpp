/*
 * Implements Image's compositing and export. BlendOver and AddLight mix one colour into one pixel.
 * Paste applies a whole source image through BlendOver, while Replace copies it outright, both
 * clipped to the image. ToRgba8 quantises the float pixels to bytes.
 */
#include "tools/mkdata/image.h"

#include <cmath>

namespace mkdata {

void Image::BlendOver(int x, int y, Rgba c, float coverage) {
  if (!Inside(x, y)) return;
  float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  Rgba& d = At(x, y);
  float oa = sa + d.a * (1.0f - sa);
  if (oa <= 0.0f) return;
  // k weights the old colour by how much of it shows through. Painting red at alpha 0.5 on a
  // transparent pixel gives k = 0, so the result is pure red at alpha 0.5 rather than a mix with
  // the invisible colour.
  float k = d.a * (1.0f - sa);
  d.r = (c.r * sa + d.r * k) / oa;
  d.g = (c.g * sa + d.g * k) / oa;
  d.b = (c.b * sa + d.b * k) / oa;
  d.a = oa;
}

void Image::AddLight(int x, int y, Rgba c, float strength) {
  if (!Inside(x, y) || strength <= 0.0f) return;
  Rgba& d = At(x, y);
  // Work in premultiplied terms so light on a transparent pixel keeps its colour.
  float pr = d.r * d.a + c.r * strength;
  float pg = d.g * d.a + c.g * strength;
  float pb = d.b * d.a + c.b * strength;
  float peak = std::max({pr, pg, pb});
  // Alpha grows to the brightest premultiplied channel, capped at 1. Lighting a transparent pixel
  // with (1, 0.5, 0) at strength 0.4 gives alpha 0.4 and colour (1, 0.5, 0). Channels above 1 are
  // left for ToRgba8 to clamp.
  float na = std::min(1.0f, std::max(d.a, peak));
  if (na <= 0.0f) return;
  d.r = pr / na;
  d.g = pg / na;
  d.b = pb / na;
  d.a = na;
}

void Image::Paste(const Image& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) BlendOver(x + i, y + j, src.At(i, j), 1.0f);
}

void Image::Replace(const Image& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i)
      if (Inside(x + i, y + j)) At(x + i, y + j) = src.At(i, j);
}

std::vector<std::uint8_t> Image::ToRgba8() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  auto q = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    std::uint8_t a = q(p.a);
    // Colour bytes of pixels whose alpha rounds to 0 are zeroed, so invisible pixels encode
    // identically whatever their float colour.
    out[i * 4 + 0] = a ? q(p.r) : 0;
    out[i * 4 + 1] = a ? q(p.g) : 0;
    out[i * 4 + 2] = a ? q(p.b) : 0;
    out[i * 4 + 3] = a;
  }
  return out;
}

}  // namespace mkdata
