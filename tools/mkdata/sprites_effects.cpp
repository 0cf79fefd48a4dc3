// Effect pictures (tinted when drawn, so mostly white light) and the laser pictures.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/mkdata/prng.h"
#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

// Renders the effect and laser pictures, mostly as white light with alpha so they can be tinted.
// The output is twelve numbered stills, a 30-frame gathering sheet, a beam texture, three laser
// end pictures and a 31-frame warning sheet. MakeEffectPictures is the entry point: it builds the
// stills from small helpers (soft dot, streak, ring, rayed flare, smoke, casting circle) and
// writes them as 0.png through 11.png. It then calls the sheet builder and the laser builder.
// Random placement draws from Prng instances with fixed seeds.
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite = MakeRgba(1, 1, 1);

Image SoftDot(int size, float radius) {
  Image img(size, size);
  AddGlow(img, size / 2.0f, size / 2.0f, radius, kWhite, 1.0f);
  return img;
}

// A wide faint line from 10% to 90% of the height, with a narrow brighter line from 20% to 60%
// near the top end; for a 12x40 shard the wide line is 2.64 thick and runs from y=4 to y=36.
Image Shard(int w, int h) {  // a streak along y, for sparks that turn with their motion
  Image img(w, h);
  AddGlowLine(img, {w / 2.0f, h * 0.1f}, {w / 2.0f, h * 0.9f}, w * 0.22f, kWhite, 1.0f);
  AddGlowLine(img, {w / 2.0f, h * 0.2f}, {w / 2.0f, h * 0.6f}, w * 0.08f, kWhite, 1.5f);
  return img;
}

Image Ring(int size, float radius, float width) {
  Image img(size, size);
  float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance from the pixel centre to the circle, measured in ring widths; the brightness
      // exp(-2d²) falls to about 13.5% at one width away.
      float d = (std::hypot(x + 0.5f - c, y + 0.5f - c) - radius) / width;
      img.AddLight(x, y, kWhite, std::exp(-d * d * 2));
    }
  return img;
}

Image Flare(int size) {  // a burst with rays
  Image img = SoftDot(size, size * 0.18f);
  Prng prng(11);
  float c = size / 2.0f;
  for (int k = 0; k < 12; ++k) {
    // Twelve rays at 30° steps, each turned by up to ±0.15 radians and given a length between 30%
    // and 48% of the size.
    float a = k * kPi / 6 + static_cast<float>(prng.Range(-0.15, 0.15));
    float len = size * static_cast<float>(prng.Range(0.3, 0.48));
    AddGlowLine(img, {c, c}, {c + len * std::cos(a), c + len * std::sin(a)}, size * 0.02f, kWhite,
                0.9f);
  }
  return img;
}

Image Smoke(int size, std::uint64_t seed) {
  Image img(size, size);
  Prng prng(seed);
  // Fourteen faint blobs (strength 0.35), each placed at a random point within 22% of the size
  // from the centre with a radius of 10–20% of the size; where they overlap they build up a cloud.
  for (int k = 0; k < 14; ++k) {
    float a = static_cast<float>(prng.Range(0, 2 * kPi)),
          r = static_cast<float>(prng.Range(0, size * 0.22));
    AddGlow(img, size / 2.0f + r * std::cos(a), size / 2.0f + r * std::sin(a),
            static_cast<float>(prng.Range(size * 0.1, size * 0.2)), kWhite, 0.35f);
  }
  return img;
}

