#pragma once
// The interface every render back end implements: textures, draw targets, batches of 2-D vertices
// and presenting. The gfx service above it owns the image table, the drawing state and the
// batching, so both back ends see exactly the same stream of batches and count the same draw calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit::render {

struct WindowSettings {
  bool windowed = true;
  std::string title;
  double scale = 1.0;
  bool waitVBlank = true;
  bool showCursor = true;
};

// What the display made of the settings: its refresh rate (0 when it does not say) and whether
// presenting waits for the vertical blank (the swap interval asked for took).
struct DisplayTiming {
  int refreshHz = 0;
  bool waitsForVBlank = false;
};

// Where batches go: a draw-target texture, the 640 x 480 back buffer, or the window itself (the
// overlay drawn after the back buffer has been copied there, never kept).
constexpr int kBackBuffer = 0;
constexpr int kWindowOverlay = -1;

enum class Blend : std::uint8_t { Replace, Alpha, Add };

// Everything that must match for two draws to share one draw call.
struct BatchKey {
  int texture = 0;
  Blend blend = Blend::Replace;
  bool bilinear = false;
  bool repeat = false;  // repeat addressing (triangle lists); sprites clamp
  bool opaque = false;  // the texture's alpha is taken as 1
  // Vertices come four to a quad (top-left, top-right, bottom-right, bottom-left, each drawn as
  // two triangles) rather than three to a triangle.
  bool quads = false;
  friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

struct Vertex {
  float x, y;  // logical screen units of the current target
  float u, v;  // normalised texture coordinates
  std::uint8_t r, g, b, a;
};

struct ClipRect {
  int x0, y0, x1, y1;  // half-open, in target pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Opens the window (if the back end has one). False when it cannot.
  virtual bool Open(const WindowSettings& settings) = 0;
  virtual void Close() = 0;
  virtual const char* Name() const = 0;

  // A texture of the given size from RGBA rows, top row first (null: transparent black). A draw
  // target also gets a framebuffer and a depth buffer; without alpha it samples alpha as 1.
  // Returns an id > 0, or 0 on failure.
  virtual int CreateTexture(int width, int height, const std::uint8_t* rgba, bool drawTarget,
                            bool withAlpha) = 0;
  virtual void UpdateTexture(int texture, const std::uint8_t* rgba) = 0;
  virtual void DestroyTexture(int texture) = 0;
  // A 1 x 1 opaque white texture for boxes and untextured triangles.
  virtual int WhiteTexture() = 0;

  // Chooses where the following batches go; clip is null for the whole target.
  virtual void SetTarget(int target, const ClipRect* clip) = 0;
  // Clears the whole current target (colour and depth), ignoring the clip.
  virtual void Clear(float r, float g, float b, float a) = 0;
  virtual void ClearDepth() = 0;
  virtual void Draw(const BatchKey& key, const Vertex* vertices, int count) = 0;

  // Copies the back buffer to the window (letter-boxed), ready for the overlay.
  virtual void BeginPresent() = 0;
  // Shows the window's picture. The back buffer is left as it was.
  virtual void EndPresent() = 0;

  // Pixels as RGBA rows, top row first: the back buffer (kBackBuffer) or a texture. False when the
  // back end keeps no pixels.
  virtual bool ReadPixels(int target, std::vector<std::uint8_t>* rgba, int* width, int* height) = 0;

  // Window position (SDL window coordinates) to logical 640 x 480 units.
  virtual void WindowToScreen(int wx, int wy, int* x, int* y) const = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual DisplayTiming Timing() const = 0;
};

std::unique_ptr<Renderer> MakeGlRenderer();
// The null back end reports the timing it is given (tests choose a display that way).
std::unique_ptr<Renderer> MakeNullRenderer(const DisplayTiming& reported = {60, true});

}  // namespace kit::render
