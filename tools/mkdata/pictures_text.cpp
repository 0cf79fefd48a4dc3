// Pictures made of lettering: the title logo, the warning sign, the layer banners, the stage
// titles and the HUD labels and panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

// Lettering centred (or left-aligned) in a box of the picture, shrunk to fit its width.
void PlaceText(Image& target, const Image& styled, int x, int y, int w, int h, bool centre) {
  // The copy is pasted as is when it already fits the box.
  Image fitted = styled;
  if (styled.width() > w || styled.height() > h) {
    // Taking the smaller ratio keeps the aspect and fits both sides. Example: 600 × 80 into 512 ×
    // 100 gives k ≈ 0.853, so 512 × 68. max(1, …) keeps at least one pixel per side.
    float k =
        std::min(static_cast<float>(w) / styled.width(), static_cast<float>(h) / styled.height());
    fitted = Resized(styled, std::max(1, static_cast<int>(styled.width() * k)),
                     std::max(1, static_cast<int>(styled.height() * k)));
  }
  int ox = centre ? x + (w - fitted.width()) / 2 : x;
  // Vertical placement is always centred. Integer halving drops half a pixel when the leftover is
  // odd.
  target.Paste(fitted, ox, y + (h - fitted.height()) / 2);
}

Image Lettering(TextRenderer& text, Face face, int size, const std::string& s, Rgba top,
                Rgba bottom, Rgba halo, float haloRadius, int margin) {
  Image mask = text.Mask(face, size, s);
  // The gradient positions are 15% and 70% of the mask height. The outline is transparent with
  // width 0, and halo, radius and margin are passed through unchanged.
  return StyleText(mask, VerticalGradient(top, bottom, mask.height() * 0.15f, mask.height() * 0.7f),
                   MakeRgba(0, 0, 0, 0), 0, halo, haloRadius, margin);
}

void MakeTitle(TextRenderer& text, ImageSink& sink) {
  Image title(512, 160);
  Image logo = Lettering(text, Face::kSansBold, 62, "VEXEL ORVANE", MakeRgba(0.85f, 1, 1),
                         MakeRgba(0.3f, 0.55f, 1), MakeRgba(0.3f, 0.6f, 1, 0.9f), 5, 12);
  // The logo fills the top box, rows 10–109. A rule is drawn at row 112 from x 40 to 472, and the
  // subtitle takes rows 118–153.
  PlaceText(title, logo, 0, 10, 512, 100, true);
  AddGlowLine(title, {40, 112}, {472, 112}, 1.5f, MakeRgba(0.5f, 0.8f, 1), 0.9f);
  Image sub =
      Lettering(text, Face::kCondensedBold, 20, "TWO LAYERS  ONE PILOT", MakeRgba(1, 0.8f, 0.95f),
                MakeRgba(1, 0.4f, 0.75f), MakeRgba(1, 0.3f, 0.7f, 0.7f), 3, 6);
  PlaceText(title, sub, 0, 118, 512, 36, true);
  sink.Put("data/img/title.png", title);
}

void MakeWarning(TextRenderer& text, ImageSink& sink) {
  Image warning(256, 72);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 256; ++x)
      if (y < 8 || y > 63)
        if (((x + y) / 8) % 2 == 0) warning.At(x, y) = MakeRgba(1, 0.25f, 0.15f, 0.9f);
  Image word = Lettering(text, Face::kSansBold, 40, "WARNING", MakeRgba(1, 0.85f, 0.7f),
                         MakeRgba(1, 0.2f, 0.1f), MakeRgba(1, 0.2f, 0.1f, 0.9f), 3, 6);
  PlaceText(warning, word, 0, 8, 256, 56, true);
  sink.Put("data/img/warning.png", warning);
}

void MakeLayerBanners(TextRenderer& text, ImageSink& sink) {
  Image login(320, 128);
  const struct {
    const char* word;
    Rgba top, bottom;
  } halves[] = {{"LOG IN : VIRTUAL", MakeRgba(0.8f, 0.9f, 1), MakeRgba(0.3f, 0.5f, 1)},
                {"LOG OUT : REAL", MakeRgba(1, 0.9f, 0.8f), MakeRgba(1, 0.45f, 0.2f)}};
  for (int k = 0; k < 2; ++k) {
    int y = 64 * k;
    // Each half is 64 rows: rules at y + 8 and y + 56 enclose the 44-row text box starting at y +
    // 10. The halo reuses the bottom colour.
    AddGlowLine(login, {10, y + 8.0f}, {310, y + 8.0f}, 1.2f, halves[k].bottom, 0.8f);
    AddGlowLine(login, {10, y + 56.0f}, {310, y + 56.0f}, 1.2f, halves[k].bottom, 0.8f);
    Image word = Lettering(text, Face::kCondensedBold, 30, halves[k].word, halves[k].top,
                           halves[k].bottom, halves[k].bottom, 2.5f, 5);
    PlaceText(login, word, 0, y + 10, 320, 44, true);
  }
  sink.Put("data/img/login.png", login);
}

void MakeStageTitles(TextRenderer& text, ImageSink& sink) {
  const char* names[4][2] = {{"STAGE 1", "NEON CITY AT MIDNIGHT"},
                             {"STAGE 2", "THE CANYON RAILS"},
                             {"STAGE 3", "FLOATING GRID"},
                             {"FINAL STAGE", "THE VEXEL CORE"}};
  Image telop(354, 576);
  for (int k = 0; k < 4; ++k) {
    // Four slots of 144 rows fill the 576-row picture. The heading takes the first 64 rows and the
    // subtitle rows 66–129, leaving rows 130–143 empty.
    int y = 144 * k;
    Image head = Lettering(text, Face::kSansBold, 40, names[k][0], MakeRgba(1, 1, 1),
                           MakeRgba(0.5f, 0.75f, 1), MakeRgba(0.3f, 0.5f, 1, 0.9f), 3, 6);
    PlaceText(telop, head, 0, y, 354, 64, true);
    Image sub = Lettering(text, Face::kCondensedBold, 24, names[k][1], MakeRgba(1, 0.95f, 0.8f),
                          MakeRgba(1, 0.6f, 0.3f), MakeRgba(1, 0.5f, 0.2f, 0.8f), 2.5f, 5);
    PlaceText(telop, sub, 0, y + 66, 354, 64, true);
  }
  sink.Put("data/img/telop0.png", telop);
}

