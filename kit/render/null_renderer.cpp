// The null back end: no window and no pixels. Textures are ids only: the gfx service above keeps
// their sizes, so everything the game reads back (handles, image sizes, draw-call counts) answers
// as it does on the gl back end.
#include "kit/render/renderer.h"

namespace kit::render {
namespace {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(const DisplayTiming& reported) : reported_(reported) {}

  bool Open(const WindowSettings& settings) override {
    // Presenting waits only when it was asked to and the reported display lets it.
    timing_ = {reported_.refreshHz, settings.waitVBlank && reported_.waitsForVBlank};
    return true;
  }
  void Close() override { white_ = 0; }
  const char* Name() const override { return "null"; }

  int CreateTexture(int width, int height, const std::uint8_t*, bool, bool) override {
    if (width <= 0 || height <= 0) return 0;
    return nextId_++;
  }
  void UpdateTexture(int, const std::uint8_t*) override {}
  void DestroyTexture(int) override {}
  int WhiteTexture() override {
    if (white_ == 0) white_ = CreateTexture(1, 1, nullptr, false, true);
    return white_;
  }

  void SetTarget(int, const ClipRect*) override {}
  void Clear(float, float, float, float) override {}
  void ClearDepth() override {}
  void Draw(const BatchKey&, const Vertex*, int) override {}
  int CreateMesh(const MeshVertex*, int count) override { return count > 0 ? nextId_++ : 0; }
  void DestroyMesh(int) override {}
  void DrawMesh(int, const MeshDraw&, const SceneUniforms&, const MeshPart*, int) override {}
  void BeginPresent() override {}
  void EndPresent() override {}

  bool ReadPixels(int, std::vector<std::uint8_t>*, int*, int*) override { return false; }
  void WindowToScreen(int wx, int wy, int* x, int* y) const override {
    *x = wx;
    *y = wy;
  }
  void ShowCursor(bool) override {}
  DisplayTiming Timing() const override { return timing_; }

 private:
  DisplayTiming reported_;
  DisplayTiming timing_;
  int nextId_ = 1;
  int white_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer(const DisplayTiming& reported) {
  return std::make_unique<NullRenderer>(reported);
}

}  // namespace kit::render
