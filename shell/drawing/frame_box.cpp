// Window frames: five styles cut from one sheet, drawn around a filled box.
#include <numbers>

#include "kit/gfx.h"
#include "shell/drawing/nearest_sampling.h"
#include "shell/drawing/screen.h"

FRAME_STYLE g_frameStyles[kFrameStyleCount];

namespace {
constexpr int kCornerSize = 7;
constexpr const char* kFrameSheetPath = "data2/frame.png";

// The sheet every style is cut from; loaded by the first style set up.
int g_frameSheet = -1;
}  // namespace

void ResetFrameStyles() {
  for (FRAME_STYLE& style : g_frameStyles) style = FRAME_STYLE{};
  g_frameSheet = -1;
}

void SetupFrameStyle(int a, int style, int row, int d, int inset) {
  if (style < 0 || style >= kFrameStyleCount) return;
  if (g_frameSheet == -1) g_frameSheet = kit::gfx::LoadImage(kFrameSheetPath);
  FRAME_STYLE& s = g_frameStyles[style];
  s.corner = kit::gfx::MakeSubImage(g_frameSheet, 0, row, kCornerSize, kCornerSize);
  s.side = kit::gfx::MakeSubImage(g_frameSheet, kCornerSize, row, a, d);
  s.top = kit::gfx::MakeSubImage(g_frameSheet, a + kCornerSize, row, d, a);
  s.pieceWidth[0] = kCornerSize;
  s.pieceWidth[1] = a;
  s.pieceHeight[0] = kCornerSize;
  s.pieceHeight[1] = d;
  s.inset = inset;
}

void DrawFrameBox(int x, int y, int style, int width, int height, std::uint32_t colour) {
  if (style < 0 || style >= kFrameStyleCount) return;
  const FRAME_STYLE& s = g_frameStyles[style];
  const NearestSampling sampling;
  const int right = x + width;
  const int bottom = y + height;
  const int inset = s.inset;
  const int ch = s.pieceHeight[0];
  const int cw = s.pieceWidth[0];
  const int a = s.pieceWidth[1];

  kit::gfx::DrawBox(x + inset, y + inset, right - inset, bottom - inset, colour, true);
  // Left and right sides; the right one turned half round.
  kit::gfx::DrawImageQuad(x, y + ch, x + a, y + ch, x + a, bottom - ch, x, bottom - ch, s.side,
                          true);
  kit::gfx::DrawImageQuad(right, bottom - ch, right - a, bottom - ch, right - a, y + ch, right,
                          y + ch, s.side, true);
  // Top and bottom; the bottom one turned half round.
  kit::gfx::DrawImageQuad(x + cw - 1, y, right - cw, y, right - cw, y + a, x + cw - 1, y + a, s.top,
                          true);
  kit::gfx::DrawImageQuad(right - cw, bottom, x + cw - 1, bottom, x + cw - 1, bottom - a,
                          right - cw, bottom - a, s.top, true);
  // The corners, each turned about its own top-left point.
  const struct {
    int px, py;
    double angle;
  } corners[4] = {{x, y, 0.0},
                  {right, y, std::numbers::pi / 2},
                  {right, bottom, std::numbers::pi},
                  {x, bottom, std::numbers::pi * 3 / 2}};
  for (const auto& c : corners) {
    kit::gfx::DrawImageRotatedAbout(static_cast<float>(c.px), static_cast<float>(c.py), 0.0f, 0.0f,
                                    1.0, c.angle, s.corner, true, false);
  }
}
