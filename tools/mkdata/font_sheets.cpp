/*
 * Renders the game's bitmap font sheets, one single-row sheet of kFontCellCount cells per style,
 * filled in kFontCells order. Each non-space character is rasterised by the TextRenderer as a
 * mask, fitted into its cell by GlyphCell, coloured by StyleText with a vertical gradient, an
 * outline and a halo, and copied into place. Space cells stay fully transparent. The finished
 * sheet goes to the ImageSink under the style's path.
 */
#include "tools/mkdata/font_sheets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/mkdata/raster.h"

namespace mkdata {
namespace {

// Describes one sheet's look: the cell size in pixels, the face and point size of the mask, the
// gradient's top and bottom colours, and the outline and halo colours with their width and radius.
// The second style gives zero width and radius with transparent colours, so it gets plain gradient
// text.
struct FontStyle {
  const char* path;
  int cellWidth, cellHeight;
  Face face;
  int pointSize;
  Rgba top, bottom, outline, halo;
  float outlineWidth, haloRadius;
};

// Places one glyph mask in a cell: narrowed to fit, centred, its line box centred vertically.
Image GlyphCell(const Image& glyph, int cellWidth, int cellHeight) {
  Image fitted = glyph;
  // room keeps at least one column free. For example, a 14-pixel glyph in a 12-pixel cell is
  // resized to 11 wide and placed at ox = (12 - 11) / 2 = 0, leaving the last column empty.
  int room = cellWidth - 1;
  // Crop the empty columns the font leaves on both sides.
  int left = glyph.width(), right = -1;
  for (int x = 0; x < glyph.width(); ++x)
    for (int y = 0; y < glyph.height(); ++y)
      if (glyph.At(x, y).a > 0.02f) left = std::min(left, x), right = std::max(right, x);
  Image cell(cellWidth, cellHeight);
  // A mask with no ink leaves right at -1, and the cell comes back blank.
  if (right < left) return cell;
  Image cropped(right - left + 1, glyph.height());
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = left; x <= right; ++x) cropped.At(x - left, y) = glyph.At(x, y);
  fitted = cropped;
  int height = std::min(glyph.height(), cellHeight);
  // Resampling happens only when the crop is wider than room or the mask is taller than the cell;
  // otherwise the cropped pixels are used unchanged.
  if (fitted.width() > room || glyph.height() > cellHeight)
    fitted = Resized(cropped, std::min(cropped.width(), room), height);
  int ox = (cellWidth - fitted.width()) / 2;
  int oy = (cellHeight - fitted.height()) / 2;
  cell.Replace(fitted, ox, oy);
  return cell;
}

}  // namespace

void MakeBitmapFonts(TextRenderer& text, ImageSink& sink) {
  const FontStyle styles[] = {
      {"data2/char/0.png", 12, 26, Face::kMonoBold, 17, MakeRgba(1, 1, 1),
       MakeRgba(0.55f, 0.78f, 1), MakeRgba(0.02f, 0.04f, 0.15f, 0.9f),
       MakeRgba(0.3f, 0.5f, 1, 0.5f), 1.0f, 1.2f},
      {"data2/char/1.png", 8, 16, Face::kMonoBold, 11, MakeRgba(1, 1, 1), MakeRgba(0.6f, 0.9f, 1),
       MakeRgba(0, 0, 0, 0), MakeRgba(0, 0, 0, 0), 0.0f, 0.0f},
      {"data2/char/2.png", 22, 38, Face::kCondensedBold, 25, MakeRgba(1, 0.97f, 0.7f),
       MakeRgba(1, 0.5f, 0.08f), MakeRgba(0.15f, 0.03f, 0, 0.9f), MakeRgba(1, 0.45f, 0.1f, 0.6f),
       1.2f, 2.0f},
      {"data2/char/3.png", 22, 38, Face::kCondensedBold, 25, MakeRgba(0.92f, 0.97f, 1),
       MakeRgba(0.35f, 0.55f, 1), MakeRgba(0.02f, 0.04f, 0.2f, 0.9f),
       MakeRgba(0.3f, 0.55f, 1, 0.6f), 1.2f, 2.0f},
  };
  for (const FontStyle& style : styles) {
    Image sheet(style.cellWidth * kFontCellCount, style.cellHeight);
    for (int k = 0; k < kFontCellCount; ++k) {
      char c = kFontCells[k];
      if (c == ' ') continue;
      Image glyph = text.Mask(style.face, style.pointSize, std::string(1, c));
      Image cell = GlyphCell(glyph, style.cellWidth, style.cellHeight);
      Image styled = StyleText(cell,
                               VerticalGradient(style.top, style.bottom, style.cellHeight * 0.2f,
                                                style.cellHeight * 0.6f),
                               style.outline, style.outlineWidth, style.halo, style.haloRadius, 0);
      // Replace, not Paste, so the cell's own pixels, transparent ones included, land unblended in
      // the zero-initialised sheet.
      sheet.Replace(styled, k * style.cellWidth, 0);
    }
    sink.Put(style.path, sheet);
  }
}

}  // namespace mkdata
