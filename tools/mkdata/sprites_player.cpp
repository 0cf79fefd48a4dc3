// The player's ship sheet (six rows of 64 x 64), its shot and spark, and the item chip.
#include <cmath>
#include <vector>

#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

// Each ship frame is one 64x64 cell; the player sheet is 10 cells wide and 6 tall.
constexpr int kCell = 64;

// bank: -1 (full left) .. 1 (full right); flame: 0..1 flicker phase.
Image PaintShip(float bank, float flame) {
  Image ship(kCell, kCell);
  const float cx = 32;
  // At full bank squash is 0.72, narrowing the ship by 28% as it rolls side-on.
  float squash = 1.0f - 0.28f * std::fabs(bank);
  // Maps design coordinates into the banked frame. With bank 1, the point (56,46) has dx 24, so x
  // = 32 + 24*0.72 + 2 = 51.28 and y = 46 - 24*0.12 = 43.12: the far side rises and the whole ship
  // shifts toward the bank.
  auto at = [&](float x, float y) {
    float dx = x - cx;
    return Point{cx + dx * squash + bank * 2.0f, y - dx * bank * 0.12f};
  };
  // Passing every vertex through at makes each part's outline follow the same roll.
  auto poly = [&](std::initializer_list<Point> pts) {
    std::vector<Point> out;
    for (Point p : pts) out.push_back(at(p.x, p.y));
    return out;
  };
  // Sides facing away from the light darken as the ship rolls.
  float leftLight = 1.0f + 0.35f * bank, rightLight = 1.0f - 0.35f * bank;
  Rgba hull = MakeRgba(0.62f, 0.68f, 0.8f);
  Rgba wing = MakeRgba(0.25f, 0.38f, 0.72f);
  // Engine flames first, under the hull.
  float flameLength = 9.0f + 4.0f * flame;
  // The engines sit at design x 27 and 37, matching the pods drawn later.
  for (float ex : {27.0f, 37.0f}) {
    // The flame starts at y 52, inside the pod that ends at 54, and runs 9 to 13 pixels depending
    // on flame.
    Point a = at(ex, 52), b = at(ex, 52 + flameLength);
    AddGlowLine(ship, a, b, 2.6f, MakeRgba(0.3f, 0.6f, 1.0f), 1.2f);
    // A white core 60% as long as the blue sheath, drawn second so it sits on top.
    AddGlowLine(ship, a, at(ex, 52 + flameLength * 0.6f), 1.2f, MakeRgba(1, 1, 1), 1.3f);
  }
  // Wings.
  FillPolygon(ship, poly({{30, 28}, {8, 46}, {6, 52}, {14, 52}, {30, 46}}),
              MetalHull(Brighter(wing, leftLight), 18, 14, 28, 52));
  // Mirrors the left wing about x 32, lit by rightLight.
  FillPolygon(ship, poly({{34, 28}, {56, 46}, {58, 52}, {50, 52}, {34, 46}}),
              MetalHull(Brighter(wing, rightLight), 46, 14, 28, 52));
  // Canards.
  FillPolygon(ship, poly({{29, 20}, {20, 30}, {29, 30}}), Flat(Brighter(wing, 0.8f * leftLight)));
  // Canards are flat-shaded at 80% of the matching wing's light.
  FillPolygon(ship, poly({{35, 20}, {44, 30}, {35, 30}}), Flat(Brighter(wing, 0.8f * rightLight)));
  // Fuselage.
  FillPolygon(ship,
              poly({{32, 3},
                    {36, 14},
                    {38, 30},
                    {39, 46},
                    {36, 54},
                    {28, 54},
                    {25, 46},
                    {26, 30},
                    {28, 14}}),
              MetalHull(hull, at(32, 0).x - 1, 7 * squash, 3, 54));
  // Engine pods.
  for (float ex : {27.0f, 37.0f})
    FillPolygon(ship, poly({{ex - 3, 44}, {ex + 3, 44}, {ex + 2.5f, 54}, {ex - 2.5f, 54}}),
                MetalHull(MakeRgba(0.35f, 0.37f, 0.45f), at(ex, 0).x, 3, 44, 54));
  // Cockpit.
  Point c = at(32, 22);
  // The cockpit's width is scaled by squash, as the hull is, and GlassDome gets the same centre
  // and radii as the ellipse it fills.
  FillEllipse(ship, c.x, c.y, 3.4f * squash, 7.0f,
              GlassDome(MakeRgba(0.1f, 0.45f, 0.95f), c.x, c.y, 3.4f * squash, 7.0f));
  // Wing-tip and stripe lights.
  AddGlow(ship, at(7, 50).x, at(7, 50).y, 2.0f, MakeRgba(0.3f, 0.9f, 1.0f), 1.2f);
  // The tip lights follow the wings' banked tips at design x 7 and 57.
  AddGlow(ship, at(57, 50).x, at(57, 50).y, 2.0f, MakeRgba(0.3f, 0.9f, 1.0f), 1.2f);
  DrawLine(ship, at(14, 47), at(28, 40), 1.2f, MakeRgba(0.4f, 0.95f, 1.0f, 0.9f));
  DrawLine(ship, at(50, 47), at(36, 40), 1.2f, MakeRgba(0.4f, 0.95f, 1.0f, 0.9f));
  // The halo comes last so it surrounds every painted part.
  AddHalo(ship, 2.5f, MakeRgba(0.25f, 0.5f, 1.0f, 0.55f), 1.2f);
  return ship;
}

