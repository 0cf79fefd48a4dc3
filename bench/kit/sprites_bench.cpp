// A frame of 2,000 alpha-blended and 2,000 additive rotated sprites cut from one sheet, drawn by
// the kit on each back end and by SDL2's batched renderer. Each gl frame ends with glFinish, so
// the time per frame includes the rasterising, not just the submission. Each side draws one frame
// before timing starts, so compiling the driver's shaders is not timed on either side.
//
// The frames are drawn by MeasuredKitFrame and MeasuredSdlFrame, so a profiler can count one
// timed frame by name, e.g. valgrind --tool=callgrind --toggle-collect='*Measured*Frame*'.
//
// Run headless: SDL_VIDEODRIVER=offscreen ./kit_sprites_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "kit/system.h"

namespace {

constexpr int kSpritesPerBlend = 2000;
constexpr int kSheetSize = 256;
constexpr int kCell = 32;
constexpr int kCells = (kSheetSize / kCell) * (kSheetSize / kCell);

struct Sprite {
  float x, y;
  double scale, angle;
  int cell;
};

// The same sprites every run: positions spread over the screen, a few scales and angles.
std::vector<Sprite> MakeSprites() {
  std::vector<Sprite> sprites(2 * kSpritesPerBlend);
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / (1 << 24);
  };
  for (Sprite& s : sprites) {
    s.x = static_cast<float>(next() * 640);
    s.y = static_cast<float>(next() * 480);
    s.scale = 0.5 + next();
    s.angle = next() * 6.2831853;
    s.cell = static_cast<int>(next() * kCells) % kCells;
  }
  return sprites;
}

// A sheet of soft round sprites, one colour per cell.
std::vector<std::uint8_t> MakeSheet() {
  std::vector<std::uint8_t> rgba(kSheetSize * kSheetSize * 4);
  for (int y = 0; y < kSheetSize; ++y) {
    for (int x = 0; x < kSheetSize; ++x) {
      const double dx = (x % kCell) - kCell / 2.0 + 0.5, dy = (y % kCell) - kCell / 2.0 + 0.5;
      const double d = std::sqrt(dx * dx + dy * dy) / (kCell / 2.0);
      const int cell = (y / kCell) * (kSheetSize / kCell) + x / kCell;
      std::uint8_t* p = &rgba[(y * kSheetSize + x) * 4];
      p[0] = static_cast<std::uint8_t>(80 + cell * 11);
      p[1] = static_cast<std::uint8_t>(255 - cell * 3);
      p[2] = static_cast<std::uint8_t>(cell * 29);
      p[3] = static_cast<std::uint8_t>(d >= 1 ? 0 : 255 * (1 - d));
    }
  }
  return rgba;
}

void DrawKitFrame(const std::vector<Sprite>& sprites, const std::vector<int>& cells,
                  kit::Backend backend) {
  kit::gfx::ClearDrawTarget();
  for (int i = 0; i < 2 * kSpritesPerBlend; ++i) {
    if (i == 0) kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 200);
    if (i == kSpritesPerBlend) kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, 200);
    const Sprite& s = sprites[i];
    kit::gfx::DrawImageRotated(s.x, s.y, s.scale, s.angle, cells[s.cell], true, false);
  }
  kit::gfx::Present();
  if (backend == kit::Backend::Gl) glFinish();
}

[[gnu::noinline]] void MeasuredKitFrame(const std::vector<Sprite>& sprites,
                                        const std::vector<int>& cells, kit::Backend backend) {
  DrawKitFrame(sprites, cells, backend);
}

void KitFrame(benchmark::State& state, kit::Backend backend) {
  kit::SetBackend(backend);
  kit::SetWaitVBlank(false);
  if (kit::Start() != 0) {
    state.SkipWithError("the kit did not start");
    return;
  }
  const std::vector<std::uint8_t> pixels = MakeSheet();
  const int sheet =
      kit::gfx::internal::CreateImageFromPixels(kSheetSize, kSheetSize, pixels.data());
  std::vector<int> cells;
  for (int i = 0; i < kCells; ++i) {
    const int per = kSheetSize / kCell;
    cells.push_back(
        kit::gfx::MakeSubImage(sheet, (i % per) * kCell, (i / per) * kCell, kCell, kCell));
  }
  const std::vector<Sprite> sprites = MakeSprites();
  kit::gfx::SetSampling(kit::gfx::kBilinear);
  DrawKitFrame(sprites, cells, backend);
  kit::gfx::ResetStats();
  for (auto _ : state) MeasuredKitFrame(sprites, cells, backend);
  const kit::gfx::Stats stats = kit::gfx::GetStats();
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(stats.drawCalls) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 2 * kSpritesPerBlend);
  kit::Shutdown();
}

