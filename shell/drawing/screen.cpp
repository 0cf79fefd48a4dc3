#include "shell/drawing/screen.h"

#include "kit/gfx.h"

int g_workScreen = -1;
int g_snapshotScreen = -1;
std::uint8_t g_snapshotRequest = 0;
int g_frameCounter = 0;
int g_widgetGraphs[4] = {-1, -1, -1, -1};
int g_meterGraph = -1;

namespace {
// Check boxes (clear, checked), then radio buttons (clear, chosen): x, y, width, height.
constexpr int kWidgetCells[4][4] = {
    {0, 0, 13, 13}, {13, 0, 13, 13}, {0, 13, 12, 12}, {12, 13, 12, 12}};

struct FrameStyleSpec {
  int a, row, d, inset;
};
constexpr FrameStyleSpec kFrameStyleSpecs[kFrameStyleCount] = {
    {2, 0, 7, 1}, {3, 7, 7, 1}, {5, 14, 7, 1}, {2, 21, 7, 1}, {4, 28, 4, 3}};

struct FontSpec {
  const char* path;
  int cellWidth, cellHeight;
};
constexpr FontSpec kFontSpecs[kBitmapFontCount] = {{"data2/char/0.png", 12, 26},
                                                   {"data2/char/1.png", 8, 16},
                                                   {"data2/char/2.png", 22, 38},
                                                   {"data2/char/3.png", 22, 38}};

// Cell order of every bitmap font: digits, capitals, then the signs, two blanks among them (the
// name entry uses the last blank, cell 57, as its save cell).
constexpr char kCharSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/=.%$&_@#\";:^() !? ";
static_assert(sizeof kCharSet - 1 == kBitmapCharCount);

void SetupFonts() {
  for (int i = 0; i <= kBitmapCharCount; ++i) g_bitmapFonts.chars[i] = kCharSet[i];
  g_bitmapFonts.length = kBitmapCharCount;
  for (int f = 0; f < kBitmapFontCount; ++f) {
    g_bitmapFonts.image[f] = kit::gfx::LoadImage(kFontSpecs[f].path);
    g_bitmapFonts.cellWidth[f] = kFontSpecs[f].cellWidth;
    g_bitmapFonts.cellHeight[f] = kFontSpecs[f].cellHeight;
  }
}
}  // namespace

void InitScreenKit() {
  g_workScreen = kit::gfx::MakeDrawTarget(kScreenWidth, kScreenHeight, false);
  g_snapshotScreen = kit::gfx::MakeDrawTarget(kScreenWidth, kScreenHeight, false);
  kit::gfx::SelectDrawTarget(g_workScreen);

  const int widgetSheet = kit::gfx::LoadImage("data2/input.png");
  for (int i = 0; i < 4; ++i) {
    const int* cell = kWidgetCells[i];
    g_widgetGraphs[i] = kit::gfx::MakeSubImage(widgetSheet, cell[0], cell[1], cell[2], cell[3]);
  }

  ResetFrameStyles();
  for (int s = 0; s < kFrameStyleCount; ++s) {
    const FrameStyleSpec& spec = kFrameStyleSpecs[s];
    SetupFrameStyle(spec.a, s, spec.row, spec.d, spec.inset);
  }

  SetupFonts();
  g_meterGraph = kit::gfx::LoadImage("data2/meter_ber.png");
  g_snapshotRequest = 0;
}

void ComposeFrame() {
  // Sets the blend mode the two copies below are drawn with.
  UpdateGlobalFade();
  if (g_snapshotRequest == 1) {
    kit::gfx::SelectDrawTarget(g_snapshotScreen);
    kit::gfx::DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, g_workScreen, false);
    g_snapshotRequest = 0;
  }
  UpdateShake();

  // The left and top edges move out by the magnitude, the right and bottom ones follow the
  // offsets only. The back buffer is drawn over, not cleared.
  const SCREEN_SHAKE& shake = g_screenShake;
  kit::gfx::SelectBackBuffer();
  kit::gfx::DrawImageStretched(static_cast<int>(shake.offsetX - shake.magnitude),
                               static_cast<int>(shake.offsetY - shake.magnitude),
                               static_cast<int>(shake.offsetX + kScreenWidth),
                               static_cast<int>(shake.offsetY + kScreenHeight), g_workScreen,
                               false);
  ServiceScreenFade();
  kit::gfx::Present();

  // Blanked for the next frame. The kit holds a target's clear and draws back while drawing goes
  // to other targets and sends them with the target's next work, or sooner when anything samples
  // or reads it. So this goes out with the next frame's first drawing into the work screen (in a
  // stage, after the background's models), costing no pass of its own, and every path still finds
  // the work screen blank: all that could see it before then (the snapshot, the copy to the back
  // buffer, a read) makes the kit send it first.
  kit::gfx::SelectDrawTarget(g_workScreen);
  kit::gfx::ClearDrawTarget();
  kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, kit::gfx::PackColour(0, 0, 0), true);
  ++g_frameCounter;
}
