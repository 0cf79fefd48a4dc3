// The bosses: the mid-boss sheet "data/img/boss/0.png", the numbered frame files of the four stage
// bosses in "data/img/boss/<n>/", and the bit pictures "data/img/boss/boss3.png".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tools/mkdata/design_canvas.h"
#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

// Float pi for the painters' angle arithmetic.
constexpr float kPi = std::numbers::pi_v<float>;

// The lantern's one animation: its wing points fire on frames of it up to frame 77, so the loop
// must hold at least 78 frames; 80 make a slow, even beat.
constexpr int kLanternFrames = 80;
// Together with the height, converts the wing points' pixel radii into design units, with 100
// units spanning the cell.
constexpr int kLanternWidth = 192;  // its cell in boss.csv, for placing the wing points
constexpr int kLanternHeight = 160;
// The wing points of the lantern's patterns: distance from its centre (px), angle from straight
// down, and the animation frame on which each fires (the first two never do).
constexpr int kWingPoints = 11;
// Pixel distances; entry k pairs with kWingAngle[k] and kWingFrame[k].
constexpr float kWingRadius[kWingPoints] = {107, 97, 84, 68, 62, 56, 54, 56, 60, 72, 92};
constexpr float kWingAngle[kWingPoints] = {0,       0.0822f, 0.1927f, 0.2844f, 0.5211f, 0.7222f,
                                           1.0655f, 1.5172f, 1.7756f, 1.9105f, 1.9475f};
// Frames are counted within the kLanternFrames loop; the latest one that fires is 77.
constexpr int kWingFrame[kWingPoints] = {21, 30, 30, 50, 63, 70, 77, 1, 10, 17, 21};

// Animation state handed to each painter; the BossAnimation pose functions derive it from a single
// parameter t.
struct Pose {
  float phase = 0;   // 0..1 through an animation
  float bank = 0;    // -1 left .. 1 right
  float open = 0;    // 0 closed .. 1 armour open (attack)
  float charge = 0;  // 0..1 core brightness boost
};

// The mid-boss: four blades turn a quarter turn over phase 0..1 around a steel body and a glass
// core. With four-fold symmetry a quarter turn returns the same picture, so the idle loop joins
// seamlessly.
void PaintWarden(DesignCanvas& c, const Pose& p) {
  Rgba steel = MakeRgba(0.5f, 0.52f, 0.6f), red = MakeRgba(0.8f, 0.2f, 0.2f);
  for (int k = 0; k < 4; ++k) {
    // Blades start on the diagonals at pi / 4 and advance by up to pi / 2.
    float a = k * kPi / 2 + kPi / 4 + p.phase * kPi / 2;
    // The tip sits at radius 46 and the base corners at radius 22, 0.5 radian to either side.
    Point tip{50 + 46 * std::cos(a), 50 + 46 * std::sin(a)};
    c.Polygon({{50 + 22 * std::cos(a - 0.5f), 50 + 22 * std::sin(a - 0.5f)},
               tip,
               {50 + 22 * std::cos(a + 0.5f), 50 + 22 * std::sin(a + 0.5f)}},
              MetalHull(red, c.X(50), c.W(46), c.Y(4), c.Y(96)));
    c.Glow(tip, 4, MakeRgba(1, 0.5f, 0.2f), 0.8f);
  }
  c.Ellipse({50, 50}, 30, 30, MetalHull(steel, c.X(45), c.W(30), c.Y(20), c.Y(80)));
  c.Ring({50, 50}, 18, 22, Flat(MakeRgba(0.25f, 0.1f, 0.1f)));
  c.Ellipse({50, 50}, 16, 16,
            GlassDome(MakeRgba(1, 0.35f, 0.2f), c.X(50), c.Y(50), c.W(16), c.Y(16)));
  // The core glow pulses once per loop, between 0.1 and 0.9.
  c.Glow({50, 50}, 16, MakeRgba(1, 0.4f, 0.1f), 0.5f + 0.4f * std::sin(p.phase * 2 * kPi));
}

