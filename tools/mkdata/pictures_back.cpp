// Background pictures: the glow pieces "back/ef.png", the night sky of stage 1 and the textures the
// ten models name.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdata/prng.h"
#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kTexture = 256;

// Smooth value noise in [0, 1] with a fixed lattice.
float Noise(float x, float y, std::uint64_t seed) {
  // The lattice value depends only on i & 255 and j & 255, so it repeats every 256 cells. Each
  // corner seeds a fresh Prng and takes its first Unit draw, so a corner's value never depends on
  // call order.
  auto lattice = [seed](int i, int j) {
    Prng p(seed * 0x9E3779B1u + static_cast<std::uint64_t>(i & 255) * 7919u +
           static_cast<std::uint64_t>(j & 255) * 104729u);
    return static_cast<float>(p.Unit());
  };
  int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  float fx = x - i, fy = y - j;
  // Smoothstep fade 3t² − 2t³ has zero slope at the cell edges, so cells join without creases.
  // Example: fx = 0.25 becomes 0.15625, and 0.5 stays 0.5.
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  float a = lattice(i, j), b = lattice(i + 1, j), c = lattice(i, j + 1), d = lattice(i + 1, j + 1);
  // Bilinear blend of the four corners with the faded weights. It gives a at (0, 0), b at (1, 0),
  // c at (0, 1) and d at (1, 1).
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// Tileable fractal noise over a 256 texture (period in lattice cells).
float Fractal(int x, int y, int period, std::uint64_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < 4; ++o) {
    // Octave o has period << o cells across the 256 pixels. Period 8 gives 8, 16, 32 and 64 cells,
    // each octave at half the previous weight.
    int p = period << o;
    float fx = x * p / static_cast<float>(kTexture), fy = y * p / static_cast<float>(kTexture);
    // Wrap the lattice so the texture tiles.
    auto wrapped = [&](float u, float v) {
      int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
      float su = u - i, sv = v - j;
      // The cell index is taken modulo p before sampling. seed + o gives each octave its own
      // lattice.
      return Noise(static_cast<float>(i % p) + su, static_cast<float>(j % p) + sv, seed + o);
    };
    sum += wrapped(fx, fy) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  // The weights sum to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, so dividing by norm keeps the result
  // in the range of a single Noise call.
  return sum / norm;
}

// Calls f once per pixel, row by row, to fill a 256 × 256 texture.
Image Filled(const std::function<Rgba(int, int)>& f) {
  Image img(kTexture, kTexture);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) img.At(x, y) = f(x, y);
  return img;
}

Image Road() {
  return Filled([](int x, int y) {
    float n = Fractal(x, y, 8, 1);
    Rgba c = Brighter(MakeRgba(0.16f, 0.17f, 0.2f), 0.7f + 0.5f * n);
    // The later tests overwrite earlier ones. The grey kerbs cover columns 0–5 and 250–255.
    if (x < 6 || x > 249) c = MakeRgba(0.55f, 0.55f, 0.6f);
    // Centre dashes are five columns wide (126–130) and run 32 rows on, 32 rows off, since they
    // need y / 32 to be even.
    if (std::abs(x - 128) < 3 && (y / 32) % 2 == 0) c = MakeRgba(0.95f, 0.85f, 0.4f);
    // abs(x − 64) < 1 holds only at x = 64 and x = 192, giving one-pixel brightened lane lines.
    if (std::abs(x - 64) < 1 || std::abs(x - 192) < 1) c = Brighter(c, 1.6f);
    return c;
  });
}

Image Building() {
  Prng prng(5);
  std::vector<float> lit(16 * 16);
  // Each of the 256 windows is lit with chance 0.45 at a level from 0.5 to 1. Range is drawn only
  // for lit windows, so the fixed seed 5 yields the same pattern on every run as long as the draw
  // order stays.
  for (float& v : lit) v = prng.Unit() < 0.45 ? static_cast<float>(prng.Range(0.5, 1.0)) : 0.0f;
  return Filled([&](int x, int y) {
    float n = Fractal(x, y, 8, 2);
    Rgba wall = Brighter(MakeRgba(0.2f, 0.22f, 0.3f), 0.8f + 0.3f * n);
    int cx = x / 16, cy = y / 16, ix = x % 16, iy = y % 16;
    // Each 16 × 16 cell holds one window in columns 3–12 and rows 4–12; the rest of the cell is
    // wall.
    if (ix >= 3 && ix <= 12 && iy >= 4 && iy <= 12) {
      float on = lit[cy * 16 + cx];
      Rgba glass = MakeRgba(0.08f, 0.1f, 0.16f);
      // Windows whose cx + cy is a multiple of 3 get the cool blue light; all others get the warm
      // one.
      Rgba light = (cx + cy) % 3 ? MakeRgba(1, 0.85f, 0.5f) : MakeRgba(0.6f, 0.8f, 1);
      return Mixed(glass, light, on);
    }
    return wall;
  });
}

