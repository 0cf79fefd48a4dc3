#pragma once
// The gfx service's state: the renderer, the image table, the drawing state and the batch being
// built. One instance, owned here; the files of kit/gfx/ share it through Context().
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/gfx.h"
#include "kit/render/renderer.h"

namespace kit::gfx::detail {

// The draw log's name for the window overlay (the on-screen text list), beside -2 for the back
// buffer.
constexpr int kLogBackBuffer = -2;
constexpr int kLogOverlay = -3;
// The renderer target of no work yet (after start and after every present).
constexpr int kNoWork = -1000;

struct ImageRecord {
  bool live = false;
  int texture = 0;   // renderer texture id, shared by sub-images
  int x = 0, y = 0;  // this image's rectangle inside the texture
  int width = 0, height = 0;
  // The whole texture's size (set by AddImage), so a draw maps its rectangle without a lookup.
  int textureWidth = 0, textureHeight = 0;
  bool drawTarget = false;  // a whole draw target (sub-images of one are not targets)
  bool updatable = false;   // made from pixels; UpdateImagePixels may replace them
};

struct TextureRecord {
  int refs = 0;
  int width = 0, height = 0;
  bool withAlpha = true;
};

struct DrawState {
  int blendMode = kBlendNone;
  int blendParam = 255;
  int red = 255, green = 255, blue = 255;
  int sampling = kNearest;
  int target = kLogBackBuffer;  // image handle, or kLogBackBuffer / kLogOverlay
  bool clipped = false;
  render::ClipRect clip{0, 0, 0, 0};
};

// The unsent blanking (a clear, boxes and untextured triangles) of a target drawing moved away from
// before any of it reached the renderer. It waits, so that it joins the target's next pass instead
// of costing a pass of its own, and goes out first whenever later work depends on it: work on the
// same target, and anything that samples or reads the target. It samples nothing itself, so work
// on other targets meanwhile cannot change it, and their order does not change a pixel.
struct HeldWork {
  bool active = false;
  int target = 0;  // renderer target
  bool clipped = false;
  render::ClipRect clip{0, 0, 0, 0};
  bool clear = false;
  float clearAlpha = 1;
  render::BatchKey key;
  std::vector<render::Vertex> batch;
};

struct Context {
  std::unique_ptr<render::Renderer> renderer;  // null while the kit is stopped
  std::vector<ImageRecord> images;
  std::deque<int> freeSlots;  // deleted handles, reused oldest first
  std::unordered_map<int, TextureRecord> textures;
  DrawState state;

  render::BatchKey batchKey;
  std::vector<render::Vertex> batch;

  // The renderer target the current state draws into, the one the last work went to (its change
  // counts a target switch) and whether the current target's depth still needs the clearing its
  // selection asked for (done before the first model drawn into it: 2-D draws never read depth).
  int rendererTarget = render::kBackBuffer;
  int workTarget = kNoWork;
  bool depthStale = false;
  // A clear of the current target asked for and not sent yet: it goes out with the target's next
  // work, ahead of the batch.
  bool clearPending = false;
  float clearAlpha = 1;

  HeldWork held;

  Stats stats;
  std::function<void()> presentObserver;
  bool logEnabled = false;
  std::vector<DrawRecord> log;
};

Context& Ctx();
// The context when the kit is started, else null.
Context* Active();

// Sends the current target's unsent work to the renderer: a pending clear, then the batch being
// built (one draw call).
void Flush(Context& ctx);
// Called where drawing leaves the current target or its clip changes: its unsent work is held when
// it is blanking, none of the target's work has reached the renderer since the last switch and
// nothing else is held; otherwise it is sent.
void HoldOrFlush(Context& ctx);
// Sends the held work first when work writing `written` or reading `read` (renderer targets or
// textures; kNoWork for neither) depends on it.
void SendHeldBefore(Context& ctx, int written, int read);

// Appends vertices to the batch, flushing first when the key differs or the batch is full.
void Submit(Context& ctx, const render::BatchKey& key, const render::Vertex* vertices, int count);

// A live image record, or null for -1, out-of-range and deleted handles.
const ImageRecord* FindImage(const Context& ctx, int image);
int AddImage(Context& ctx, const ImageRecord& record);
// A new texture registered with one reference; 0 on failure.
int NewTexture(Context& ctx, int width, int height, const std::uint8_t* rgba, bool drawTarget,
               bool withAlpha);
void ReleaseTexture(Context& ctx, int texture);
// Counts the work about to go to the current target (a target switch when the last work went
// elsewhere).
void NoteWork(Context& ctx);
// Tells the renderer where batches go now (the current target and clip).
void ApplyTarget(Context& ctx);
// The size of the current target in pixels.
void TargetSize(const Context& ctx, int* width, int* height);

}  // namespace kit::gfx::detail