// The first stage boss. Bank raises and shades the two wings in opposite directions. Open pushes
// the wings and cannons outward by up to 6 units and widens the core, and charge grows the core
// glow.
void PaintHalberd(DesignCanvas& c, const Pose& p) {
  Rgba steel = MakeRgba(0.55f, 0.57f, 0.66f), red = MakeRgba(0.75f, 0.16f, 0.18f);
  float lift = 6 * p.bank;  // the wing on the inside of a turn rises
  float spread = 6 * p.open;
  // Engines (boss faces down, so the exhaust is at the top).
  for (float x : {36.0f, 64.0f})
    c.GlowLine({x, 14}, {x, 0}, 5, MakeRgba(1, 0.5f, 0.15f),
               0.8f + 0.3f * std::sin(p.phase * 2 * kPi + x));
  // At bank 1 the left wing is drawn 20 percent darker and moved 6 units up the y axis, and the
  // right wing the reverse.
  c.Polygon({{40, 20},
             {2 - spread, 30 + lift},
             {0 - spread, 52 + lift},
             {14 - spread, 62 + lift},
             {40, 58}},
            MetalHull(Brighter(red, 1 - 0.2f * p.bank), c.X(20), c.W(20), c.Y(20), c.Y(62)));
  c.Polygon({{60, 20},
             {98 + spread, 30 - lift},
             {100 + spread, 52 - lift},
             {86 + spread, 62 - lift},
             {60, 58}},
            MetalHull(Brighter(red, 1 + 0.2f * p.bank), c.X(80), c.W(20), c.Y(20), c.Y(62)));
  for (float x : {12.0f, 88.0f}) {
    // Each cannon follows its wing's offsets, so the left one takes -spread and +lift like the
    // left polygon.
    float dx = x < 50 ? -spread : spread, dy = x < 50 ? lift : -lift;
    c.Polygon({{x + dx - 3, 50 + dy},
               {x + dx + 3, 50 + dy},
               {x + dx + 2, 80 + dy},
               {x + dx - 2, 80 + dy}},
              MetalHull(steel, c.X(x + dx), c.W(3), c.Y(50), c.Y(80)));
    c.Glow({x + dx, 80 + dy}, 3, MakeRgba(1, 0.6f, 0.2f), 0.9f);
  }
  // The hull's ridge is given 50 + 4 * bank, so the highlight follows the bank.
  c.Polygon({{38, 6}, {62, 6}, {68, 40}, {60, 88}, {50, 98}, {40, 88}, {32, 40}},
            MetalHull(steel, c.X(50 + 4 * p.bank), c.W(18), c.Y(6), c.Y(98)));
  c.Polygon({{44, 14}, {56, 14}, {58, 40}, {50, 52}, {42, 40}}, Flat(Brighter(red, 0.6f)));
  // The core widens from radius 4 when closed to 10 when open, and is 2 units taller than it is
  // wide.
  float coreOpen = 4 + 6 * p.open;
  c.Ellipse({50, 62}, coreOpen, coreOpen + 2,
            GlassDome(MakeRgba(1, 0.3f, 0.2f), c.X(50), c.Y(62), c.W(coreOpen), c.Y(coreOpen + 2)));
  // As charge goes from 0 to 1, the glow radius grows from 8 to 18 and its strength from 0.5 to
  // 1.3.
  c.Glow({50, 62}, 8 + 10 * p.charge, MakeRgba(1, 0.45f, 0.2f), 0.5f + 0.8f * p.charge);
}