void BM_KitFrameNull(benchmark::State& state) {
  KitFrame(state, kit::Backend::Null);
}
void BM_KitFrameGl(benchmark::State& state) {
  KitFrame(state, kit::Backend::Gl);
}

// The same scene through SDL's own renderer: two SDL_RenderGeometry calls a frame (one a blend
// mode), batching on, on its OpenGL driver.
struct SdlScene {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* sheet = nullptr;
  std::vector<Sprite> sprites;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// The corners of sprites first.. first + kSpritesPerBlend - 1, as the kit turns them: clockwise on
// a y-down screen.
void FillSdlVertices(SdlScene& scene, int first) {
  for (int i = 0; i < kSpritesPerBlend; ++i) {
    const Sprite& s = scene.sprites[first + i];
    const int per = kSheetSize / kCell;
    const float u0 = static_cast<float>((s.cell % per) * kCell) / kSheetSize;
    const float v0 = static_cast<float>((s.cell / per) * kCell) / kSheetSize;
    const float u1 = u0 + static_cast<float>(kCell) / kSheetSize;
    const float v1 = v0 + static_cast<float>(kCell) / kSheetSize;
    const double c = std::cos(s.angle) * s.scale, sn = std::sin(s.angle) * s.scale;
    const double xs[4] = {-16, 16, 16, -16}, ys[4] = {-16, -16, 16, 16};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int k = 0; k < 4; ++k) {
      SDL_Vertex& v = scene.vertices[i * 4 + k];
      v.position = {static_cast<float>(s.x + xs[k] * c - ys[k] * sn),
                    static_cast<float>(s.y + xs[k] * sn + ys[k] * c)};
      v.color = {255, 255, 255, 200};
      v.tex_coord = {us[k], vs[k]};
    }
  }
}

void DrawSdlFrame(SdlScene& scene) {
  SDL_SetRenderDrawColor(scene.renderer, 0, 0, 0, 255);
  SDL_RenderClear(scene.renderer);
  const SDL_BlendMode modes[2] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
  for (int half = 0; half < 2; ++half) {
    FillSdlVertices(scene, half * kSpritesPerBlend);
    SDL_SetTextureBlendMode(scene.sheet, modes[half]);
    SDL_RenderGeometry(scene.renderer, scene.sheet, scene.vertices.data(),
                       static_cast<int>(scene.vertices.size()), scene.indices.data(),
                       static_cast<int>(scene.indices.size()));
  }
  SDL_RenderPresent(scene.renderer);
  glFinish();
}

[[gnu::noinline]] void MeasuredSdlFrame(SdlScene& scene) {
  DrawSdlFrame(scene);
}

void BM_SdlRenderGeometry(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 640, 480, SDL_WINDOW_OPENGL);
  SdlScene scene;
  scene.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (scene.renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  scene.sheet = SDL_CreateTexture(scene.renderer, SDL_PIXELFORMAT_ABGR8888,
                                  SDL_TEXTUREACCESS_STATIC, kSheetSize, kSheetSize);
  const std::vector<std::uint8_t> pixels = MakeSheet();
  SDL_UpdateTexture(scene.sheet, nullptr, pixels.data(), kSheetSize * 4);
  scene.sprites = MakeSprites();
  scene.vertices.resize(kSpritesPerBlend * 4);
  scene.indices.resize(kSpritesPerBlend * 6);
  for (int i = 0; i < kSpritesPerBlend; ++i) {
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) scene.indices[i * 6 + k] = i * 4 + q[k];
  }
  DrawSdlFrame(scene);
  for (auto _ : state) MeasuredSdlFrame(scene);
  state.SetItemsProcessed(state.iterations() * 2 * kSpritesPerBlend);
  SDL_DestroyTexture(scene.sheet);
  SDL_DestroyRenderer(scene.renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_KitFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRenderGeometry)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
