// The drawing state, the draw target, and every 2-D draw call, turned into batches of vertices.
#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/gfx/context.h"
#include "kit/text/text_service.h"

namespace kit::gfx {

using detail::Active;
using detail::Context;
using detail::ImageRecord;
using RVertex = render::Vertex;

namespace {

std::uint8_t Byte(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The renderer's blend and the alpha a draw carries, from the blend mode and transparency. Mode
// none still honours the image's own alpha when drawn transparent (glyphs and cut-outs); drawn
// opaque it replaces the destination, alpha 1 included.
render::BatchKey KeyFor(const Context& ctx, int texture, bool transparent, bool repeat,
                        std::uint8_t* alpha) {
  render::BatchKey key;
  key.texture = texture;
  key.bilinear = ctx.state.sampling == kBilinear;
  key.repeat = repeat;
  key.opaque = !transparent;
  switch (ctx.state.blendMode) {
    case kBlendAlpha:
      key.blend = render::Blend::Alpha;
      *alpha = Byte(ctx.state.blendParam);
      break;
    case kBlendAdd:
      key.blend = render::Blend::Add;
      *alpha = Byte(ctx.state.blendParam);
      break;
    default:
      key.blend = transparent ? render::Blend::Alpha : render::Blend::Replace;
      *alpha = 255;
      break;
  }
  return key;
}

// A quad with corners in the order top-left, top-right, bottom-right, bottom-left of the source.
struct Corners {
  float x[4], y[4];
};

void SubmitQuad(Context& ctx, int texture, const Corners& c, float u0, float v0, float u1, float v1,
                bool transparent, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t a = 255;
  render::BatchKey key = KeyFor(ctx, texture, transparent, false, &a);
  key.quads = true;
  const RVertex vertices[4] = {{c.x[0], c.y[0], u0, v0, r, g, b, a},
                               {c.x[1], c.y[1], u1, v0, r, g, b, a},
                               {c.x[2], c.y[2], u1, v1, r, g, b, a},
                               {c.x[3], c.y[3], u0, v1, r, g, b, a}};
  detail::Submit(ctx, key, vertices, 4);
}

Corners Rect(float x0, float y0, float x1, float y1) {
  return {{x0, x1, x1, x0}, {y0, y0, y1, y1}};
}

// An image's source rectangle (in its own pixels) as texture coordinates, optionally mirrored.
void ImageQuad(Context& ctx, const ImageRecord& image, const Corners& corners, int srcX, int srcY,
               int srcW, int srcH, bool transparent, bool flip = false) {
  const float tw = static_cast<float>(image.textureWidth);
  const float th = static_cast<float>(image.textureHeight);
  float u0 = static_cast<float>(image.x + srcX) / tw;
  float u1 = static_cast<float>(image.x + srcX + srcW) / tw;
  const float v0 = static_cast<float>(image.y + srcY) / th;
  const float v1 = static_cast<float>(image.y + srcY + srcH) / th;
  if (flip) std::swap(u0, u1);
  SubmitQuad(ctx, image.texture, corners, u0, v0, u1, v1, transparent, Byte(ctx.state.red),
             Byte(ctx.state.green), Byte(ctx.state.blue));
}

// Turns the quad (dx0, dy0)-(dx1, dy1), relative to the pivot, by angle (clockwise on a y-down
// screen) and scale, and places the pivot at (px, py).
Corners Turned(double px, double py, double dx0, double dy0, double dx1, double dy1, double scale,
               double angle) {
  const double c = std::cos(angle) * scale;
  const double s = std::sin(angle) * scale;
  const double xs[4] = {dx0, dx1, dx1, dx0};
  const double ys[4] = {dy0, dy0, dy1, dy1};
  Corners out;
  for (int i = 0; i < 4; ++i) {
    out.x[i] = static_cast<float>(px + xs[i] * c - ys[i] * s);
    out.y[i] = static_cast<float>(py + xs[i] * s + ys[i] * c);
  }
  return out;
}

void Record(Context& ctx, DrawOp op, int image, float x0, float y0, float x1, float y1,
            bool transparent) {
  ++ctx.stats.primitives;
  if (!ctx.logEnabled) return;
  DrawRecord record{};
  record.op = op;
  record.image = image;
  record.target = ctx.state.target;
  record.x0 = x0;
  record.y0 = y0;
  record.x1 = x1;
  record.y1 = y1;
  record.blendMode = ctx.state.blendMode;
  record.blendParam = ctx.state.blendParam;
  record.red = ctx.state.red;
  record.green = ctx.state.green;
  record.blue = ctx.state.blue;
  record.sampling = ctx.state.sampling;
  record.transparent = transparent;
  ctx.log.push_back(record);
}

// The active context and a live image, or nulls: every draw of -1 (or a deleted handle) does
// nothing.
std::pair<Context*, const ImageRecord*> Resolve(int image) {
  Context* ctx = Active();
  if (ctx == nullptr) return {nullptr, nullptr};
  const ImageRecord* record = detail::FindImage(*ctx, image);
  return {record ? ctx : nullptr, record};
}

void SelectTarget(Context& ctx, int target) {
  detail::HoldOrFlush(ctx);
  ctx.state.target = target;
  ctx.state.clipped = false;
  detail::ApplyTarget(ctx);
  // Only models read depth: the clearing waits for the first one, so choosing a target that gets
  // no model (or no draw at all) costs the renderer no work.
  ctx.depthStale = true;
}

}  // namespace

// ---- draw target ---------------------------------------------------------------------------

void SelectDrawTarget(int image) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr || !record->drawTarget) return;
  SelectTarget(*ctx, image);
}