// Two membrane wings behind the lantern that beat twice a loop.
void PaintLanternWings(DesignCanvas& c, const Pose& p) {
  // sin of phase * 4 pi gives two full beats per loop, so the wings end where they started.
  const float flap = std::sin(p.phase * 4 * kPi);
  const Rgba membrane = MakeRgba(0.55f, 0.3f, 0.85f, 0.55f);
  const Rgba vein = MakeRgba(0.9f, 0.7f, 1.0f, 0.8f);
  c.MirroredPolygon(
      {{26, 30}, {4, 18 - 8 * flap}, {1, 50 - 4 * flap}, {6, 86 + 4 * flap}, {28, 76}},
      Flat(membrane), Flat(membrane));
  // Veins run from beside the body to each wing tip; the right side mirrors x about 50 by hand.
  for (const Point tip :
       {Point{4, 18 - 8 * flap}, Point{1, 50 - 4 * flap}, Point{6, 86 + 4 * flap}}) {
    c.Line({24, 52}, tip, 1.2f, vein);
    c.Line({76, 52}, {100 - tip.x, tip.y}, 1.2f, vein);
  }
}

// Each wing point lights up on the frame it fires and fades over the next few, over the body.
void PaintLanternWingPoints(DesignCanvas& c, const Pose& p) {
  // Idle passes phase i / 80, so rounding recovers frame i exactly; the modulo folds a phase of
  // one back to frame 0.
  const int frame = static_cast<int>(std::lround(p.phase * kLanternFrames)) % kLanternFrames;
  // Starts at 2, so the first two points never glow.
  for (int k = 2; k < kWingPoints; ++k) {
    // Counts the frames since this point fired, wrapping round the loop. A point firing at 77 is
    // still lit on frames 78, 79 and 0, while for a point firing at 1, frame 0 gives 79 and is
    // skipped.
    const int since = (frame - kWingFrame[k] + kLanternFrames) % kLanternFrames;
    if (since > 3) continue;
    // Angle 0 points straight down, and each axis is scaled into design units separately. Point 7
    // (radius 56, angle 1.5172) lands about 29.1 units right of the centre and 1.9 below it, and
    // its twin lies the same distance to the left.
    const float dx = kWingRadius[k] * std::sin(kWingAngle[k]) * 100 / kLanternWidth;
    const float dy = kWingRadius[k] * std::cos(kWingAngle[k]) * 100 / kLanternHeight;
    // Strength is 1, 0.75, 0.5 and 0.25 on the firing frame and the three after it.
    const float strength = 1.0f - since / 4.0f;
    c.Glow({50 - dx, 50 + dy}, 7, MakeRgba(1, 0.75f, 1), strength);
    c.Glow({50 + dx, 50 + dy}, 7, MakeRgba(1, 0.75f, 1), strength);
  }
}

// Painted back to front: wings, back glow, brass caps, violet body, inner light, bars, six
// orbiting sparks and a centre glow. The wing points come last so they sit over everything.
void PaintLantern(DesignCanvas& c, const Pose& p) {
  Rgba violet = MakeRgba(0.5f, 0.25f, 0.7f), brass = MakeRgba(0.75f, 0.6f, 0.3f);
  float pulse = 0.5f + 0.5f * std::sin(p.phase * 2 * kPi);
  PaintLanternWings(c, p);
  c.Glow({50, 52}, 34, MakeRgba(0.8f, 0.3f, 1.0f), 0.4f + 0.3f * pulse);
  c.Polygon({{34, 6}, {66, 6}, {76, 20}, {24, 20}},
            MetalHull(brass, c.X(50), c.W(26), c.Y(6), c.Y(20)));
  c.Polygon({{26, 80}, {74, 80}, {64, 96}, {36, 96}},
            MetalHull(brass, c.X(50), c.W(24), c.Y(80), c.Y(96)));
  c.Polygon({{24, 20}, {76, 20}, {86, 50}, {76, 80}, {24, 80}, {14, 50}},
            MetalHull(violet, c.X(50), c.W(36), c.Y(20), c.Y(80)));
  c.Ellipse({50, 50}, 22, 24,
            Radial(MakeRgba(1, 0.95f, 1), MakeRgba(0.8f, 0.3f, 1), c.X(50), c.Y(50), c.W(24)));
  for (int k = 0; k < 5; ++k) {
    float x = 30 + 10 * k;
    c.Line({x, 22}, {x, 78}, 2.0f, Brighter(brass, 0.8f));
  }
  for (int k = 0; k < 6; ++k) {
    // The sparks make one full turn per loop, 60 degrees apart, on an ellipse of 34 by 20 units.
    float a = p.phase * 2 * kPi + k * kPi / 3;
    c.Glow({50 + 34 * std::cos(a), 50 + 20 * std::sin(a)}, 4, MakeRgba(1, 0.6f, 1), 0.9f);
  }
  c.Glow({50, 50}, 12, MakeRgba(1, 1, 1), 0.5f + 0.4f * pulse);
  PaintLanternWingPoints(c, p);
}

