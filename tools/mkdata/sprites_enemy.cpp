// The enemy sheet: for every Enemy.csv row, one row of its frames and one row of their glow.
// Enemies that turn with their motion are drawn nose up; the others face down towards the player.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdata/design_canvas.h"
#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

// Builds the enemy sprite sheet from a table whose rows give cell width and height, a frame count
// in column 3 and, in column 4, a flag for enemies that turn with their motion. Each type gets a
// colour set from kLooks and a painter from kPainters, both chosen by row index, so colours repeat
// every 4 types and shapes every 10. Painters draw one frame nose up on a 0..100 design grid at
// phase t. MakeEnemySheet rotates the canvas for types that do not turn and adds a glow halo. It
// then stacks each strip of frames above its HologramOf strip.
constexpr float kPi = std::numbers::pi_v<float>;

// hull colours the main body, accent the darker underlayer and wings, and glow the lights, domes
// and halo tint.
struct EnemyLook {
  Rgba hull, accent, glow;
};

// Four sets, chosen by row number modulo 4; PaintRock ignores its set.
const EnemyLook kLooks[] = {
    {{0.75f, 0.22f, 0.2f, 1}, {0.35f, 0.1f, 0.12f, 1}, {1.0f, 0.45f, 0.15f, 1}},
    {{0.8f, 0.5f, 0.2f, 1}, {0.45f, 0.25f, 0.1f, 1}, {1.0f, 0.8f, 0.3f, 1}},
    {{0.55f, 0.3f, 0.65f, 1}, {0.3f, 0.15f, 0.4f, 1}, {1.0f, 0.35f, 0.8f, 1}},
    {{0.7f, 0.7f, 0.3f, 1}, {0.4f, 0.35f, 0.15f, 1}, {1.0f, 0.95f, 0.4f, 1}},
};

// t: animation phase 0..1.
void PaintDrone(DesignCanvas& c, const EnemyLook& look, float t) {
  // The accent ellipse is drawn first and a little lower, so it shows as a rim beneath the hull.
  // Four lights circle a quarter-turn apart on an ellipse with radii 30 and 12, completing one
  // orbit per frame cycle.
  c.Ellipse({50, 52}, 46, 26, MetalHull(look.accent, c.X(50), c.W(46), c.Y(30), c.Y(78)));
  c.Ellipse({50, 47}, 38, 20, MetalHull(look.hull, c.X(50), c.W(38), c.Y(27), c.Y(67)));
  for (int k = 0; k < 4; ++k) {
    float a = t * 2 * kPi + k * kPi / 2;
    c.Glow({50 + 30 * std::cos(a), 50 + 12 * std::sin(a)}, 5, look.glow, 0.9f);
  }
  c.Ellipse({50, 50}, 13, 13, GlassDome(look.glow, c.X(50), c.Y(50), c.W(13), c.W(13)));
  c.Glow({50, 50}, 10, look.glow, 0.6f + 0.4f * std::sin(t * 2 * kPi));
}

void PaintArrow(DesignCanvas& c, const EnemyLook& look, float t) {
  // The two exhaust flames flicker out of step, one by sine and one by cosine; 6.3 is about 2π, so
  // each flickers about once per frame loop.
  c.GlowLine({40, 88}, {40, 98}, 5, look.glow, 0.8f + 0.3f * std::sin(t * 6.3f));
  c.GlowLine({60, 88}, {60, 98}, 5, look.glow, 0.8f + 0.3f * std::cos(t * 6.3f));
  // The second fill, centred at x=70 on the mirrored side and brightened, shades the mirror copy
  // of this wing.
  c.MirroredPolygon({{50, 20}, {8, 80}, {20, 90}, {50, 74}},
                    MetalHull(look.accent, c.X(30), c.W(22), c.Y(20), c.Y(90)),
                    MetalHull(Brighter(look.accent, 0.8f), c.X(70), c.W(22), c.Y(20), c.Y(90)));
  c.Polygon({{50, 4}, {62, 40}, {60, 90}, {40, 90}, {38, 40}},
            MetalHull(look.hull, c.X(50), c.W(12), c.Y(4), c.Y(90)));
  c.Ellipse({50, 44}, 6, 12, GlassDome(look.glow, c.X(50), c.Y(44), c.W(6), c.Y(12)));
}

