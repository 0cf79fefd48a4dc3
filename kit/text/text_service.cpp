// Strings in the kit's default font, and the on-screen text list drawn over every presented frame.
#include "kit/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "kit/text/text_entry_service.h"
#include "kit/text/text_service.h"

namespace kit::text {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kDefaultSize = 16;
// String images not drawn for this many presents are dropped; the cache is emptied when it grows
// past its limit (a caller drawing ever-new strings).
constexpr long long kCacheIdlePresents = 120;
constexpr std::size_t kCacheLimit = 512;
constexpr std::uint32_t kScreenLineColour = 0xFFFFFF;  // white, edged in black

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// image is a gfx image handle; lastUsed is the presents count at its last draw.
struct CachedString {
  int image = -1;
  long long lastUsed = 0;
};

// The fonts open lazily at size. fontFailed stops retries until SetDefaultFont changes the size.
// presents counts DrawScreenLines calls. lineOpen says whether the last screen line still takes
// characters.
struct TextState {
  bool started = false;
  int size = kDefaultSize;
  std::unique_ptr<TTF_Font, FontCloser> font;
  std::unique_ptr<TTF_Font, FontCloser> outlineFont;
  bool fontFailed = false;
  std::unordered_map<std::string, CachedString> cache;
  long long presents = 0;
  std::vector<std::string> lines;
  bool lineOpen = false;
  int fieldColours[15] = {};
};

// Never destroyed (its fonts and cached images belong to SDL and the renderer): Stop releases
// them; at exit the system takes what is left.
TextState& State() {
  static TextState& state = *new TextState;
  return state;
}

TTF_Font* Font(TextState& s) {
  if (!s.started || s.fontFailed) return nullptr;
  if (!s.font) {
    // Both fonts come from the same file at the same size; only the second gets the 1-pixel
    // outline.
    s.font.reset(TTF_OpenFont(kFontPath, s.size));
    s.outlineFont.reset(TTF_OpenFont(kFontPath, s.size));
    // On failure both are dropped and fontFailed is set. Later calls then return null without
    // logging or retrying.
    if (!s.font || !s.outlineFont) {
      log::Writef("kit: cannot open the default font %s: %s", kFontPath, TTF_GetError());
      s.fontFailed = true;
      s.font.reset();
      s.outlineFont.reset();
      return nullptr;
    }
    TTF_SetFontOutline(s.outlineFont.get(), 1);
  }
  return s.font.get();
}

void ClearCache(TextState& s) {
  for (auto& [key, entry] : s.cache) gfx::DeleteImage(entry.image);
  s.cache.clear();
}

// Packed as 0xRRGGBB with opaque alpha: 0x336699 gives r 0x33, g 0x66, b 0x99; the top byte is
// ignored.
SDL_Color ColourOf(std::uint32_t packed) {
  return SDL_Color{static_cast<Uint8>(packed >> 16), static_cast<Uint8>(packed >> 8),
                   static_cast<Uint8>(packed), 255};
}

Surface RenderRgba(TTF_Font* font, const char* text, std::uint32_t colour) {
  Surface rendered(TTF_RenderUTF8_Blended(font, text, ColourOf(colour)));
  if (!rendered) return nullptr;
  // Converted to RGBA32 so ImageFromSurface can copy 4 bytes per pixel.
  return Surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// A kit image of an RGBA32 surface's pixels, its rows packed without padding.
int ImageFromSurface(const SDL_Surface& surface) {
  // A surface's pitch may exceed w*4, so rows are copied one by one, leaving the padding out.
  const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * surface.h);
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(pixels.data() + y * rowBytes,
                static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch, rowBytes);
  }
  return gfx::internal::CreateImageFromPixels(surface.w, surface.h, pixels.data());
}

// The string as an image: the glyphs over a one-pixel edge when an edge colour is given.
int RenderString(TextState& s, const char* text, std::uint32_t colour,
                 std::optional<std::uint32_t> edge) {
  TTF_Font* font = Font(s);
  if (font == nullptr) return -1;
  Surface face = RenderRgba(font, text, colour);
  if (!face) return -1;
  if (!edge) return ImageFromSurface(*face);
  Surface outline = RenderRgba(s.outlineFont.get(), text, *edge);
  if (!outline) return -1;
  SDL_SetSurfaceBlendMode(face.get(), SDL_BLENDMODE_BLEND);
  // SDL_ttf's outlined rendering is larger by the outline on each side, so blitting the plain
  // glyphs at (1, 1) lays them over their edge.
  SDL_Rect at{1, 1, face->w, face->h};
  SDL_BlitSurface(face.get(), nullptr, outline.get(), &at);
  return ImageFromSurface(*outline);
}