void SelectBackBuffer() {
  if (Context* ctx = Active()) SelectTarget(*ctx, detail::kLogBackBuffer);
}

void ClearDrawTarget() {
  Context* ctx = Active();
  if (ctx == nullptr) return;
  // Draws asked for before the clear still go out before it.
  if (!ctx->batch.empty()) detail::Flush(*ctx);
  bool withAlpha = false;
  if (const ImageRecord* image = detail::FindImage(*ctx, ctx->state.target)) {
    withAlpha = ctx->textures[image->texture].withAlpha;
  }
  // Sent with the target's next work, so a clear on its own never costs a pass.
  ctx->clearPending = true;
  ctx->clearAlpha = withAlpha ? 0.0f : 1.0f;
  ctx->depthStale = false;
}

void Present() {
  Context* ctx = Active();
  if (ctx == nullptr) return;
  detail::Flush(*ctx);
  // The copy to the window reads the back buffer.
  detail::SendHeldBefore(*ctx, detail::kNoWork, render::kBackBuffer);
  const detail::DrawState saved = ctx->state;
  // The copy to the window is work on the window.
  ctx->rendererTarget = render::kWindowOverlay;
  detail::NoteWork(*ctx);
  ctx->renderer->BeginPresent();
  // The on-screen text list goes over the window's copy only: the back buffer stays as the game
  // left it.
  ctx->state = detail::DrawState{};
  ctx->state.target = detail::kLogOverlay;
  detail::ApplyTarget(*ctx);
  text::internal::DrawScreenLines();
  detail::Flush(*ctx);
  ctx->renderer->EndPresent();
  ++ctx->stats.flushes;
  ctx->workTarget = detail::kNoWork;
  ctx->state = saved;
  detail::ApplyTarget(*ctx);
  ++ctx->stats.presents;
  if (ctx->presentObserver) ctx->presentObserver();
}

// ---- state ---------------------------------------------------------------------------------

void SetBlendMode(int mode, int param) {
  Context& ctx = detail::Ctx();
  ctx.state.blendMode = mode;
  ctx.state.blendParam = std::clamp(param, 0, 255);
}

void GetBlendMode(int* mode, int* param) {
  const Context& ctx = detail::Ctx();
  if (mode) *mode = ctx.state.blendMode;
  if (param) *param = ctx.state.blendParam;
}

void SetColourMultiplier(int red, int green, int blue) {
  Context& ctx = detail::Ctx();
  ctx.state.red = std::clamp(red, 0, 255);
  ctx.state.green = std::clamp(green, 0, 255);
  ctx.state.blue = std::clamp(blue, 0, 255);
}

void SetSampling(int mode) {
  detail::Ctx().state.sampling = mode == kBilinear ? kBilinear : kNearest;
}
int GetSampling() {
  return detail::Ctx().state.sampling;
}