void PaintGunship(DesignCanvas& c, const EnemyLook& look, float t) {
  c.Polygon({{14, 20}, {86, 20}, {96, 50}, {80, 84}, {20, 84}, {4, 50}},
            MetalHull(look.accent, c.X(50), c.W(46), c.Y(20), c.Y(84)));
  c.Polygon({{26, 10}, {74, 10}, {82, 48}, {66, 76}, {34, 76}, {18, 48}},
            MetalHull(look.hull, c.X(50), c.W(32), c.Y(10), c.Y(76)));
  for (float x : {30.0f, 70.0f}) {
    c.Polygon({{x - 5, 60}, {x + 5, 60}, {x + 4, 96}, {x - 4, 96}},
              MetalHull(MakeRgba(0.4f, 0.4f, 0.45f), c.X(x), c.W(5), c.Y(60), c.Y(96)));
    // Adding x to the phase puts the two engine glows out of step with each other.
    c.Glow({x, 95}, 5, look.glow, 0.5f + 0.5f * std::sin(t * 2 * kPi + x));
  }
  c.Ring({50, 42}, 10, 15, Flat(Brighter(look.accent, 0.7f)));
  c.Ellipse({50, 42}, 10, 10, GlassDome(look.glow, c.X(50), c.Y(42), c.W(10), c.Y(10)));
  c.Glow({50, 42}, 9, look.glow, 0.5f + 0.5f * std::sin(t * 2 * kPi));
}

void PaintSpinner(DesignCanvas& c, const EnemyLook& look, float t) {
  float spin = t * 2 * kPi / 3;  // three-fold symmetry: one frame cycle turns a third.
  for (int k = 0; k < 3; ++k) {
    // The arms repeat every 120°, so turning a third per cycle lets the last frame flow into the
    // first.
    float a = spin + k * 2 * kPi / 3;
    Point tip{50 + 48 * std::cos(a), 50 + 48 * std::sin(a)};
    Point l{50 + 20 * std::cos(a - 0.9f), 50 + 20 * std::sin(a - 0.9f)};
    Point r{50 + 20 * std::cos(a + 0.5f), 50 + 20 * std::sin(a + 0.5f)};
    c.Polygon({l, tip, r}, MetalHull(look.hull, c.X(50), c.W(40), c.Y(10), c.Y(90)));
  }
  c.Ring({50, 50}, 14, 22, MetalHull(look.accent, c.X(50), c.W(22), c.Y(28), c.Y(72)));
  c.Ellipse({50, 50}, 14, 14, Radial(MakeRgba(1, 1, 0.9f), look.glow, c.X(50), c.Y(50), c.W(14)));
  c.Glow({50, 50}, 14, look.glow, 0.7f);
}

void PaintSentinel(DesignCanvas& c, const EnemyLook& look, float t) {
  for (int k = 0; k < 6; ++k) {
    // Six spikes at 60° steps turn a sixth of a turn per cycle, which the six-fold symmetry makes
    // seamless.
    float a = k * kPi / 3 + t * kPi / 3;
    c.Polygon({{50 + 30 * std::cos(a - 0.3f), 50 + 30 * std::sin(a - 0.3f)},
               {50 + 48 * std::cos(a), 50 + 48 * std::sin(a)},
               {50 + 30 * std::cos(a + 0.3f), 50 + 30 * std::sin(a + 0.3f)}},
              MetalHull(look.accent, c.X(50), c.W(48), c.Y(0), c.Y(100)));
  }
  c.Ellipse({50, 50}, 34, 34, MetalHull(look.hull, c.X(50), c.W(34), c.Y(16), c.Y(84)));
  c.Ring({50, 50}, 20, 24, Flat(Brighter(look.accent, 0.6f)));
  c.Ellipse({50, 50}, 16, 16, GlassDome(look.glow, c.X(50), c.Y(50), c.W(16), c.Y(16)));
  c.Glow({50, 50}, 18, look.glow, 0.6f + 0.4f * std::sin(t * 2 * kPi));
}

