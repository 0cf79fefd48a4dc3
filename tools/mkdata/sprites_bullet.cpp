// The bullet sheet: for every Bullet.csv row, one row of frames as seen in the player's layer and
// one row of the same bullet as a hollow ghost (the other layer). Long bullets point up (their
// drawing turns with their motion).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdata/design_canvas.h"
#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

// Draws a sprite sheet from a table of bullet types. Each row gives a cell width, height and frame
// count, and the sheet stacks, per type, a strip of painted frames over a strip of their ghost
// versions. Each type's look is picked by cycling through kLooks. PaintBullet draws one frame on a
// 0..100 design grid at an animation phase, and GhostOf derives the paler outline copy from the
// finished frame. The sheet is sized in a first pass over the table before any painting, then
// written to the sink under one path.
constexpr float kPi = std::numbers::pi_v<float>;

enum class Shape { kOrb, kGrain, kStar, kNeedle, kBlade, kSpark, kRing, kArrow };

struct BulletLook {
  Shape shape;
  Rgba colour;
};

// Indexed by row number modulo its 14 entries, so a fifteenth bullet type reuses the first look;
// every colour here has alpha 1.
const BulletLook kLooks[] = {
    {Shape::kOrb, {1.0f, 0.2f, 0.25f, 1}},    {Shape::kOrb, {0.25f, 0.45f, 1.0f, 1}},
    {Shape::kOrb, {0.75f, 0.3f, 1.0f, 1}},    {Shape::kGrain, {1.0f, 0.7f, 0.15f, 1}},
    {Shape::kOrb, {1.0f, 0.35f, 0.7f, 1}},    {Shape::kStar, {1.0f, 0.9f, 0.3f, 1}},
    {Shape::kNeedle, {0.3f, 0.95f, 1.0f, 1}}, {Shape::kBlade, {0.6f, 1.0f, 0.4f, 1}},
    {Shape::kOrb, {1.0f, 0.45f, 0.1f, 1}},    {Shape::kSpark, {1.0f, 1.0f, 0.6f, 1}},
    {Shape::kRing, {0.3f, 1.0f, 0.5f, 1}},    {Shape::kOrb, {0.9f, 0.9f, 1.0f, 1}},
    {Shape::kOrb, {0.4f, 0.6f, 1.0f, 1}},     {Shape::kArrow, {1.0f, 0.3f, 0.9f, 1}},
};

// Paints one frame at phase t in [0,1); the design grid runs 0..100 with the centre at (50,50),
// and most shapes shade from a white core out to the look's colour at the rim.
void PaintBullet(DesignCanvas& c, const BulletLook& look, float t) {
  Rgba rim = look.colour;
  Rgba core = MakeRgba(1, 1, 1);
  // Only the orb uses pulse, a swell of up to 8% over one cycle; e.g. at t=0.25 the sine is 1, so
  // the orb's glow radius is 40*1.08=43.2.
  float pulse = 1.0f + 0.08f * std::sin(t * 2 * kPi);
  switch (look.shape) {
    case Shape::kOrb:
      c.Glow({50, 50}, 40 * pulse, rim, 0.8f);
      c.Ellipse({50, 50}, 34 * pulse, 34 * pulse,
                Radial(core, rim, c.X(50), c.Y(50), c.W(34 * pulse)));
      c.Ring({50, 50}, 30 * pulse, 36 * pulse, Flat(Brighter(rim, 0.8f)));
      break;
    case Shape::kGrain:
      c.Glow({50, 50}, 30, rim, 0.7f);
      c.Ellipse({50, 50}, 34, 44, Flat(rim));
      c.Ellipse({50, 50}, 20, 30, Radial(core, rim, c.X(50), c.Y(50), c.W(26)));
      break;
    case Shape::kStar: {
      std::vector<Point> pts;
      // Ten points alternate between outer radius 46 and inner radius 20, starting at the top
      // (-π/2) and stepping 36°, which gives a five-pointed star; they go through Map because
      // FillPolygon draws on the raw image rather than through the canvas.
      for (int k = 0; k < 10; ++k) {
        float a = -kPi / 2 + k * kPi / 5;
        float r = k % 2 ? 20 : 46;
        pts.push_back(c.Map({50 + r * std::cos(a), 50 + r * std::sin(a)}));
      }
      c.Glow({50, 50}, 34, rim, 0.6f);
      FillPolygon(c.image(), pts, Radial(core, rim, c.X(50), c.Y(50), c.W(40)));
      break;
    }
    case Shape::kNeedle:
      c.GlowLine({50, 8}, {50, 92}, 30, rim, 0.9f);
      c.Ellipse({50, 50}, 30, 44, Radial(core, rim, c.X(50), c.Y(50), c.W(40)));
      break;
    case Shape::kBlade:
      // Four blades at 90° steps, each a triangle running from near the centre out to radius 46
      // and back; the offset angles on either side give the pinwheel sweep.
      for (int k = 0; k < 4; ++k) {
        float a = k * kPi / 2;
        c.Polygon({{50 + 8 * std::cos(a + 1.2f), 50 + 8 * std::sin(a + 1.2f)},
                   {50 + 46 * std::cos(a), 50 + 46 * std::sin(a)},
                   {50 + 14 * std::cos(a - 0.6f), 50 + 14 * std::sin(a - 0.6f)}},
                  Flat(rim));
      }
      c.Ellipse({50, 50}, 14, 14, Radial(core, rim, c.X(50), c.Y(50), c.W(14)));
      break;
    case Shape::kSpark:
      // The glow radius swings between 20 and 40, and the two cross lines' strengths swing between
      // 0.4 and 1.2 a quarter-cycle apart, so the spark twinkles.
      c.Glow({50, 50}, 30 + 10 * std::sin(t * 2 * kPi), rim, 1.0f);
      c.GlowLine({10, 50}, {90, 50}, 6, core, 0.8f + 0.4f * std::cos(t * 2 * kPi));
      c.GlowLine({50, 10}, {50, 90}, 6, core, 0.8f + 0.4f * std::sin(t * 2 * kPi));
      break;
    case Shape::kRing:
      c.Glow({50, 50}, 40, rim, 0.5f);
      c.Ring({50, 50}, 26, 44, Radial(core, rim, c.X(50), c.Y(50), c.W(44)));
      break;
    case Shape::kArrow:
      c.Glow({50, 50}, 36, rim, 0.6f);
      c.Polygon({{50, 4}, {90, 70}, {50, 56}, {10, 70}}, Flat(rim));
      c.Polygon({{50, 22}, {70, 58}, {50, 50}, {30, 58}}, Flat(core));
      break;
  }
}

