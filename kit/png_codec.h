#pragma once
// PNG reading through the kit's file layer and PNG writing to disk, both with libpng.
#include <cstdint>
#include <vector>

namespace kit::png {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top first, 4 bytes a pixel
};

// The widest and tallest picture Load accepts.
inline constexpr std::uint32_t kMaxPictureSide = 4096;

// Decodes the PNG at path (archives first) into 8-bit RGBA, whatever its colour type. False when
// the file is missing, not a PNG, truncated or corrupt, or wider or taller than kMaxPictureSide
// (refused from its header, before the picture is allocated).
bool Load(const char* path, Picture* out);
// Writes RGBA rows (top first) as a PNG file on disk. False when the file cannot be written.
bool Save(const char* path, int width, int height, const std::uint8_t* rgba);

}  // namespace kit::png
