#include "kit/gfx/context.h"

#include <utility>

#include "kit/base/log.h"
#include "kit/gfx/service.h"
#include "kit/system/settings.h"

namespace kit::gfx::detail {
namespace {

// Large enough for the biggest triangle list (36,000 vertices) and a few thousand sprites. A quad
// counts as the six vertices of its two triangles, though it sends only four.
constexpr std::size_t kBatchCapacity = 48 * 1024;
constexpr std::size_t kQuadBatchCapacity = kBatchCapacity / 6 * 4;

}  // namespace

// Never destroyed: a destructor at exit would close the window through SDL, which waits forever on
// a display that has gone away. Kit::Shutdown closes it; at exit the system takes what is left.
Context& Ctx() {
  static Context& context = *new Context;
  return context;
}

Context* Active() {
  Context& ctx = Ctx();
  return ctx.renderer ? &ctx : nullptr;
}

void NoteWork(Context& ctx) {
  if (ctx.workTarget == ctx.rendererTarget) return;
  ctx.workTarget = ctx.rendererTarget;
  ++ctx.stats.targetSwitches;
}

namespace {

void SendHeld(Context& ctx) {
  HeldWork& held = ctx.held;
  held.active = false;
  ctx.renderer->SetTarget(held.target, held.clipped ? &held.clip : nullptr);
  if (ctx.workTarget != held.target) {
    ctx.workTarget = held.target;
    ++ctx.stats.targetSwitches;
  }
  if (held.clear) ctx.renderer->Clear(0, 0, 0, held.clearAlpha);
  if (!held.batch.empty()) {
    ctx.renderer->Draw(held.key, held.batch.data(), static_cast<int>(held.batch.size()));
    ++ctx.stats.drawCalls;
    held.batch.clear();
  }
  // Where the current state draws again.
  ctx.renderer->SetTarget(ctx.rendererTarget, ctx.state.clipped ? &ctx.state.clip : nullptr);
}

}  // namespace

void SendHeldBefore(Context& ctx, int written, int read) {
  const HeldWork& held = ctx.held;
  if (held.active && (held.target == written || held.target == read)) SendHeld(ctx);
}

void Flush(Context& ctx) {
  if (ctx.batch.empty() && !ctx.clearPending) return;
  SendHeldBefore(ctx, ctx.rendererTarget, ctx.batch.empty() ? kNoWork : ctx.batchKey.texture);
  NoteWork(ctx);
  if (ctx.clearPending) {
    ctx.renderer->Clear(0, 0, 0, ctx.clearAlpha);
    ctx.clearPending = false;
  }
  if (ctx.batch.empty()) return;
  ctx.renderer->Draw(ctx.batchKey, ctx.batch.data(), static_cast<int>(ctx.batch.size()));
  ++ctx.stats.drawCalls;
  ctx.batch.clear();
}

void HoldOrFlush(Context& ctx) {
  const bool unsent = ctx.clearPending || !ctx.batch.empty();
  // Only blanking waits: it samples no image, so nothing drawn meanwhile can change it, and a
  // blanked target is drawn into again before it is used. Work that copies other targets is
  // sampled in turn (a chain of glow passes), where waiting would split the next pass in two.
  const bool blanking = ctx.batch.empty() || ctx.batchKey.texture == ctx.renderer->WhiteTexture();
  // The overlay's work lives only until the present that draws it.
  if (!unsent || !blanking || ctx.held.active || ctx.workTarget == ctx.rendererTarget ||
      ctx.rendererTarget == render::kWindowOverlay) {
    Flush(ctx);
    return;
  }
  HeldWork& held = ctx.held;
  held.active = true;
  held.target = ctx.rendererTarget;
  held.clipped = ctx.state.clipped;
  held.clip = ctx.state.clip;
  held.clear = ctx.clearPending;
  held.clearAlpha = ctx.clearAlpha;
  held.key = ctx.batchKey;
  held.batch.swap(ctx.batch);
  ctx.clearPending = false;
}

void Submit(Context& ctx, const render::BatchKey& key, const render::Vertex* vertices, int count) {
  const std::size_t capacity = key.quads ? kQuadBatchCapacity : kBatchCapacity;
  // A pending clear alone stays pending: it goes out ahead of this batch.
  if (!ctx.batch.empty() && (!(key == ctx.batchKey) || ctx.batch.size() + count > capacity)) {
    Flush(ctx);
  }
  ctx.batchKey = key;
  ctx.batch.insert(ctx.batch.end(), vertices, vertices + count);
}

const ImageRecord* FindImage(const Context& ctx, int image) {
  if (image < 0 || image >= static_cast<int>(ctx.images.size())) return nullptr;
  const ImageRecord& record = ctx.images[image];
  return record.live ? &record : nullptr;
}

int AddImage(Context& ctx, const ImageRecord& record) {
  TextureRecord& texture = ctx.textures[record.texture];
  ++texture.refs;
  ++ctx.stats.liveImages;
  ImageRecord added = record;
  added.live = true;
  added.textureWidth = texture.width;
  added.textureHeight = texture.height;
  if (!ctx.freeSlots.empty()) {
    const int slot = ctx.freeSlots.front();
    ctx.freeSlots.pop_front();
    ctx.images[slot] = added;
    return slot;
  }
  ctx.images.push_back(added);
  return static_cast<int>(ctx.images.size()) - 1;
}

int NewTexture(Context& ctx, int width, int height, const std::uint8_t* rgba, bool drawTarget,
               bool withAlpha) {
  const int texture = ctx.renderer->CreateTexture(width, height, rgba, drawTarget, withAlpha);
  if (texture == 0) return 0;
  if (drawTarget) {
    // A new target is cleared where it is made.
    ++ctx.stats.targetSwitches;
    ctx.workTarget = texture;
  } else {
    ++ctx.stats.uploads;
  }
  ctx.textures[texture] = TextureRecord{0, width, height, withAlpha};
  return texture;
}

void ReleaseTexture(Context& ctx, int texture) {
  auto found = ctx.textures.find(texture);
  if (found == ctx.textures.end() || --found->second.refs > 0) return;
  if (ctx.batchKey.texture == texture) Flush(ctx);
  if (ctx.held.active && ctx.held.target == texture) {
    // Work into a target that is going away shows nowhere.
    ctx.held.active = false;
    ctx.held.batch.clear();
  }
  ctx.renderer->DestroyTexture(texture);
  ctx.textures.erase(found);
}

void ApplyTarget(Context& ctx) {
  int target = render::kBackBuffer;
  if (ctx.state.target == kLogOverlay) {
    target = render::kWindowOverlay;
  } else if (const ImageRecord* image = FindImage(ctx, ctx.state.target)) {
    target = image->texture;
  }
  ctx.rendererTarget = target;
  ctx.renderer->SetTarget(target, ctx.state.clipped ? &ctx.state.clip : nullptr);
}

void TargetSize(const Context& ctx, int* width, int* height) {
  *width = 640;
  *height = 480;
  if (const ImageRecord* image = FindImage(ctx, ctx.state.target)) {
    *width = image->width;
    *height = image->height;
  }
}

}  // namespace kit::gfx::detail