// The other layer's bullet: its rim only, dimmer.
Image GhostOf(const Image& bullet) {
  // Starts from the outline glow of the frame, then sets each pixel's colour to the bullet's
  // colour pulled halfway to white, keeping 80% of the outline's alpha; e.g. a rim of (1,0.2,0.25)
  // becomes (1,0.6,0.625).
  Image ghost = OutlineGlow(bullet, MakeRgba(1, 1, 1), 1.0f);
  for (int y = 0; y < ghost.height(); ++y)
    for (int x = 0; x < ghost.width(); ++x) {
      const Rgba& b = bullet.At(x, y);
      Rgba& g = ghost.At(x, y);
      g = Rgba{0.5f + 0.5f * b.r, 0.5f + 0.5f * b.g, 0.5f + 0.5f * b.b, g.a * 0.8f};
    }
  return ghost;
}

}  // namespace

// Frames run left to right and types top to bottom; row[0] and row[1] are the cell width and
// height, and row[2] is the frame count, with values below 1 treated as 1.
void MakeBulletSheet(const IntTable& bullets, ImageSink& sink) {
  int width = 0, height = 0;
  for (const auto& row : bullets.rows) {
    // Width is the widest strip; height adds two cell heights per type (frames plus ghosts), e.g.
    // rows {16,16,4} and {8,24,1} give a 64 x 80 sheet.
    width = std::max(width, row[0] * std::max(1, row[2]));
    height += 2 * row[1];
  }
  Image sheet(width, height);
  int y = 0;
  for (std::size_t type = 0; type < bullets.rows.size(); ++type) {
    const auto& row = bullets.rows[type];
    int w = row[0], h = row[1], frames = std::max(1, row[2]);
    const BulletLook& look = kLooks[type % std::size(kLooks)];
    for (int i = 0; i < frames; ++i) {
      Image cell(w, h);
      DesignCanvas canvas(cell);
      // The phase i/frames never reaches 1, so the last frame stops one step short of the first
      // and the strip loops without a repeated frame.
      PaintBullet(canvas, look, static_cast<float>(i) / frames);
      sheet.Replace(cell, i * w, y);
      // The ghost is built from the painted cell and placed directly below it, in the type's
      // second strip.
      sheet.Replace(GhostOf(cell), i * w, y + h);
    }
    y += 2 * h;
  }
  sink.Put("data/img/bullet.png", sheet);
}

}  // namespace mkdata
