// The four bitmap fonts: text drawn glyph by glyph, text rendered into images, and the name
// entry's character sheet.
#include <cstring>

#include "kit/gfx.h"
#include "shell/drawing/nearest_sampling.h"
#include "shell/drawing/screen.h"
#include "shell/drawing/text_format.h"

BITMAP_FONT_SET g_bitmapFonts = {};

namespace {
constexpr int kSheetFont = 3;
constexpr int kSheetColumns = 10;

bool ValidFont(int font) {
  return font >= 0 && font < kBitmapFontCount;
}

// Draws text with its first cell at x - shift; the caller has set the blend mode.
void DrawGlyphs(int font, double x, double y, double shift, const char* text) {
  const int width = g_bitmapFonts.cellWidth[font];
  const int height = g_bitmapFonts.cellHeight[font];
  const int image = g_bitmapFonts.image[font];
  for (int k = 0; text[k] != '\0'; ++k) {
    const int cell = FindBitmapChar(text[k]);
    if (cell < 0) continue;  // not in the set: the place stays empty
    kit::gfx::DrawImageRegion(static_cast<int>(x + width * k - shift), static_cast<int>(y),
                              cell * width, 0, width, height, image, true);
  }
}

void DrawText(int font, double x, double y, int additive, bool centred, const char* text) {
  if (!ValidFont(font)) return;
  const NearestSampling sampling;
  if (additive == 1) {
    int mode = 0, param = 0;
    kit::gfx::GetBlendMode(&mode, &param);
    kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, param);
  }
  double shift = 0;
  if (centred) {
    const unsigned total = static_cast<unsigned>(g_bitmapFonts.cellWidth[font]) *
                           static_cast<unsigned>(std::strlen(text));
    shift = total / 2u;
  }
  DrawGlyphs(font, x, y, shift, text);
}

// Makes a transparent draw target of the given size, lets draw fill it, and selects the work
// screen again with blending off: the way every image of bitmap text is made.
template <class Draw>
int RenderIntoNewImage(int width, int height, Draw&& draw) {
  const int image = kit::gfx::MakeDrawTarget(width, height, true);
  if (image == -1) return -1;
  kit::gfx::SelectDrawTarget(image);
  kit::gfx::ClearDrawTarget();
  draw();
  kit::gfx::SelectDrawTarget(g_workScreen);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  return image;
}
}  // namespace

int FindBitmapChar(char c) {
  for (int i = 0; i < g_bitmapFonts.length; ++i) {
    if (g_bitmapFonts.chars[i] == c) return i;
  }
  return -1;
}

void DrawBitmapText(int font, double x, double y, int additive, const char* format, ...) {
  FormattedText formatted;
  va_list args;
  va_start(args, format);
  FormatTextV(formatted, format, args);
  va_end(args);
  DrawText(font, x, y, additive, false, formatted.text);
}

void DrawBitmapTextCentered(int font, double x, double y, int additive, const char* format, ...) {
  FormattedText formatted;
  va_list args;
  va_start(args, format);
  FormatTextV(formatted, format, args);
  va_end(args);
  DrawText(font, x, y, additive, true, formatted.text);
}

int MakeTextGraph(int font, int additive, const char* format, ...) {
  if (!ValidFont(font)) return -1;
  FormattedText formatted;
  va_list args;
  va_start(args, format);
  FormatTextV(formatted, format, args);
  va_end(args);

  const int length = static_cast<int>(std::strlen(formatted.text));
  return RenderIntoNewImage(
      g_bitmapFonts.cellWidth[font] * length, g_bitmapFonts.cellHeight[font], [&] {
        kit::gfx::SetBlendMode(additive == 1 ? kit::gfx::kBlendAdd : kit::gfx::kBlendNone, 255);
        DrawText(font, 0, 0, additive, false, formatted.text);
      });
}

int MakeCharSheetGraph() {
  const int width = g_bitmapFonts.cellWidth[kSheetFont];
  const int height = g_bitmapFonts.cellHeight[kSheetFont];
  const int rows = 1 + g_bitmapFonts.length / kSheetColumns;
  // Every cell takes twice the glyph's width, so the grid leaves a gap after each character.
  return RenderIntoNewImage(width * kSheetColumns + 220, rows * height, DrawCharSheet);
}

void DrawCharSheet() {
  const int width = g_bitmapFonts.cellWidth[kSheetFont];
  const int height = g_bitmapFonts.cellHeight[kSheetFont];
  for (int c = 0; c < g_bitmapFonts.length; ++c) {
    const int column = c % kSheetColumns;
    const int row = c / kSheetColumns;
    kit::gfx::DrawImageRegion((width + width) * column, height * row, c * width, 0, width, height,
                              g_bitmapFonts.image[kSheetFont], true);
  }
}