namespace kit::gfx::service {

using detail::Ctx;

bool Start(Backend backend, const render::WindowSettings& settings) {
  detail::Context& ctx = Ctx();
  if (ctx.renderer) return true;
  auto renderer = backend == Backend::Gl ? render::MakeGlRenderer()
                                         : render::MakeNullRenderer(internal::NullDisplayTiming());
  if (!renderer->Open(settings)) {
    log::Writef("kit: the %s renderer could not start", renderer->Name());
    return false;
  }
  ctx.renderer = std::move(renderer);
  ctx.state = detail::DrawState{};
  ctx.batchKey = render::BatchKey{};
  ctx.stats = Stats{};
  ctx.workTarget = detail::kNoWork;
  ctx.depthStale = false;
  ctx.clearPending = false;
  ctx.held = detail::HeldWork{};
  detail::ApplyTarget(ctx);
  detail::NoteWork(ctx);
  ctx.renderer->Clear(0, 0, 0, 1);
  return true;
}

void Stop() {
  detail::Context& ctx = Ctx();
  if (!ctx.renderer) return;
  ctx.batch.clear();
  ctx.clearPending = false;
  ctx.held = detail::HeldWork{};
  for (const auto& [texture, record] : ctx.textures) ctx.renderer->DestroyTexture(texture);
  ctx.textures.clear();
  ctx.images.clear();
  ctx.freeSlots.clear();
  ctx.stats.liveImages = 0;
  ctx.renderer->Close();
  ctx.renderer.reset();
  ctx.state = detail::DrawState{};
}

bool Started() {
  return Ctx().renderer != nullptr;
}

void WindowToScreen(int wx, int wy, int* x, int* y) {
  if (const detail::Context* ctx = detail::Active()) {
    ctx->renderer->WindowToScreen(wx, wy, x, y);
  } else {
    *x = wx;
    *y = wy;
  }
}

void ShowCursor(bool show) {
  if (detail::Context* ctx = detail::Active()) ctx->renderer->ShowCursor(show);
}

render::DisplayTiming Timing() {
  const detail::Context* ctx = detail::Active();
  return ctx ? ctx->renderer->Timing() : render::DisplayTiming{};
}

}  // namespace kit::gfx::service