// Three gold rings of radius 24, 35 and 46, where ring n carries 2 + n evenly spaced planets.
// Alternate rings turn in opposite directions, and each is offset by a further 1.3 radians.
void PaintOrrery(DesignCanvas& c, const Pose& p) {
  Rgba gold = MakeRgba(0.85f, 0.7f, 0.3f);
  for (int ring = 0; ring < 3; ++ring) {
    float r = 24 + 11 * ring;
    c.Ring({50, 50}, r - 1.2f, r + 1.2f, Flat(MakeRgba(0.9f, 0.75f, 0.35f, 0.8f)));
    float a = p.phase * 2 * kPi * (ring % 2 ? -1 : 1) + ring * 1.3f;
    for (int k = 0; k < 2 + ring; ++k) {
      float b = a + k * 2 * kPi / (2 + ring);
      Point at{50 + r * std::cos(b), 50 + r * std::sin(b)};
      // Planets on the middle ring are blue and the others orange.
      c.Ellipse(at, 5, 5,
                GlassDome(ring == 1 ? MakeRgba(0.3f, 0.6f, 1) : MakeRgba(1, 0.5f, 0.2f),
                          c.Map(at).x, c.Map(at).y, c.W(5), c.W(5)));
      c.Glow(at, 5, MakeRgba(1, 0.8f, 0.4f), 0.5f);
    }
  }
  c.Ellipse({50, 50}, 18, 18, MetalHull(gold, c.X(46), c.W(18), c.Y(32), c.Y(68)));
  c.Ellipse({50, 50}, 9, 9,
            Radial(MakeRgba(1, 1, 0.9f), MakeRgba(1, 0.6f, 0.1f), c.X(50), c.Y(50), c.W(9)));
  c.Glow({50, 50}, 14, MakeRgba(1, 0.7f, 0.2f), 0.7f);
}

// The last stage boss: five spikes, a wide white hull, a dark inset and a cyan core. Bank tilts
// the spikes and hull, open raises the spikes and grows the core, and charge grows the core glow.
void PaintCrown(DesignCanvas& c, const Pose& p) {
  Rgba white = MakeRgba(0.75f, 0.8f, 0.9f), magenta = MakeRgba(0.75f, 0.2f, 0.6f);
  float lift = 5 * p.bank, spread = 5 * p.open;
  for (int k = 0; k < 5; ++k) {
    float x = 14 + 18 * k;
    // Spike tips: the middle one (k = 2) reaches y 4, the odd ones y 14 and the outer ones y 8.
    float h = k == 2 ? 4 : (k % 2 ? 14 : 8);
    // dy tilts linearly with x: 0.72 * lift at x = 14 and -0.72 * lift at x = 86, in step with the
    // hull's corners at +lift and -lift.
    float dy = (x - 50) / 50 * -lift;
    c.Polygon({{x - 7, 40 + dy}, {x, h + dy - spread}, {x + 7, 40 + dy}},
              MetalHull(magenta, c.X(x), c.W(7), c.Y(h), c.Y(40)));
    c.Glow({x, h + dy - spread + 3}, 3.5f, MakeRgba(1, 0.4f, 0.9f), 0.9f);
  }
  c.Polygon({{4 - spread, 36 + lift},
             {96 + spread, 36 - lift},
             {88 + spread, 70 - lift},
             {50, 96},
             {12 - spread, 70 + lift}},
            MetalHull(white, c.X(50 + 5 * p.bank), c.W(46), c.Y(36), c.Y(96)));
  c.Polygon({{20, 44}, {80, 44}, {72, 66}, {50, 84}, {28, 66}}, Flat(MakeRgba(0.12f, 0.1f, 0.2f)));
  float core = 10 + 5 * p.open;
  c.Ellipse({50, 60}, core, core,
            Radial(MakeRgba(1, 1, 1), MakeRgba(0.3f, 0.8f, 1), c.X(50), c.Y(60), c.W(core)));
  c.Glow({50, 60}, 14 + 12 * p.charge, MakeRgba(0.3f, 0.85f, 1), 0.6f + 0.6f * p.charge);
  for (int k = 0; k < 6; ++k) {
    float a = p.phase * 2 * kPi + k * kPi / 3;
    c.Glow({50 + 30 * std::cos(a), 60 + 14 * std::sin(a)}, 3, MakeRgba(0.5f, 0.9f, 1), 0.8f);
  }
}

