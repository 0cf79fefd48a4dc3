// Reading pixels back from the back buffer and from images, and writing them out as PNG files.
#include "kit/gfx/context.h"
#include "kit/png_codec.h"

namespace kit::gfx {

using detail::Active;
using detail::Context;

namespace {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

bool ReadBackBuffer(Pixels* out) {
  Context* ctx = Active();
  if (ctx == nullptr) return false;
  // The batch being built and any held blanking of the back buffer must reach the renderer first,
  // or the pixels read would miss them.
  detail::Flush(*ctx);
  detail::SendHeldBefore(*ctx, detail::kNoWork, render::kBackBuffer);
  // Counted before the read, so a failed read still counts.
  ++ctx->stats.reads;
  if (!ctx->renderer->ReadPixels(render::kBackBuffer, &out->rgba, &out->width, &out->height)) {
    return false;
  }
  // The back buffer is shown opaque whatever alpha the draws left in it.
  for (std::size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;
  return true;
}

// The image's own rectangle of its texture; a target without alpha reads as opaque.
bool ReadImage(int image, Pixels* out) {
  Context* ctx = Active();
  if (ctx == nullptr) return false;
  const detail::ImageRecord* record = detail::FindImage(*ctx, image);
  if (record == nullptr) return false;
  detail::Flush(*ctx);
  // Held work into this texture is sent first because reading it depends on that work.
  detail::SendHeldBefore(*ctx, detail::kNoWork, record->texture);
  ++ctx->stats.reads;
  Pixels whole;
  // The renderer reads the whole texture, which sub-images share, so the image's rectangle is
  // cropped out below.
  if (!ctx->renderer->ReadPixels(record->texture, &whole.rgba, &whole.width, &whole.height)) {
    return false;
  }
  const bool withAlpha = ctx->textures[record->texture].withAlpha;
  out->width = record->width;
  out->height = record->height;
  out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
  for (int y = 0; y < out->height; ++y) {
    const std::uint8_t* from =
        whole.rgba.data() + (static_cast<std::size_t>(record->y + y) * whole.width + record->x) * 4;
    std::uint8_t* to = out->rgba.data() + static_cast<std::size_t>(y) * out->width * 4;
    std::copy(from, from + static_cast<std::size_t>(out->width) * 4, to);
    if (!withAlpha) {
      for (int x = 0; x < out->width; ++x) to[x * 4 + 3] = 255;
    }
  }
  return true;
}

}  // namespace

int CaptureBackBuffer(const char* path) {
  Pixels pixels;
  if (!ReadBackBuffer(&pixels)) return -1;
  // png::Save's success maps to 0, its failure to -1.
  return png::Save(path, pixels.width, pixels.height, pixels.rgba.data()) ? 0 : -1;
}

int CaptureImage(int image, const char* path) {
  Pixels pixels;
  if (!ReadImage(image, &pixels)) return -1;
  return png::Save(path, pixels.width, pixels.height, pixels.rgba.data()) ? 0 : -1;
}

std::vector<std::uint8_t> ReadBackBufferPixels() {
  Pixels pixels;
  if (!ReadBackBuffer(&pixels)) return {};
  return std::move(pixels.rgba);
}

std::vector<std::uint8_t> ReadWindowPixels(int* width, int* height) {
  *width = 0;
  *height = 0;
  Context* ctx = Active();
  std::vector<std::uint8_t> rgba;
  if (ctx == nullptr) return rgba;
  detail::Flush(*ctx);
  ++ctx->stats.reads;
  // On failure both sizes and the vector are reset, so callers see 0 x 0 and no pixels.
  if (!ctx->renderer->ReadPixels(render::kWindowOverlay, &rgba, width, height)) {
    *width = 0;
    *height = 0;
    rgba.clear();
  }
  return rgba;
}

std::vector<std::uint8_t> ReadImagePixels(int image) {
  Pixels pixels;
  if (!ReadImage(image, &pixels)) return {};
  return std::move(pixels.rgba);
}

}  // namespace kit::gfx
