// Images: loading, sub-images, draw targets, deletion and the pixel hooks of the kit's own
// services (movies, models, text).
#include "kit/gfx/context.h"
#include "kit/gfx/internal.h"
#include "kit/movie/registry.h"
#include "kit/png_codec.h"
#include "kit/system.h"

namespace kit::gfx {

using detail::Active;
using detail::Context;
using detail::ImageRecord;

namespace {

// Where an image that covers its own whole texture comes from: only images made from pixels may
// have them replaced, and only draw targets are drawn into.
enum class Origin { File, Pixels, DrawTarget };

int AddWholeTexture(Context& ctx, int width, int height, const std::uint8_t* rgba, Origin origin,
                    bool withAlpha) {
  const bool drawTarget = origin == Origin::DrawTarget;
  const int texture = detail::NewTexture(ctx, width, height, rgba, drawTarget, withAlpha);
  if (texture == 0) return -1;
  ImageRecord record;
  record.texture = texture;
  record.width = width;
  record.height = height;
  record.drawTarget = drawTarget;
  record.updatable = origin == Origin::Pixels;
  return detail::AddImage(ctx, record);
}

}  // namespace

int LoadImage(const char* path) {
  Context* ctx = Active();
  if (ctx == nullptr || path == nullptr) return -1;
  png::Picture picture;
  if (!png::Load(path, &picture)) return -1;
  return AddWholeTexture(*ctx, picture.width, picture.height, picture.rgba.data(), Origin::File,
                         true);
}

int MakeSubImage(int image, int x, int y, int width, int height) {
  Context* ctx = Active();
  if (ctx == nullptr) return -1;
  const ImageRecord* parent = detail::FindImage(*ctx, image);
  // Compared as room left beside the rectangle: x + width could overflow an int.
  if (parent == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x > parent->width - width || y > parent->height - height) {
    return -1;
  }
  ImageRecord record;
  record.texture = parent->texture;
  record.x = parent->x + x;
  record.y = parent->y + y;
  record.width = width;
  record.height = height;
  return detail::AddImage(*ctx, record);
}

int MakeDrawTarget(int width, int height, bool withAlpha) {
  Context* ctx = Active();
  if (ctx == nullptr || width <= 0 || height <= 0) return -1;
  return AddWholeTexture(*ctx, width, height, nullptr, Origin::DrawTarget, withAlpha);
}

void DeleteImage(int image) {
  Context* ctx = Active();
  if (ctx == nullptr || detail::FindImage(*ctx, image) == nullptr) return;
  // A movie shown in this image is closed with it; the handle may be reused afterwards.
  movie::internal::ForgetImage(image);
  if (ctx->state.target == image) SelectBackBuffer();
  ImageRecord& record = ctx->images[image];
  record.live = false;
  ctx->freeSlots.push_back(image);
  --ctx->stats.liveImages;
  detail::ReleaseTexture(*ctx, record.texture);
}

int GetImageSize(int image, int* width, int* height) {
  int w = 0, h = 0, result = -1;
  if (const Context* ctx = Active()) {
    if (const ImageRecord* record = detail::FindImage(*ctx, image)) {
      w = record->width;
      h = record->height;
      result = 0;
    }
  }
  if (width) *width = w;
  if (height) *height = h;
  return result;
}

namespace internal {

int CreateImageFromPixels(int width, int height, const std::uint8_t* rgba) {
  Context* ctx = Active();
  if (ctx == nullptr || width <= 0 || height <= 0) return -1;
  return AddWholeTexture(*ctx, width, height, rgba, Origin::Pixels, true);
}

void UpdateImagePixels(int image, const std::uint8_t* rgba) {
  Context* ctx = Active();
  if (ctx == nullptr) return;
  const ImageRecord* record = detail::FindImage(*ctx, image);
  if (record == nullptr || !record->updatable) return;
  // Draws already asked for show the old pixels.
  if (ctx->batchKey.texture == record->texture) detail::Flush(*ctx);
  if (rgba == nullptr) return;
  ctx->renderer->UpdateTexture(record->texture, rgba);
  ++ctx->stats.uploads;
}

bool ImagesKeepPixels() {
  return CurrentBackend() != Backend::Null;
}

}  // namespace internal
}  // namespace kit::gfx
