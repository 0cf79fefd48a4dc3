#pragma once
// Text rendered from the DejaVu faces through SDL_ttf (no window needed), as white coverage masks
// that the picture makers colour and light.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "tools/mkdata/image.h"
#include "tools/mkdata/raster.h"

namespace mkdata {

enum class Face { kSansBold, kMonoBold, kCondensedBold, kSerifBold };

class TextRenderer {
 public:
  explicit TextRenderer(std::filesystem::path fontFolder);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // White text, alpha = coverage; the picture is the font's full line height tall.
  Image Mask(Face face, int pointSize, std::string_view text);
  int Ascent(Face face, int pointSize);

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  TTF_Font* Open(Face face, int pointSize);

  std::filesystem::path folder_;
  std::map<std::pair<int, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

// Colours a mask with a shader (alpha from the mask), adds a dark outline and a coloured halo.
Image StyleText(const Image& mask, const Shader& fill, Rgba outline, float outlineWidth, Rgba halo,
                float haloRadius, int margin);
// A vertical gradient shader over a height.
Shader VerticalGradient(Rgba top, Rgba bottom, float y0, float height);

}  // namespace mkdata