void PaintTurret(DesignCanvas& c, const EnemyLook& look, float t) {
  c.Polygon({{20, 8}, {80, 8}, {96, 50}, {80, 92}, {20, 92}, {4, 50}},
            MetalHull(look.accent, c.X(50), c.W(46), c.Y(8), c.Y(92)));
  c.Ellipse({50, 50}, 30, 30, MetalHull(look.hull, c.X(50), c.W(30), c.Y(20), c.Y(80)));
  // At phase 0 the barrel points towards y=100, and it sways ±0.6 radians; the glow marks its
  // muzzle, 44 units out.
  float a = kPi / 2 + 0.6f * std::sin(t * 2 * kPi);
  c.Line({50, 50}, {50 + 44 * std::cos(a), 50 + 44 * std::sin(a)}, 9, MakeRgba(0.35f, 0.35f, 0.4f));
  c.Glow({50 + 44 * std::cos(a), 50 + 44 * std::sin(a)}, 6, look.glow, 0.8f);
  c.Ellipse({50, 50}, 10, 10, GlassDome(look.glow, c.X(50), c.Y(50), c.W(10), c.Y(10)));
}

// Ignores look and phase, so every frame is the same. Each pixel's shade is worked out in turn.
// Brightness falls with distance from a light spot at 35%,30% of the cell, is clamped to
// 0.25..1.1, and is multiplied by a faint sine grain.
void PaintRock(DesignCanvas& c, const EnemyLook&, float) {
  const Point outline[] = {{50, 4},  {74, 10}, {94, 34}, {92, 62}, {76, 90},
                           {48, 96}, {22, 86}, {6, 60},  {10, 30}, {28, 10}};
  std::vector<Point> pts;
  for (Point p : outline) pts.push_back(c.Map(p));
  Rgba stone = MakeRgba(0.5f, 0.42f, 0.36f);
  FillPolygon(c.image(), pts, [&](float x, float y) {
    float u = x / c.image().width() - 0.35f, v = y / c.image().height() - 0.3f;
    float light = std::clamp(1.15f - 1.3f * std::sqrt(u * u + v * v), 0.25f, 1.1f);
    float grain = 0.9f + 0.1f * std::sin(x * 1.3f) * std::sin(y * 1.7f);
    return Brighter(stone, light * grain);
  });
  c.Line({30, 30}, {46, 52}, 2.5f, MakeRgba(0.2f, 0.16f, 0.14f, 0.8f));
  c.Line({46, 52}, {70, 60}, 2.0f, MakeRgba(0.2f, 0.16f, 0.14f, 0.8f));
  c.Ellipse({66, 30}, 8, 6, Flat(MakeRgba(0.3f, 0.25f, 0.22f, 0.8f)));
}

void PaintCarrier(DesignCanvas& c, const EnemyLook& look, float t) {
  c.Polygon({{4, 40}, {30, 14}, {70, 14}, {96, 40}, {86, 84}, {14, 84}},
            MetalHull(look.accent, c.X(50), c.W(46), c.Y(14), c.Y(84)));
  c.Polygon({{20, 36}, {36, 22}, {64, 22}, {80, 36}, {72, 70}, {28, 70}},
            MetalHull(look.hull, c.X(50), c.W(30), c.Y(22), c.Y(70)));
  for (int k = 0; k < 4; ++k) {
    // Each light is on for one quarter of the cycle in turn: light k is bright when (4t+k) mod 4 <
    // 1, so at t=0.5 only light 2 (4 mod 4 = 0) is lit.
    float on = std::fmod(t * 4 + k, 4.0f) < 1.0f ? 1.0f : 0.3f;
    c.Glow({26.0f + 16.0f * k, 78}, 4.5f, look.glow, on);
  }
  c.Ellipse({50, 44}, 12, 8, GlassDome(look.glow, c.X(50), c.Y(44), c.W(12), c.Y(8)));
}

