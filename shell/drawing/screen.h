#pragma once
// The work screen every scene draws into, its composition onto the back buffer once per shell
// frame (screen shake, final dimming, full-screen fade box), and the shell's drawing services:
// four fixed-cell bitmap fonts, text rendered into images, the name-entry character sheet, framed
// boxes, meter bars and wrapped text.
#include <cstdint>

#include "kit/base/random.h"

// ---- screens and the frame clock ----------------------------------------------------------------
// The size of the work screen, in the pixels every scene draws in.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

extern int g_workScreen;      // 640 x 480 draw target, no alpha: every scene draws here
extern int g_snapshotScreen;  // a copy of the work screen, taken on request
// Set just before opening a menu that shows the game behind it; ComposeFrame takes the copy at its
// start (so it holds the picture of the step that asked) and clears the request.
extern std::uint8_t g_snapshotRequest;
// Composed frames so far; the clock of the screen fade.
extern int g_frameCounter;
// The widget kit's check-box (clear, checked; 13 x 13) and radio-button (12 x 12) images.
extern int g_widgetGraphs[4];
extern int g_meterGraph;

// Makes the screens and loads the images of the services below. Once, after the kit has started.
void InitScreenKit();
// One shell frame: snapshot, shake, the work screen to the back buffer, fade box, present, a
// blank work screen, g_frameCounter + 1.
void ComposeFrame();

// ---- bitmap fonts -------------------------------------------------------------------------------
constexpr int kBitmapFontCount = 4;
constexpr int kBitmapCharCount = 58;

// One character set shared by four fonts; each font image is one row of cells, the glyph of cell k
// at (k x cell width, 0).
struct BITMAP_FONT_SET {
  char chars[kBitmapCharCount + 1];
  int length;
  int cellWidth[kBitmapFontCount];
  int cellHeight[kBitmapFontCount];
  int image[kBitmapFontCount];
};
extern BITMAP_FONT_SET g_bitmapFonts;

// The cell of a character, or -1 when the set does not hold it.
int FindBitmapChar(char c);
// Draws formatted text glyph by glyph. additive 1 switches the blend mode to additive (keeping the
// parameter) and leaves it so: the caller restores it. Characters outside the set draw nothing but
// keep their place.
void DrawBitmapText(int font, double x, double y, int additive, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The same, centred on x.
void DrawBitmapTextCentered(int font, double x, double y, int additive, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The text rendered once into a new image with alpha, which the caller owns and deletes.
int MakeTextGraph(int font, int additive, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The name entry's grid of every character in font 3, 10 per row, as a new 440 x 228 image.
int MakeCharSheetGraph();
void DrawCharSheet();

// ---- framed boxes -------------------------------------------------------------------------------
constexpr int kFrameStyleCount = 5;

// One window-frame style cut from "data2/frame.png": a 7 x 7 corner, a side piece a wide and d
// tall, a top piece d wide and a tall, and the inset of the fill.
struct FRAME_STYLE {
  int corner = -1;
  int side = -1;
  int top = -1;
  int pieceWidth[2] = {};   // corner, side
  int pieceHeight[2] = {};  // corner, side
  int inset = 0;
};
extern FRAME_STYLE g_frameStyles[kFrameStyleCount];

// Forgets every style and the frame sheet; InitScreenKit starts from here.
void ResetFrameStyles();
// Cuts style `style` from the frame sheet (loaded on the first use).
void SetupFrameStyle(int a, int style, int row, int d, int inset);
// A box filled with colour (a packed screen colour) and framed in the style.
void DrawFrameBox(int x, int y, int style, int width, int height, std::uint32_t colour);

// ---- fades and shake ----------------------------------------------------------------------------
// The full-screen fade box. Times are values of g_frameCounter.
struct SCREEN_FADE {
  double x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
  int start = 0, fadeInEnd = 0, holdEnd = 0, end = 0;
  std::uint32_t colour = 0;
  int maxOpacity = 255;
  int blendMode = 1;
  // 1: the fade-in and hold run inside ServiceScreenFade with the game stopped.
  std::uint8_t blocking = 0;
};
extern SCREEN_FADE g_screenFade;

// A dimming of the whole composed picture: down to minOpacity over fallFrames, held, back over
// returnFrames. Started by writing the lengths and setting counter to 0.
struct FINAL_FADE {
  int counter = 0;
  int fallFrames = 0, holdFrames = 0, returnFrames = 0;
  double minOpacity = 0;
};
extern FINAL_FADE g_finalFade;

// Started by writing magnitude, decay and framesLeft. Each shaking frame draws its two offsets from
// the kit's game generator, so a replay's shake advances it exactly as the live one did.
struct SCREEN_SHAKE {
  double offsetX = 0, offsetY = 0;
  double magnitude = 0;
  double decay = 0;  // per frame
  double framesLeft = 0;
};
extern SCREEN_SHAKE g_screenShake;

// colour is a packed screen colour; starting a fade replaces the one running.
void StartScreenFade(int fadeIn, int hold, int fadeOut, std::uint32_t colour, int blocking);
// Draws the fade box for this frame (a blocking fade first runs its own loop of presented frames).
void ServiceScreenFade();
// Sets the blend mode the composition draws the work screen with.
void UpdateGlobalFade();
void UpdateShake();

// ---- gauges and text ----------------------------------------------------------------------------
// A 4-pixel bar from x 55, 415 pixels long at full; red -1 draws it white. max 0 draws nothing.
void DrawMeterBar(int red, int green, int blue, double value, double max, int y);
// Formatted text in the kit's default font, broken into lines of lineLength - 1 characters (a
// line feed also breaks), 16 pixels apart; centre 1 centres each line on x.
void DrawWrappedText(int x, int y, int centre, int lineLength, std::uint32_t colour,
                     const char* format, ...) __attribute__((format(printf, 6, 7)));