using Painter = void (*)(DesignCanvas&, const Pose&);

// Paints one frame on a fresh image, then adds a radius-3 halo of the given colour behind its
// shapes.
Image PaintBoss(Painter paint, int width, int height, const Pose& pose, Rgba halo) {
  Image frame(width, height);
  DesignCanvas canvas(frame);
  paint(canvas, pose);
  AddHalo(frame, 3.0f, halo, 1.0f);
  return frame;
}

// One animation of numbered files: "<anim>_<frame>.png" or "<anim>_<frame:03>.png".
struct BossAnimation {
  // Number of files this animation writes.
  int frames;
  // Maps t in 0..1 to the pose for one frame.
  Pose (*pose)(float t);
};

// Idle only advances phase, the bank poses ramp bank from 0 to -1 or 1, OpenUp opens fully with
// half charge, and Charge holds open at 0.3 while charge rises.
Pose Idle(float t) {
  return {t, 0, 0, 0};
}
Pose BankLeft(float t) {
  return {t, -t, 0, 0};
}
Pose BankRight(float t) {
  return {t, t, 0, 0};
}
Pose OpenUp(float t) {
  return {t, 0, t, t * 0.5f};
}
Pose Charge(float t) {
  return {t, 0, 0.3f, t};
}

// How one stage boss is painted and which animations its folder holds, in file-index order.
struct BossDesign {
  Painter paint;
  // Chooses zero-padded three-digit frame numbers in the file names.
  bool threeDigitNames;
  Rgba halo;
  std::vector<BossAnimation> animations;
};

// Writes data/img/boss/<number>/<animation>_<frame>.png for every frame of every animation:
// animation 3 frame 5 becomes 3_5.png, or 3_005.png with threeDigitNames.
void PutBossFolder(ImageSink& sink, int number, const BossDesign& design, int width, int height) {
  for (std::size_t a = 0; a < design.animations.size(); ++a) {
    const BossAnimation& anim = design.animations[a];
    for (int i = 0; i < anim.frames; ++i) {
      // Non-idle animations include both ends of 0..1: six frames give t = 0, 0.2, ..., 1, so the
      // last frame shows the full pose.
      float t = anim.frames > 1 ? static_cast<float>(i) / (anim.frames - 1) : 0.0f;
      // Animation 0 uses i / frames instead, so eight frames stop at 0.875 and the last frame
      // leads back into the first.
      if (a == 0) t = static_cast<float>(i) / anim.frames;  // idle loops
      char name[64];
      std::snprintf(name, sizeof name, design.threeDigitNames ? "%zu_%03d.png" : "%zu_%d.png", a,
                    i);
      sink.Put("data/img/boss/" + std::to_string(number) + "/" + name,
               PaintBoss(design.paint, width, height, anim.pose(t), design.halo));
    }
  }
}

