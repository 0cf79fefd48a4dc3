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

// Decodes the PNG at path (archives first) into 8-bit RGBA, whatever its colour type. False when
// the file is missing, not a PNG, truncated or corrupt.
bool Load(const char* path, Picture* out);
// Writes RGBA rows (top first) as a PNG file on disk. False when the file cannot be written.
bool Save(const char* path, int width, int height, const std::uint8_t* rgba);

}  // namespace kit::png
