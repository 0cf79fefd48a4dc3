/*
 * Lets callers turn text into styled pictures. TextRenderer starts SDL_ttf when built and opens
 * DejaVu font files from its folder on demand, keeping each (face, point size) pair open in fonts_
 * for reuse. Mask renders UTF-8 text into an image whose alpha is the glyph coverage. StyleText
 * then colours that mask with a Shader such as VerticalGradient, adding a halo and an outline
 * inside a margin. The destructor closes every cached font before shutting SDL_ttf down.
 */
#include "tools/mkdata/text_render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mkdata {
namespace {

const char* FileOf(Face face) {
  switch (face) {
    case Face::kSansBold:
      return "DejaVuSans-Bold.ttf";
    case Face::kMonoBold:
      return "DejaVuSansMono-Bold.ttf";
    case Face::kCondensedBold:
      return "DejaVuSansCondensed-Bold.ttf";
    case Face::kSerifBold:
      return "DejaVuSerif-Bold.ttf";
  }
  // Reached only for a value outside the four enumerators; it falls back to the sans face.
  return "DejaVuSans-Bold.ttf";
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

TextRenderer::TextRenderer(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
  // Fonts must be closed while SDL_ttf is still initialised, so the cache is emptied before
  // TTF_Quit.
  fonts_.clear();
  TTF_Quit();
}

TTF_Font* TextRenderer::Open(Face face, int pointSize) {
  // The cache key holds the face as an int plus the point size, so each size of a face is a
  // separate open font.
  auto key = std::make_pair(static_cast<int>(face), pointSize);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  std::filesystem::path path = folder_ / FileOf(face);
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), pointSize);
  if (!font) throw std::runtime_error("cannot open font " + path.string() + ": " + TTF_GetError());
  // Hinting is set once, when the font is opened, and the cached font keeps it for every later
  // Mask and Ascent call.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
  return font;
}

int TextRenderer::Ascent(Face face, int pointSize) {
  return TTF_FontAscent(Open(face, pointSize));
}

Image TextRenderer::Mask(Face face, int pointSize, std::string_view text) {
  TTF_Font* font = Open(face, pointSize);
  // An empty text renders as one blank (made directly: GCC 12 at -O3 warns falsely on assigning a
  // literal to the string).
  const std::string s = text.empty() ? std::string(1, ' ') : std::string(text);
  SDL_Color white{255, 255, 255, 255};
  std::unique_ptr<SDL_Surface, SurfaceFree> rendered(
      TTF_RenderUTF8_Blended(font, s.c_str(), white));
  if (!rendered) throw std::runtime_error(std::string("SDL_ttf cannot render: ") + TTF_GetError());
  // The conversion to RGBA32 places alpha at byte 3 of each 4-byte pixel, which the loop below
  // depends on.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!surface) throw std::runtime_error(std::string("SDL cannot convert: ") + SDL_GetError());
  Image mask(surface->w, surface->h);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      // Rows are stepped by pitch, not by w*4, because SDL may pad each row.
      float a = pixels[y * surface->pitch + x * 4 + 3] / 255.0f;
      mask.At(x, y) = Rgba{1, 1, 1, a};
    }
  return mask;
}

Image StyleText(const Image& mask, const Shader& fill, Rgba outline, float outlineWidth, Rgba halo,
                float haloRadius, int margin) {
  // margin is added on every side, so a 100x30 mask with margin 4 gives a 108x38 picture.
  Image out(mask.width() + 2 * margin, mask.height() + 2 * margin);
  Image body(out.width(), out.height());
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      float a = mask.At(x, y).a;
      if (a <= 0) continue;
      // The shader is sampled at the pixel centre in mask coordinates, without the margin, so a
      // gradient's y0 counts from the top of the text.
      Rgba c = fill(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      body.At(x + margin, y + margin) = Rgba{c.r, c.g, c.b, a * c.a};
    }
  if (haloRadius > 0 && halo.a > 0) {
    // The halo is drawn on a copy, so body stays free of it for the outline pass and the final
    // paste.
    Image glow = body;
    AddHalo(glow, haloRadius, halo, 1.6f);
    out.Paste(glow, 0, 0);
  }
  if (outlineWidth > 0 && outline.a > 0) {
    // Each output pixel takes the strongest body alpha within outlineWidth. For width 1.5, r is 2
    // and the limit is 2.75, so the diagonal (1,1) counts (distance² 2) but (2,0) does not (4).
    int r = static_cast<int>(std::ceil(outlineWidth));
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        float best = 0;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > outlineWidth * outlineWidth + 0.5f) continue;
            int xx = x + dx, yy = y + dy;
            if (body.Inside(xx, yy)) best = std::max(best, body.At(xx, yy).a);
          }
        out.BlendOver(x, y, outline, best);
      }
  }
  // Pasting body last lets the fill cover the outline and the halo inside the glyphs.
  out.Paste(body, 0, 0);
  return out;
}

Shader VerticalGradient(Rgba top, Rgba bottom, float y0, float height) {
  return [=](float, float y) {
    // The max with 1 keeps a zero height from dividing by zero. With y0 10 and height 20, y 20
    // gives t 0.5, and any y above 10 or below 30 is clamped to top or bottom.
    float t = std::clamp((y - y0) / std::max(1.0f, height), 0.0f, 1.0f);
    return Mixed(top, bottom, t);
  };
}

}  // namespace mkdata
