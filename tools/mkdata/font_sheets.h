#pragma once
// The four bitmap fonts of the game ("data2/char/0.png" .. "3.png"): one row of 58 cells each.
#include "tools/mkdata/image_sink.h"
#include "tools/mkdata/text_render.h"

namespace mkdata {

// The character of each cell, in cell order (58 cells; cells 54 and 57 are blanks).
inline constexpr char kFontCells[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/=.%$&_@#\";:^() !? ";
inline constexpr int kFontCellCount = 58;
static_assert(sizeof(kFontCells) - 1 == kFontCellCount);

void MakeBitmapFonts(TextRenderer& text, ImageSink& sink);

}  // namespace mkdata
