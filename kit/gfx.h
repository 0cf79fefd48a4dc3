#pragma once
// 2-D drawing: images, draw targets and the drawing state. The logical screen is 640 x 480; all
// coordinates are in those units, y pointing down. Rectangles are half-open: (0,0)-(640,480)
// covers the screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit::gfx {

enum BlendMode : int { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2 };
enum Sampling : int { kNearest = 0, kBilinear = 1 };

// ---- images -------------------------------------------------------------------------------
// Loads a PNG through the kit's file layer (archives first). -1 when missing or corrupt.
int LoadImage(const char* path);
// A sub-rectangle of an image, sharing its texture. -1 when the source is -1.
int MakeSubImage(int image, int x, int y, int width, int height);
// An off-screen draw target, cleared to transparent black (or opaque black without alpha).
int MakeDrawTarget(int width, int height, bool withAlpha);
void DeleteImage(int image);
// 0 and the size, or -1 (and 0 x 0) for -1 or a deleted handle.
int GetImageSize(int image, int* width, int* height);

// ---- draw target --------------------------------------------------------------------------
// Both reset the clip rectangle and clear the depth buffer.
void SelectDrawTarget(int image);
void SelectBackBuffer();
// Clears the current target: transparent black for alpha targets, opaque black otherwise.
void ClearDrawTarget();
// The back buffer keeps its contents after Present (the game composes over it).
void Present();

// ---- state ---------------------------------------------------------------------------------
// The parameter is clamped to 0-255 (and read back clamped).
void SetBlendMode(int mode, int param);
void GetBlendMode(int* mode, int* param);
void SetColourMultiplier(int red, int green, int blue);
void SetSampling(int mode);
int GetSampling();
void SetClipRect(int x0, int y0, int x1, int y1);
void ResetClipRect();
std::uint32_t PackColour(int red, int green, int blue);

// ---- drawing -------------------------------------------------------------------------------
// transparent: use the image's alpha channel; otherwise the image is drawn opaque.
void DrawImage(int x, int y, int image, bool transparent);
void DrawImageStretched(int x0, int y0, int x1, int y1, int image, bool transparent);
// Rotated by angle (radians; positive turns clockwise on screen) and scaled about the image's
// centre, which is placed at (cx, cy). flip mirrors the image horizontally.
void DrawImageRotated(float cx, float cy, double scale, double angle, int image, bool transparent,
                      bool flip);
// As above, about the image point (ix, iy), which is placed at (x, y).
void DrawImageRotatedAbout(float x, float y, float ix, float iy, double scale, double angle,
                           int image, bool transparent, bool flip);
// The image mapped onto four corners: top-left, top-right, bottom-right, bottom-left.
void DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                   bool transparent);
// The source rectangle (srcX, srcY, width, height) of the image, drawn at (x, y).
void DrawImageRegion(int x, int y, int srcX, int srcY, int width, int height, int image,
                     bool transparent);
void DrawBox(int x0, int y0, int x1, int y1, std::uint32_t colour, bool filled);

struct Vertex {
  float x, y;  // screen position
  float u, v;  // texture coordinates, repeat addressing
  std::uint8_t r, g, b, a;
};
// A textured triangle list with per-vertex colour; image -1 draws untextured. Up to 36,000
// vertices in one call; count must be a multiple of 3.
void DrawTriangles(const Vertex* vertices, int count, int image, bool transparent);

// ---- capture -------------------------------------------------------------------------------
// Writes the back buffer, or an image / draw target, to a PNG file. 0 or -1. On the Null back end
// there are no pixels and both return -1.
int CaptureBackBuffer(const char* path);
int CaptureImage(int image, const char* path);
// Reads back pixels as RGBA rows, top row first (tests). Empty on the Null back end.
std::vector<std::uint8_t> ReadBackBufferPixels();
std::vector<std::uint8_t> ReadImagePixels(int image);
// What the window shows, at its real size (tests): RGBA rows, top row first, as the window system
// keeps them after the last present (the offscreen driver keeps them whole). Empty on the Null
// back end.
std::vector<std::uint8_t> ReadWindowPixels(int* width, int* height);

// ---- counters and the draw log (both back ends, for tests and benchmarks) -----------------------
struct Stats {
  long long drawCalls = 0;   // batches sent to the renderer
  long long primitives = 0;  // images, boxes and triangles asked for
  long long presents = 0;
  long long modelDraws = 0;  // models drawn (each of its parts is a draw call)
  int liveImages = 0;
  // The points where a rasteriser finishes one piece of work before the next, which is what a
  // software GL pays for most: work (clears, draws) moving to another target than the last work
  // went to, pictures handed to the window, pixels read back, textures filled from memory. A
  // target's clear and draws are counted where they reach the renderer: work left on a target
  // before any of it went out waits while other targets are drawn, and joins the target's next
  // work unless something samples, reads or presents it first.
  long long targetSwitches = 0;
  long long flushes = 0;
  long long reads = 0;
  long long uploads = 0;
};
Stats GetStats();
void ResetStats();
// Called at the end of every Present, once the picture has gone to the window and the present
// count has risen (benchmarks time frames with it). An empty function removes it; it stays set
// across the kit's start and shutdown.
void SetPresentObserver(std::function<void()> observer);

enum class DrawOp { Image, Stretched, Rotated, RotatedAbout, Quad, Region, Box, Triangles };
struct DrawRecord {
  DrawOp op;
  int image;                   // -1 for boxes and untextured triangles
  int target;                  // draw target image, or -2 for the back buffer
  float x0, y0, x1, y1;        // placement: point, or rectangle corners, per op
  int srcX, srcY, srcW, srcH;  // Region only
  double scale, angle;         // Rotated / RotatedAbout
  int blendMode, blendParam;
  int red, green, blue;
  int sampling;
  std::uint32_t colour;  // Box only
  bool transparent;
  bool flip;  // Rotated / RotatedAbout: mirrored
};
// When enabled, every draw request is appended to the log (with the state in force).
void EnableDrawLog(bool enable);
const std::vector<DrawRecord>& DrawLog();
void ClearDrawLog();

}  // namespace kit::gfx