void PaintInterceptor(DesignCanvas& c, const EnemyLook& look, float t) {
  c.GlowLine({50, 84}, {50, 100}, 7, look.glow, 0.7f + 0.3f * std::sin(t * 2 * kPi));
  c.MirroredPolygon({{46, 30}, {4, 60}, {6, 74}, {46, 64}},
                    MetalHull(look.accent, c.X(26), c.W(22), c.Y(30), c.Y(74)),
                    MetalHull(Brighter(look.accent, 0.8f), c.X(74), c.W(22), c.Y(30), c.Y(74)));
  c.Polygon({{50, 2}, {60, 30}, {58, 88}, {42, 88}, {40, 30}},
            MetalHull(look.hull, c.X(50), c.W(10), c.Y(2), c.Y(88)));
  c.Glow({6, 66}, 4, look.glow, 0.8f);
  c.Glow({94, 66}, 4, look.glow, 0.8f);
  c.Ellipse({50, 36}, 5, 10, GlassDome(look.glow, c.X(50), c.Y(36), c.W(5), c.Y(10)));
}

using Painter = void (*)(DesignCanvas&, const EnemyLook&, float);
// Ten entries, chosen by row number modulo 10; PaintArrow sits at 1 and at 4, so those types share
// a shape but take looks 1 and 0.
const Painter kPainters[] = {PaintDrone,   PaintArrow,      PaintGunship, PaintSpinner,
                             PaintArrow,   PaintSentinel,   PaintTurret,  PaintRock,
                             PaintCarrier, PaintInterceptor};

}  // namespace

void MakeEnemySheet(const IntTable& enemies, ImageSink& sink) {
  int width = 0, height = 0;
  for (const auto& row : enemies.rows) {
    // Frames are in column 3 here, with values below 1 treated as 1; width is the widest strip,
    // and height adds two cell heights per type.
    width = std::max(width, row[0] * std::max(1, row[3]));
    height += 2 * row[1];
  }
  Image sheet(width, height);
  int y = 0;
  for (std::size_t type = 0; type < enemies.rows.size(); ++type) {
    const auto& row = enemies.rows[type];
    int w = row[0], h = row[1], frames = std::max(1, row[3]);
    bool facesMotion = row[4] == 1;
    const EnemyLook& look = kLooks[type % std::size(kLooks)];
    Painter paint = kPainters[type % std::size(kPainters)];
    for (int i = 0; i < frames; ++i) {
      Image cell(w, h);
      // Designs face up; enemies that do not turn are flipped to face the player below.
      DesignCanvas canvas(cell, facesMotion || paint == PaintSpinner ? 0.0f : kPi);
      // The phase i/frames stays below 1, so each strip loops without a repeated frame.
      paint(canvas, look, static_cast<float>(i) / frames);
      // The halo, in the glow colour at 35% alpha, goes onto the cell before it is copied, so both
      // the frame and its hologram include it.
      AddHalo(cell, 1.5f, MakeRgba(look.glow.r, look.glow.g, look.glow.b, 0.35f), 1.0f);
      sheet.Replace(cell, i * w, y);
      // HologramOf's copy goes in the type's second strip, directly under its frame.
      sheet.Replace(HologramOf(cell), i * w, y + h);
    }
    y += 2 * h;
  }
  sink.Put("data/img/enemy.png", sheet);
}

}  // namespace mkdata