Image CastingCircle(int size, int points, float innerRatio) {
  Image img(size, size);
  float c = size / 2.0f, r = size * 0.46f;
  FillRing(img, c, c, r - 2.0f, r, Flat(kWhite));
  FillRing(img, c, c, r * innerRatio - 1.5f, r * innerRatio, Flat(kWhite));
  for (int k = 0; k < points; ++k) {
    // Each chord joins point k to point k+2, so 6 points give two triangles and 5 points give a
    // five-pointed star; a dot sits at 82% of the radius, halfway between neighbouring points.
    float a = k * 2 * kPi / points, b = (k + 2) * 2 * kPi / points;
    DrawLine(img, {c + r * std::cos(a), c + r * std::sin(a)},
             {c + r * std::cos(b), c + r * std::sin(b)}, 1.6f, kWhite);
    FillEllipse(img, c + r * 0.82f * std::cos(a + kPi / points),
                c + r * 0.82f * std::sin(a + kPi / points), size * 0.02f, size * 0.02f,
                Flat(kWhite));
  }
  Image glow = img;
  AddHalo(glow, 2.5f, MakeRgba(1, 1, 1, 0.5f), 1.0f);
  return glow;
}

void MakeEffectSheet(ImageSink& sink) {
  // 30 frames of an energy gathering: sparks drawn inwards to a growing core.
  Image sheet(64 * 30, 64);
  Prng prng(29);
  struct Mote {
    float angle, speed;
  };
  std::vector<Mote> motes(24);
  for (Mote& m : motes)
    m = {static_cast<float>(prng.Range(0, 2 * kPi)), static_cast<float>(prng.Range(0.7, 1.3))};
  for (int f = 0; f < 30; ++f) {
    Image cell(64, 64);
    // t reaches exactly 1 on the last frame (f/29), so the sheet plays through once rather than
    // looping.
    float t = f / 29.0f;
    for (const Mote& m : motes) {
      // Each mote's radius shrinks from 32 toward 2 at its own speed and holds at 2 once
      // 1-1.2·t·speed reaches zero (e.g. at t≈0.83 for speed 1), while it swings 2 radians around
      // the centre.
      float r = 30 * std::max(0.0f, 1.0f - t * m.speed * 1.2f) + 2;
      float a = m.angle + t * 2.0f;
      Point p{32 + r * std::cos(a), 32 + r * std::sin(a)};
      // q lies 5 pixels further out and 0.1 radian behind p, giving each mote a short tail.
      Point q{32 + (r + 5) * std::cos(a - 0.1f), 32 + (r + 5) * std::sin(a - 0.1f)};
      AddGlowLine(cell, p, q, 1.1f, MakeRgba(0.7f, 0.85f, 1), 0.9f);
    }
    // The core grows and brightens with t: the tinted glow's radius goes from 4 to 14 and the
    // white centre's from 2 to 6.
    AddGlow(cell, 32, 32, 4 + 10 * t, MakeRgba(0.6f, 0.8f, 1), 0.5f + 0.5f * t);
    AddGlow(cell, 32, 32, 2 + 4 * t, kWhite, 1.0f);
    sheet.Replace(cell, 64 * f, 0);
  }
  sink.Put("data/img/efect/efect.png", sheet);
}