void MakeHud(TextRenderer& text, ImageSink& sink) {
  const char* labels[10] = {"HI-SCORE", "SCORE", "PLAYER",     "DEFENSE", "REAL",
                            "VIRTUAL",  "ITEM",  "TIME BONUS", "FPS",     "LAYER"};
  Image info(105, 140);
  for (int k = 0; k < 10; ++k) {
    Image word = Lettering(text, Face::kCondensedBold, 11, labels[k], MakeRgba(0.75f, 0.9f, 1),
                           MakeRgba(0.35f, 0.6f, 1), MakeRgba(0, 0, 0, 0), 0, 0);
    // Ten 14-row lines fill the 140 rows exactly. Labels are left-aligned from x = 2 and have no
    // halo, since the colour is transparent and radius and margin are 0.
    PlaceText(info, word, 2, 14 * k, 101, 14, false);
  }
  sink.Put("data/img/info/info.png", info);

  Image boss(42, 28);
  PlaceText(boss,
            Lettering(text, Face::kCondensedBold, 11, "BOSS", MakeRgba(1, 0.8f, 0.8f),
                      MakeRgba(1, 0.35f, 0.35f), MakeRgba(0, 0, 0, 0), 0, 0),
            0, 0, 42, 14, true);
  PlaceText(boss,
            Lettering(text, Face::kCondensedBold, 11, "TIME", MakeRgba(1, 1, 1),
                      MakeRgba(0.7f, 0.8f, 1), MakeRgba(0, 0, 0, 0), 0, 0),
            0, 14, 42, 14, true);
  sink.Put("data/img/info/boss.png", boss);

  Image state(220, 40);
  const struct {
    const char* word;
    Rgba colour;
  } strips[] = {{"LAYER SWITCH: WAIT", MakeRgba(0.6f, 0.6f, 0.7f)},
                {"LAYER SWITCH: READY", MakeRgba(0.4f, 1, 0.9f)}};
  for (int k = 0; k < 2; ++k) {
    // The strip's right end is slanted, 118 wide at its top and 112 at its bottom.
    FillPolygon(
        state,
        {{0, 20.0f * k + 2}, {118, 20.0f * k + 2}, {112, 20.0f * k + 18}, {0, 20.0f * k + 18}},
        Flat(MakeRgba(0.05f, 0.08f, 0.15f, 0.75f)));
    // Text is left-aligned in columns 4–113, inside the dark strip.
    PlaceText(state,
              Lettering(text, Face::kCondensedBold, 11, strips[k].word, MakeRgba(1, 1, 1),
                        strips[k].colour, MakeRgba(0, 0, 0, 0), 0, 0),
              4, 20 * k + 2, 110, 16, false);
  }
  // Icon A (ready): a bright two-layer emblem; icon B (waiting): the same, dark.
  for (int k = 0; k < 2; ++k) {
    Rgba tone = k == 0 ? MakeRgba(0.4f, 1, 0.9f) : MakeRgba(0.35f, 0.35f, 0.45f);
    float cy = 20.0f * k + 10;
    // The outer diamond has half-size 8 around x = 210; the inner dark diamond (half-size 4) turns
    // it into a ring. Only the bright one in the top row (k = 0) gets a glow.
    FillPolygon(state, {{210, cy - 8}, {218, cy}, {210, cy + 8}, {202, cy}}, Flat(tone));
    FillPolygon(state, {{210, cy - 4}, {214, cy}, {210, cy + 4}, {206, cy}},
                Flat(MakeRgba(0.05f, 0.08f, 0.15f)));
    if (k == 0) AddGlow(state, 210, cy, 6, tone, 0.6f);
  }
  sink.Put("data/img/info/state.png", state);

  Image panel(160, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 160; ++x) {
      // The sine term is scaled by 0.15 × 0.2 = 0.03, so the shade varies only between 0.82 and
      // 0.88.
      float shade = 0.85f + 0.15f * std::sin(y * 0.05f) * 0.2f;
      Rgba c = Brighter(MakeRgba(0.07f, 0.08f, 0.14f), shade);
      if (x < 3) c = MakeRgba(0.3f, 0.5f, 0.9f);
      // Divider rows fall at y = 5, 60, 115, and so on. For y < 5 the remainder is negative and
      // nonzero, so no divider appears above row 5.
      if ((y - 5) % 55 == 0 && x > 8 && x < 152) c = MakeRgba(0.2f, 0.3f, 0.55f);
      panel.At(x, y) = c;
    }
  // The glow runs down the 3-pixel blue stripe at the left edge.
  AddGlowLine(panel, {1.5f, 0}, {1.5f, 480}, 2.5f, MakeRgba(0.3f, 0.6f, 1), 0.6f);
  sink.Put("data/img/info/back.png", panel);
}

}  // namespace

void MakeTextPictures(TextRenderer& text, ImageSink& sink) {
  // Each step builds and stores its own pictures, sharing only the renderer and the sink.
  MakeTitle(text, sink);
  MakeWarning(text, sink);
  MakeLayerBanners(text, sink);
  MakeStageTitles(text, sink);
  MakeHud(text, sink);
}

}  // namespace mkdata