void SetClipRect(int x0, int y0, int x1, int y1) {
  Context* ctx = Active();
  if (ctx == nullptr) return;
  int width = 0, height = 0;
  detail::TargetSize(*ctx, &width, &height);
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // The clip applies to the batch built so far; a pending clear ignores it and may wait on.
  if (!ctx->batch.empty()) detail::HoldOrFlush(*ctx);
  ctx->state.clipped = true;
  ctx->state.clip = {std::clamp(x0, 0, width), std::clamp(y0, 0, height), std::clamp(x1, 0, width),
                     std::clamp(y1, 0, height)};
  detail::ApplyTarget(*ctx);
}

void ResetClipRect() {
  Context* ctx = Active();
  if (ctx == nullptr || !ctx->state.clipped) return;
  if (!ctx->batch.empty()) detail::HoldOrFlush(*ctx);
  ctx->state.clipped = false;
  detail::ApplyTarget(*ctx);
}

std::uint32_t PackColour(int red, int green, int blue) {
  return (std::uint32_t{Byte(red)} << 16) | (std::uint32_t{Byte(green)} << 8) | Byte(blue);
}

// ---- drawing -------------------------------------------------------------------------------

void DrawImage(int x, int y, int image, bool transparent) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr) return;
  const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  const float x1 = x0 + record->width, y1 = y0 + record->height;
  Record(*ctx, DrawOp::Image, image, x0, y0, x1, y1, transparent);
  ImageQuad(*ctx, *record, Rect(x0, y0, x1, y1), 0, 0, record->width, record->height, transparent);
}

void DrawImageStretched(int x0, int y0, int x1, int y1, int image, bool transparent) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr) return;
  const Corners corners = Rect(static_cast<float>(x0), static_cast<float>(y0),
                               static_cast<float>(x1), static_cast<float>(y1));
  Record(*ctx, DrawOp::Stretched, image, corners.x[0], corners.y[0], corners.x[2], corners.y[2],
         transparent);
  ImageQuad(*ctx, *record, corners, 0, 0, record->width, record->height, transparent);
}

void DrawImageRotated(float cx, float cy, double scale, double angle, int image, bool transparent,
                      bool flip) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr) return;
  Record(*ctx, DrawOp::Rotated, image, cx, cy, cx, cy, transparent);
  if (ctx->logEnabled) {
    ctx->log.back().scale = scale;
    ctx->log.back().angle = angle;
    ctx->log.back().flip = flip;
  }
  const double hw = record->width / 2.0, hh = record->height / 2.0;
  ImageQuad(*ctx, *record, Turned(cx, cy, -hw, -hh, hw, hh, scale, angle), 0, 0, record->width,
            record->height, transparent, flip);
}

void DrawImageRotatedAbout(float x, float y, float ix, float iy, double scale, double angle,
                           int image, bool transparent, bool flip) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr) return;
  Record(*ctx, DrawOp::RotatedAbout, image, x, y, ix, iy, transparent);
  if (ctx->logEnabled) {
    ctx->log.back().scale = scale;
    ctx->log.back().angle = angle;
    ctx->log.back().flip = flip;
  }
  // Mirroring is about the image's vertical centre line, so the pivot mirrors with it.
  const double px = flip ? record->width - ix : ix;
  ImageQuad(*ctx, *record,
            Turned(x, y, -px, -iy, record->width - px, record->height - iy, scale, angle), 0, 0,
            record->width, record->height, transparent, flip);
}

void DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                   bool transparent) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr) return;
  const Corners corners{{static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3),
                         static_cast<float>(x4)},
                        {static_cast<float>(y1), static_cast<float>(y2), static_cast<float>(y3),
                         static_cast<float>(y4)}};
  Record(*ctx, DrawOp::Quad, image, corners.x[0], corners.y[0], corners.x[2], corners.y[2],
         transparent);
  ImageQuad(*ctx, *record, corners, 0, 0, record->width, record->height, transparent);
}

void DrawImageRegion(int x, int y, int srcX, int srcY, int width, int height, int image,
                     bool transparent) {
  auto [ctx, record] = Resolve(image);
  if (ctx == nullptr) return;
  const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  Record(*ctx, DrawOp::Region, image, x0, y0, x0 + width, y0 + height, transparent);
  if (ctx->logEnabled) {
    DrawRecord& r = ctx->log.back();
    r.srcX = srcX;
    r.srcY = srcY;
    r.srcW = width;
    r.srcH = height;
  }
  ImageQuad(*ctx, *record, Rect(x0, y0, x0 + width, y0 + height), srcX, srcY, width, height,
            transparent);
}