int StringImage(TextState& s, const char* text, std::uint32_t colour,
                std::optional<std::uint32_t> edge) {
  std::string key(text);
  // The flag keeps "no edge" apart from a black edge (0), which the screen lines use.
  const std::uint32_t edgeKey[2] = {edge.has_value(), edge.value_or(0)};
  // Appending the raw colour and edge bytes gives the same text in other colours or edges its own
  // image.
  key.append(reinterpret_cast<const char*>(&colour), sizeof colour);
  key.append(reinterpret_cast<const char*>(edgeKey), sizeof edgeKey);
  auto found = s.cache.find(key);
  if (found == s.cache.end()) {
    // The cache is emptied whole when a new string arrives with 512 images stored.
    if (s.cache.size() >= kCacheLimit) ClearCache(s);
    const int image = RenderString(s, text, colour, edge);
    // A failed render is not cached, so each later draw tries again.
    if (image < 0) return -1;
    found = s.cache.emplace(std::move(key), CachedString{image, s.presents}).first;
  }
  found->second.lastUsed = s.presents;
  return found->second.image;
}

void DrawText(TextState& s, int x, int y, const char* text, std::uint32_t colour,
              std::optional<std::uint32_t> edge) {
  if (text == nullptr || text[0] == '\0') return;
  const int image = StringImage(s, text, colour, edge);
  // The edge grows the string by a pixel on every side; the glyphs stay where they were asked.
  const int offset = edge ? 1 : 0;
  gfx::DrawImage(x - offset, y - offset, image, true);
}

}  // namespace

void SetDefaultFont(const char*, int size, int, int) {
  TextState& s = State();
  // A size of 0 or less falls back to 16. An unchanged size keeps the fonts and cached images.
  const int wanted = size > 0 ? size : kDefaultSize;
  if (wanted == s.size) return;
  s.size = wanted;
  s.font.reset();
  s.outlineFont.reset();
  // The new size gets a fresh attempt at opening the font. The cached images, rendered at the old
  // size, are deleted.
  s.fontFailed = false;
  ClearCache(s);
}

// Edge colour 0 draws no edge.
void DrawString(int x, int y, const char* text, std::uint32_t colour, std::uint32_t edgeColour) {
  DrawText(State(), x, y, text, colour,
           edgeColour != 0 ? std::optional<std::uint32_t>(edgeColour) : std::nullopt);
}

int StringWidth(const char* text) {
  TTF_Font* font = Font(State());
  if (font == nullptr || text == nullptr) return 0;
  int width = 0;
  return TTF_SizeUTF8(font, text, &width, nullptr) == 0 ? width : 0;
}

int LineHeight() {
  TTF_Font* font = Font(State());
  return font != nullptr ? TTF_FontHeight(font) : 0;
}

void SetInputFieldColours(const int colours[15]) {
  if (colours == nullptr) return;
  TextState& s = State();
  for (int i = 0; i < 15; ++i) {
    // -1 leaves an entry as it was. Others are stored and later read as unsigned colours by
    // InputFieldColour.
    if (colours[i] != -1) s.fieldColours[i] = colours[i];
  }
}

void AddScreenLine(const char* text) {
  if (text == nullptr) return;
  TextState& s = State();
  // For example, "ab\ncd" adds lines "ab" and "cd" and leaves the last open, so a later "e" makes
  // it "cde". On a closed list, "\n\n" adds two empty lines.
  for (const char* c = text; *c != '\0'; ++c) {
    if (!s.lineOpen) s.lines.emplace_back();
    s.lineOpen = *c != '\n';
    if (*c != '\n') s.lines.back() += *c;
  }
}

void ClearScreenLines() {
  TextState& s = State();
  s.lines.clear();
  s.lineOpen = false;
}

const std::vector<std::string>& ScreenLines() {
  return State().lines;
}

namespace internal {

bool Start() {
  TextState& s = State();
  // Calling it again after a success does nothing.
  if (s.started) return true;
  if (TTF_Init() != 0) {
    log::Writef("kit: SDL_ttf could not start: %s", TTF_GetError());
    return false;
  }
  s.started = true;
  return true;
}

void Stop() {
  TextState& s = State();
  if (!s.started) return;
  // Entry fields go first, switching off SDL text input. Images are deleted and fonts closed
  // before TTF_Quit.
  ReleaseEntryFields();
  ClearCache(s);
  s.font.reset();
  s.outlineFont.reset();
  TTF_Quit();
  // The fonts are already null here, so the reset closes nothing after TTF_Quit. It restores size
  // 16, zero field colours and an empty list.
  s = TextState{};
}

std::uint32_t InputFieldColour(int index) {
  // An index outside 0-14 gives 0.
  return index >= 0 && index < 15 ? static_cast<std::uint32_t>(State().fieldColours[index]) : 0;
}

void DrawScreenLines() {
  TextState& s = State();
  // Counted on every call, even with no lines, so idle images age anyway.
  ++s.presents;
  TTF_Font* font = s.lines.empty() ? nullptr : Font(s);
  if (font != nullptr) {
    const int step = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      // Line i is drawn at (1, 1 + i × line skip), in white with a black edge.
      DrawText(s, 1, 1 + static_cast<int>(i) * step, s.lines[i].c_str(), kScreenLineColour,
               0x000000);
    }
  }
  std::erase_if(s.cache, [&](const auto& entry) {
    // With presents at 200, an image last used at 80 is kept (120 is not more than the limit); one
    // last used at 79 is deleted.
    if (s.presents - entry.second.lastUsed <= kCacheIdlePresents) return false;
    gfx::DeleteImage(entry.second.image);
    return true;
  });
}

}  // namespace internal
}  // namespace kit::text