void MakePlayerSheet(ImageSink& sink) {
  // Rows 0-2 hold the painted ships and rows 3-5 their hologram copies in the same columns.
  Image sheet(kCell * 10, kCell * 6);
  for (int row = 0; row < 3; ++row) {
    // Row 0 is the single level frame; rows 1 and 2 hold ten banking frames each.
    int frames = row == 0 ? 1 : 10;
    for (int i = 0; i < frames; ++i) {
      // Row 1 banks left and row 2 right, from 0.1 up to 1.0; for example row 2, i 4 gives bank
      // 0.5.
      float bank = row == 0 ? 0.0f : (row == 1 ? -1.0f : 1.0f) * (i + 1) / 10.0f;
      // Stepping the sine by 1.7 per frame varies the flicker between neighbours within 0..1;
      // frame 0 gets 0.5.
      float flame = 0.5f + 0.5f * std::sin(i * 1.7f);
      Image ship = PaintShip(bank, flame);
      sheet.Replace(ship, i * kCell, row * kCell);
      sheet.Replace(HologramOf(ship), i * kCell, (row + 3) * kCell);
    }
  }
  sink.Put("data/img/player.png", sheet);
}

void MakeShotPicture(ImageSink& sink) {
  // 62 pixels wide fits the 14-wide bolt followed by the 48-wide spark.
  Image shots(62, 48);
  // The bolt: a white core in a blue sheath, tapering at both ends.
  Image bolt(14, 48);
  AddGlowLine(bolt, {7, 6}, {7, 42}, 4.0f, MakeRgba(0.2f, 0.5f, 1.0f), 1.0f);
  // The core is shifted 2 pixels up from the sheath, so it sits toward the bolt's top end.
  AddGlowLine(bolt, {7, 4}, {7, 40}, 1.6f, MakeRgba(0.85f, 0.95f, 1.0f), 1.6f);
  shots.Replace(bolt, 0, 0);
  // The spark: a four-pointed star with a round burst.
  Image spark(48, 48);
  AddGlow(spark, 24, 24, 9, MakeRgba(0.3f, 0.6f, 1.0f), 1.0f);
  AddGlowLine(spark, {4, 24}, {44, 24}, 1.5f, MakeRgba(0.7f, 0.9f, 1.0f), 1.2f);
  AddGlowLine(spark, {24, 4}, {24, 44}, 1.5f, MakeRgba(0.7f, 0.9f, 1.0f), 1.2f);
  AddGlow(spark, 24, 24, 3.5f, MakeRgba(1, 1, 1), 1.5f);
  // The spark starts at x 14, just right of the bolt.
  shots.Replace(spark, 14, 0);
  sink.Put("data/img/p_shot.png", shots);
}

void MakeItemPicture(ImageSink& sink) {
  Image item(20, 20);
  AddGlow(item, 10, 10, 7, MakeRgba(0.2f, 1.0f, 0.6f), 0.8f);
  // A diamond filling the 20x20 chip, with a smaller flat diamond inside it.
  FillPolygon(item, {{10, 2}, {17, 10}, {10, 18}, {3, 10}},
              MetalHull(MakeRgba(0.3f, 0.95f, 0.6f), 10, 7, 2, 18));
  FillPolygon(item, {{10, 6}, {13, 10}, {10, 14}, {7, 10}}, Flat(MakeRgba(0.9f, 1, 0.95f)));
  sink.Put("data/img/item1.png", item);
}

}  // namespace

// Builds the copy from the sprite's outline glow, so the hologram rows show a glowing edge rather
// than the filled ship.
Image HologramOf(const Image& sprite) {
  Image glow = OutlineGlow(sprite, MakeRgba(1, 1, 1), 1.2f);
  // Every third row, starting at row 0, keeps 55% of its alpha.
  for (int y = 0; y < glow.height(); ++y)
    for (int x = 0; x < glow.width(); ++x) {
      // Scan lines give the other layer its screen-like look.
      if (y % 3 == 0) glow.At(x, y).a *= 0.55f;
    }
  return glow;
}

void MakePlayerPictures(ImageSink& sink) {
  // Each maker writes its own file to the sink, so none depends on another.
  MakePlayerSheet(sink);
  MakeShotPicture(sink);
  MakeItemPicture(sink);
}

}  // namespace mkdata