// A 250 by 130 sheet: five 50 by 50 bits side by side along the top, with an 80 by 80 core below
// them at (0, 50).
void PutBitPictures(ImageSink& sink) {
  Image bits(250, 130);
  for (int k = 0; k < 5; ++k) {
    Image bit(50, 50);
    // Each bit gets its own second canvas argument, k * pi / 5.
    DesignCanvas c(bit, k * kPi / 5);
    c.Polygon({{50, 6}, {90, 50}, {50, 94}, {10, 50}},
              MetalHull(MakeRgba(0.75f, 0.2f, 0.6f), c.X(50), c.W(40), c.Y(6), c.Y(94)));
    c.Ellipse({50, 50}, 16, 16,
              Radial(MakeRgba(1, 1, 1), MakeRgba(0.3f, 0.85f, 1), c.X(50), c.Y(50), c.W(16)));
    c.Glow({50, 50}, 20, MakeRgba(0.4f, 0.8f, 1), 0.5f);
    bits.Replace(bit, 50 * k, 0);
  }
  Image core(80, 80);
  DesignCanvas c(core);
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4;
    c.Polygon({{50 + 20 * std::cos(a - 0.3f), 50 + 20 * std::sin(a - 0.3f)},
               {50 + 46 * std::cos(a), 50 + 46 * std::sin(a)},
               {50 + 20 * std::cos(a + 0.3f), 50 + 20 * std::sin(a + 0.3f)}},
              MetalHull(MakeRgba(0.75f, 0.8f, 0.9f), c.X(50), c.W(46), c.Y(4), c.Y(96)));
  }
  c.Ellipse({50, 50}, 24, 24,
            Radial(MakeRgba(1, 1, 1), MakeRgba(0.3f, 0.85f, 1), c.X(50), c.Y(50), c.W(24)));
  c.Glow({50, 50}, 28, MakeRgba(0.4f, 0.8f, 1), 0.6f);
  bits.Replace(core, 0, 50);
  sink.Put("data/img/boss/boss3.png", bits);
}

}  // namespace

// Row 0 of the table describes the mid-boss; each later row n writes boss folder n, using its
// width from column 0 and its height from column 1.
void MakeBossPictures(const IntTable& bosses, ImageSink& sink) {
  // Row 0: the mid-boss sheet, its frames and then their glow (animations 0 and 3).
  const auto& mid = bosses.rows.at(0);
  // Column 3 is the frame count, taken as at least 1.
  int w = mid[0], h = mid[1], frames = std::max(1, mid[3]);
  // Frames run across the sheet, and the lower half holds each frame's hologram directly beneath
  // it.
  Image sheet(w * frames, 2 * h);
  for (int i = 0; i < frames; ++i) {
    Image frame = PaintBoss(PaintWarden, w, h, Idle(static_cast<float>(i) / frames),
                            MakeRgba(1, 0.4f, 0.2f, 0.4f));
    sheet.Replace(frame, i * w, 0);
    sheet.Replace(HologramOf(frame), i * w, h);
  }
  sink.Put("data/img/boss/0.png", sheet);

  const std::vector<BossAnimation> fullSet = {
      {8, Idle}, {6, BankLeft}, {6, BankRight}, {6, OpenUp}, {6, Charge}};
  // The order matters, because designs are picked by row: row 1 is the halberd and row 4 the
  // crown.
  const BossDesign designs[] = {
      {PaintHalberd, false, MakeRgba(1, 0.35f, 0.2f, 0.4f), fullSet},
      {PaintLantern, false, MakeRgba(0.8f, 0.3f, 1, 0.4f), {{kLanternFrames, Idle}}},
      {PaintOrrery, true, MakeRgba(1, 0.7f, 0.3f, 0.4f), {{12, Idle}}},
      {PaintCrown,
       true,
       MakeRgba(0.3f, 0.8f, 1, 0.45f),
       {fullSet[0], fullSet[1], fullSet[2], fullSet[3]}},
  };
  for (std::size_t row = 1; row < bosses.rows.size(); ++row) {
    // From row 5 on, the modulo reuses the designs.
    const BossDesign& design = designs[(row - 1) % std::size(designs)];
    PutBossFolder(sink, static_cast<int>(row), design, bosses.rows[row][0], bosses.rows[row][1]);
  }
  // The bit sheet is written whatever rows the table holds.
  PutBitPictures(sink);
}

}  // namespace mkdata