Image CanyonGround() {
  return Filled([](int x, int y) {
    float n = Fractal(x, y, 4, 3), m = Fractal(x, y, 16, 4);
    Rgba sand = MakeRgba(0.6f, 0.42f, 0.28f), dark = MakeRgba(0.3f, 0.2f, 0.15f);
    // The mix n × 1.3 − 0.15 is clamped. n ≤ 0.115 is all dark, n ≥ about 0.885 is all sand, and n
    // = 0.5 gives 0.5.
    Rgba c = Mixed(dark, sand, std::clamp(n * 1.3f - 0.15f, 0.0f, 1.0f));
    return Brighter(c, 0.85f + 0.3f * m);
  });
}

Image Rail() {
  return Filled([](int x, int y) {
    float n = Fractal(x, y, 8, 5);
    Rgba steel = Brighter(MakeRgba(0.45f, 0.47f, 0.55f), 0.8f + 0.3f * n);
    if (y % 64 < 4) steel = Brighter(steel, 0.5f);
    // A darkened band covers the first 4 rows of every 64. The cyan stripe covers rows 59–69 of
    // every 128, where y % 128 is within 5 of 64.
    if (std::abs(y % 128 - 64) < 6) steel = Mixed(steel, MakeRgba(0.3f, 0.9f, 1), 0.8f);
    return steel;
  });
}

Image RockTexture() {
  return Filled([](int x, int y) {
    float n = Fractal(x, y, 4, 6), m = Fractal(x, y, 32, 7);
    return Brighter(MakeRgba(0.42f, 0.36f, 0.32f), 0.55f + 0.6f * n + 0.2f * m);
  });
}

Image Bulkhead() {
  return Filled([](int x, int y) {
    float n = Fractal(x, y, 8, 8);
    Rgba c = Brighter(MakeRgba(0.35f, 0.37f, 0.45f), 0.8f + 0.3f * n);
    int px = x % 64, py = y % 64;
    if (px < 2 || py < 2) c = Brighter(c, 0.45f);
    // Each 64-pixel panel is darkened along its top and left two pixels and brightened along its
    // bottom and right two (62–63), giving a bevel.
    if (px > 61 || py > 61) c = Brighter(c, 1.3f);
    // The orange bar sits only on panels whose x / 64 + y / 64 is even, in columns 11–53 and rows
    // 30–34 of the panel.
    if ((x / 64 + y / 64) % 2 == 0 && std::abs(py - 32) < 3 && px > 10 && px < 54)
      c = MakeRgba(1, 0.5f, 0.2f);
    return c;
  });
}

Image GridTile(Rgba line, Rgba base, std::uint64_t seed) {
  return Filled([=](int x, int y) {
    float n = Fractal(x, y, 8, seed);
    Rgba c = Brighter(base, 0.7f + 0.5f * n);
    float gx = std::min(x % 32, 32 - x % 32), gy = std::min(y % 32, 32 - y % 32);
    // gx and gy are the distances to the nearest 32-pixel grid line. g = exp(−0.6 d) is 1 on a
    // line and about 0.05 at d = 5.
    float g = std::exp(-std::min(gx, gy) * 0.6f);
    // Adds a glow that fades inward from the texture's outer edges, exp(−0.3 d). The total is
    // capped at 1 below.
    float border = std::exp(-std::min({x, y, 255 - x, 255 - y}) * 0.3f);
    return Mixed(c, line, std::min(1.0f, g * 0.8f + border));
  });
}

Image HexPanel() {
  return Filled([](int x, int y) {
    float u = x / 32.0f, v = y / 27.7128f;
    int row = static_cast<int>(std::floor(v));
    // Odd rows shift by half a cell.
    float uu = u + (row % 2 ? 0.5f : 0.0f);
    float fu = uu - std::floor(uu) - 0.5f, fv = v - row - 0.5f;
    // fu and fv are offsets from the cell centre in −0.5..0.5, and edge takes the larger of them.
    float edge = std::max(std::fabs(fu) * 1.0f, std::fabs(fv) * 1.0f);
    float n = Fractal(x, y, 8, 12);
    Rgba base = Brighter(MakeRgba(0.18f, 0.1f, 0.24f), 0.8f + 0.4f * n);
    // The ramp (edge − 0.42) × 12 is 0 below 0.42 and reaches 0.96 at the cell border, so only a
    // thin rim turns pink.
    return Mixed(base, MakeRgba(1, 0.35f, 0.85f), std::clamp((edge - 0.42f) * 12, 0.0f, 1.0f));
  });
}