void MakeLaserPictures(ImageSink& sink) {
  // laser.png: sixteen 16-pixel columns, each a beam cross-section across u, repeating along v;
  // the left half serves the player's layer, the right half the other layer.
  Image beam(256, 256);
  for (int col = 0; col < 16; ++col) {
    bool other = col >= 8;
    int phase = col % 8;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 16; ++x) {
        // u runs across the 16-pixel column, from -0.9375 to 0.9375 at pixel centres. The core
        // exp(-14u²) is narrow and the sheath exp(-3u²) wide. wave adds up to ±15% ripple, four
        // periods down the 256 rows. Each of a half's eight columns is shifted by an eighth of a
        // period.
        float u = (x + 0.5f) / 16.0f * 2 - 1;
        float wave = 0.85f + 0.15f * std::sin((y / 256.0f * 4 + phase / 8.0f) * 2 * kPi);
        float core = std::exp(-u * u * 14) * wave;
        float sheath = std::exp(-u * u * 3) * 0.7f;
        Rgba tone = other ? MakeRgba(0.35f, 0.6f, 1) : MakeRgba(1, 0.35f, 0.6f);
        // The colour goes from the tone at the edges to white where the core is strong; the right
        // half gets only 60% of the sheath's alpha, so its beam looks thinner.
        Rgba c = Mixed(tone, kWhite, std::min(1.0f, core));
        beam.At(col * 16 + x, y) =
            Rgba{c.r, c.g, c.b, std::min(1.0f, core + sheath * (other ? 0.6f : 1.0f))};
      }
  }
  sink.Put("data/img/laser/laser.png", beam);
  // Three 64x64 pictures: a pink glow and a blue glow, each with a white centre, and a warm glow
  // with a white cross.
  Image a(64, 64);
  AddGlow(a, 32, 32, 20, MakeRgba(1, 0.5f, 0.8f), 0.9f);
  AddGlow(a, 32, 32, 8, kWhite, 1.2f);
  sink.Put("data/img/laser/a.png", a);
  Image b(64, 64);
  AddGlow(b, 32, 32, 20, MakeRgba(0.4f, 0.7f, 1), 0.9f);
  AddGlow(b, 32, 32, 8, kWhite, 1.2f);
  sink.Put("data/img/laser/b.png", b);
  Image c(64, 64);
  AddGlow(c, 32, 32, 16, MakeRgba(1, 0.85f, 0.5f), 0.8f);
  AddGlowLine(c, {4, 32}, {60, 32}, 2, kWhite, 1.0f);
  AddGlowLine(c, {32, 4}, {32, 60}, 2, kWhite, 1.0f);
  sink.Put("data/img/laser/c.png", c);
  // efect.png: 31 warning frames of 64 x 64: a targeting ring closing in with a brightening dot.
  Image warn(64 * 31, 64);
  for (int f = 0; f < 31; ++f) {
    Image cell(64, 64);
    float t = f / 30.0f;
    // The ring closes from radius 28 to 10 as its strength rises from 0.3 to 1, and four tick
    // marks outside it turn a quarter turn in all.
    float r = 28 - 18 * t;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float d = (std::hypot(x + 0.5f - 32, y + 0.5f - 32) - r) / 1.5f;
        cell.AddLight(x, y, MakeRgba(1, 0.4f, 0.6f), (0.3f + 0.7f * t) * std::exp(-d * d));
      }
    for (int k = 0; k < 4; ++k) {
      float a = k * kPi / 2 + t * kPi / 2;
      AddGlowLine(cell, {32 + (r + 3) * std::cos(a), 32 + (r + 3) * std::sin(a)},
                  {32 + (r + 9) * std::cos(a), 32 + (r + 9) * std::sin(a)}, 1.2f,
                  MakeRgba(1, 0.6f, 0.8f), 0.9f);
    }
    // The centre dot's strength is t itself, so it is absent on frame 0 and at full strength on
    // frame 30.
    AddGlow(cell, 32, 32, 2 + 5 * t, kWhite, t);
    warn.Replace(cell, 64 * f, 0);
  }
  sink.Put("data/img/laser/efect.png", warn);
}

}  // namespace

void MakeEffectPictures(ImageSink& sink) {
  // The stills are written in index order as data/img/efect/<k>.png before the two sheet builders
  // run; the array size and the loop bound are both 12 and must change together.
  const Image pictures[12] = {
      SoftDot(16, 4),                // 0 ember
      Flare(32),                     // 1 flash with rays
      Ring(64, 24, 2.5f),            // 2 ring
      Shard(12, 40),                 // 3 streak
      Flare(96),                     // 4 big flash
      Shard(48, 128),                // 5 sweeping beam
      Shard(8, 32),                  // 6 thin spark
      Shard(16, 48),                 // 7 spark
      Smoke(64, 8),                  // 8 glowing cloud
      CastingCircle(128, 6, 0.7f),   // 9 casting circle, outer
      CastingCircle(128, 5, 0.55f),  // 10 casting circle, inner
      Ring(128, 52, 6.0f),           // 11 charge ring
  };
  for (int k = 0; k < 12; ++k)
    sink.Put("data/img/efect/" + std::to_string(k) + ".png", pictures[k]);
  MakeEffectSheet(sink);
  MakeLaserPictures(sink);
}

}  // namespace mkdata
