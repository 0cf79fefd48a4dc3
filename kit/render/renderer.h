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

// ---- 3-D ----------------------------------------------------------------------------------
// A model vertex: position and normal in the model's own space, texture coordinates (repeat
// addressing). Models are uploaded once as triangle lists of these.
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

// Matrices are column-major 4 x 4 (normal: 3 x 3), as GL takes them.
struct SceneUniforms {
  float view[16];                       // world -> view (view space: x right, y up, +z forward)
  float projection[16];                 // view -> clip, for the current target
  bool lighting = true;                 // off: texture x material colour, unlit
  bool light = true;                    // the directional default light
  float lightDirection[3] = {0, 0, 1};  // in view space, the way the light travels
  float diffuse[3] = {1, 1, 1}, specular[3] = {0, 0, 0}, ambient[3] = {1, 1, 1};
  bool fog = false;
  float fogColour[3] = {0, 0, 0};
  float fogStart = 0, fogEnd = 1;  // view depth; end > start
};

// One range of a mesh drawn with one material and texture.
struct MeshPart {
  int first = 0, count = 0;        // vertices
  int texture = 0;                 // renderer texture id
  float uvRect[4] = {0, 0, 1, 1};  // the image's place in its texture: u0, v0, width, height
  bool bilinear = true;
  bool translucent = true;  // the texture's alpha blends; otherwise the part is opaque
  float colour[4] = {1, 1, 1, 1};
  float diffuse = 0.8F, ambient = 0.6F, emissive = 0, specular = 0, power = 5;
};

struct MeshDraw {
  float modelView[16];
  float normalMatrix[9];  // model -> view for normals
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
  // target also gets a framebuffer, and a depth buffer once a model is drawn into it (cleared,
  // as a clear would have left it); without alpha it samples alpha as 1.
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

  // A static triangle list; an id > 0, or 0 on failure.
  virtual int CreateMesh(const MeshVertex* vertices, int count) = 0;
  virtual void DestroyMesh(int mesh) = 0;
  // Draws parts of a mesh into the current target with depth test and depth writes; the 2-D
  // drawing state is left as it was.
  virtual void DrawMesh(int mesh, const MeshDraw& draw, const SceneUniforms& scene,
                        const MeshPart* parts, int partCount) = 0;

  // Copies the back buffer to the window (letter-boxed), ready for the overlay.
  virtual void BeginPresent() = 0;
  // Shows the window's picture. The back buffer is left as it was.
  virtual void EndPresent() = 0;

  // Pixels as RGBA rows, top row first: the back buffer (kBackBuffer), a texture, or the window
  // (kWindowOverlay) at its real size, as the window system keeps it after the last present (the
  // offscreen driver keeps it whole). False when the back end keeps no pixels.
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