void DrawBox(int x0, int y0, int x1, int y1, std::uint32_t colour, bool filled) {
  Context* ctx = Active();
  if (ctx == nullptr) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  Record(*ctx, DrawOp::Box, -1, static_cast<float>(x0), static_cast<float>(y0),
         static_cast<float>(x1), static_cast<float>(y1), false);
  if (ctx->logEnabled) ctx->log.back().colour = colour;
  const int white = ctx->renderer->WhiteTexture();
  const auto r = static_cast<std::uint8_t>(((colour >> 16) & 0xFF) * ctx->state.red / 255);
  const auto g = static_cast<std::uint8_t>(((colour >> 8) & 0xFF) * ctx->state.green / 255);
  const auto b = static_cast<std::uint8_t>((colour & 0xFF) * ctx->state.blue / 255);
  auto box = [&](int bx0, int by0, int bx1, int by1) {
    if (bx1 <= bx0 || by1 <= by0) return;
    SubmitQuad(*ctx, white,
               Rect(static_cast<float>(bx0), static_cast<float>(by0), static_cast<float>(bx1),
                    static_cast<float>(by1)),
               0, 0, 1, 1, false, r, g, b);
  };
  if (filled) {
    box(x0, y0, x1, y1);
    return;
  }
  // A one-pixel outline inside the half-open rectangle, each pixel covered once.
  box(x0, y0, x1, y0 + 1);
  if (y1 - y0 > 1) box(x0, y1 - 1, x1, y1);
  box(x0, y0 + 1, x0 + 1, y1 - 1);
  if (x1 - x0 > 1) box(x1 - 1, y0 + 1, x1, y1 - 1);
}

void DrawTriangles(const Vertex* vertices, int count, int image, bool transparent) {
  Context* ctx = Active();
  if (ctx == nullptr || vertices == nullptr || count <= 0 || count % 3 != 0) return;
  const ImageRecord* record = detail::FindImage(*ctx, image);
  if (image != -1 && record == nullptr) return;
  ctx->stats.primitives += count / 3 - 1;  // Record counts one
  Record(*ctx, DrawOp::Triangles, image, vertices[0].x, vertices[0].y, 0, 0, transparent);
  if (ctx->logEnabled) ctx->log.back().srcW = count;

  // Image coordinates are mapped into the image's rectangle of its texture.
  float u0 = 0, v0 = 0, uScale = 1, vScale = 1;
  int texture = ctx->renderer->WhiteTexture();
  if (record != nullptr) {
    texture = record->texture;
    u0 = static_cast<float>(record->x) / record->textureWidth;
    v0 = static_cast<float>(record->y) / record->textureHeight;
    uScale = static_cast<float>(record->width) / record->textureWidth;
    vScale = static_cast<float>(record->height) / record->textureHeight;
  }
  std::uint8_t alpha = 255;
  const render::BatchKey key =
      KeyFor(*ctx, texture, transparent || record == nullptr, true, &alpha);
  const int mr = ctx->state.red, mg = ctx->state.green, mb = ctx->state.blue;
  std::vector<RVertex> out(count);
  for (int i = 0; i < count; ++i) {
    const Vertex& in = vertices[i];
    out[i] = {in.x,
              in.y,
              u0 + in.u * uScale,
              v0 + in.v * vScale,
              static_cast<std::uint8_t>(in.r * mr / 255),
              static_cast<std::uint8_t>(in.g * mg / 255),
              static_cast<std::uint8_t>(in.b * mb / 255),
              static_cast<std::uint8_t>(in.a * alpha / 255)};
  }
  detail::Submit(*ctx, key, out.data(), count);
}

// ---- counters and the draw log ---------------------------------------------------------------

Stats GetStats() {
  return detail::Ctx().stats;
}

void SetPresentObserver(std::function<void()> observer) {
  detail::Ctx().presentObserver = std::move(observer);
}

void ResetStats() {
  Stats& stats = detail::Ctx().stats;
  const int live = stats.liveImages;
  stats = Stats{};
  stats.liveImages = live;
}

void EnableDrawLog(bool enable) {
  detail::Ctx().logEnabled = enable;
}
const std::vector<DrawRecord>& DrawLog() {
  return detail::Ctx().log;
}
void ClearDrawLog() {
  detail::Ctx().log.clear();
}

}  // namespace kit::gfx