Image Crystal() {
  return Filled([](int x, int y) {
    // t runs from 0 at the top-left to 1 at the bottom-right, since x + y tops out at 510.
    float t = (x + y) / 510.0f;
    // facet adds at most 0.09 to the mix, in vertical bands repeating every 64 columns.
    float facet = std::fabs(std::sin(x * kPi / 64)) * 0.3f;
    return Mixed(MakeRgba(0.4f, 0.9f, 1), MakeRgba(0.9f, 0.5f, 1), t + facet * 0.3f);
  });
}

Image NightSky() {
  Image sky(480, 800);
  Prng prng(17);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 480; ++x) {
      float t = y / 799.0f;
      Rgba c = Mixed(MakeRgba(0.02f, 0.02f, 0.08f), MakeRgba(0.12f, 0.08f, 0.25f), t);
      // City glow along the bottom.
      c = Mixed(c, MakeRgba(0.9f, 0.45f, 0.25f), std::pow(t, 6.0f) * 0.7f);
      sky.At(x, y) = c;
    }
  for (int k = 0; k < 420; ++k) {
    // Stars fall only in the top 700 of the 800 rows. Each star makes four draws in a fixed order
    // (x, y, brightness, size choice), so reordering them changes every star.
    float x = static_cast<float>(prng.Range(0, 480)), y = static_cast<float>(prng.Range(0, 700));
    float b = static_cast<float>(prng.Range(0.2, 1.0));
    // About one star in ten gets 1.6 rather than 0.7.
    AddGlow(sky, x, y, prng.Unit() < 0.1 ? 1.6f : 0.7f, MakeRgba(0.8f, 0.85f, 1), b);
  }
  return sky;
}

}  // namespace

void MakeBackgroundPictures(ImageSink& sink) {
  Image ef(62, 64);
  // ef holds three white shapes side by side: a bar at x = 8, a cross centred at (27.5, 24.5), and
  // a half-transparent diamond spanning x 43–58 with a glow at its centre.
  AddGlowLine(ef, {8, 6}, {8, 58}, 3, MakeRgba(1, 1, 1), 0.9f);
  AddGlowLine(ef, {8, 14}, {8, 50}, 1.2f, MakeRgba(1, 1, 1), 1.0f);
  AddGlow(ef, 27.5f, 24.5f, 7, MakeRgba(1, 1, 1), 0.8f);
  AddGlowLine(ef, {27.5f, 4}, {27.5f, 45}, 1.2f, MakeRgba(1, 1, 1), 0.9f);
  AddGlowLine(ef, {18, 24.5f}, {37, 24.5f}, 1.2f, MakeRgba(1, 1, 1), 0.9f);
  FillPolygon(ef, {{50.5f, 4}, {58, 24.5f}, {50.5f, 45}, {43, 24.5f}},
              Flat(MakeRgba(1, 1, 1, 0.5f)));
  AddGlow(ef, 50.5f, 24.5f, 6, MakeRgba(1, 1, 1), 0.8f);
  sink.Put("data/img/back/ef.png", ef);
  // The textures from Filled are all 256 × 256; the night sky is 480 × 800.
  sink.Put("data/img/back/0/back.png", NightSky());
  sink.Put("data/img/back/0/building.png", Building());
  sink.Put("data/img/back/0/road.png", Road());
  sink.Put("data/img/back/1/wall.png", Bulkhead());
  sink.Put("data/img/back/1/rail.png", Rail());
  sink.Put("data/img/back/1/rock.png", RockTexture());
  sink.Put("data/img/back/1/zimen.png", CanyonGround());
  sink.Put("data/img/back/2/zimen.png",
           GridTile(MakeRgba(0.3f, 0.9f, 1), MakeRgba(0.05f, 0.1f, 0.18f), 9));
  sink.Put("data/img/back/3/zimen.png", HexPanel());
  sink.Put("data/img/back/3/zimen2.png",
           GridTile(MakeRgba(1, 0.4f, 0.9f), MakeRgba(0.12f, 0.05f, 0.16f), 10));
  sink.Put("data/img/back/3/dia.png", Crystal());
}

}  // namespace mkdata
