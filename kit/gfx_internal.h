#pragma once
// What the kit's own services (movies, models, text) need of the renderer beyond the public API.
#include <cstdint>

namespace kit::gfx::internal {

// A new image from RGBA pixels (rows top first), or -1. pixels may be null: the image starts
// transparent black.
int CreateImageFromPixels(int width, int height, const std::uint8_t* rgba);
// Replaces all pixels of an image made by CreateImageFromPixels (movie frames). Main thread only.
void UpdateImagePixels(int image, const std::uint8_t* rgba);

}  // namespace kit::gfx::internal
