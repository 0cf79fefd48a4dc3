#pragma once
// What the kit's own services (movies, models, text) need of the renderer beyond the public API.
#include <cstdint>

#include "kit/render/renderer.h"

namespace kit::gfx::internal {

// A new image from RGBA pixels (rows top first), or -1. pixels may be null: the image starts
// transparent black.
int CreateImageFromPixels(int width, int height, const std::uint8_t* rgba);
// Replaces all pixels of an image made by CreateImageFromPixels (movie frames). Main thread only.
// Draws of the image already batched go out first; rgba null then changes nothing else.
void UpdateImagePixels(int image, const std::uint8_t* rgba);
// Whether images keep pixels at all: the null back end keeps sizes only, so a movie need not make
// pictures for it.
bool ImagesKeepPixels();

// ---- 3-D (the model service) ----
// A static mesh on the renderer, 0 when the kit is stopped or it cannot be made.
int CreateMesh(const render::MeshVertex* vertices, int count);
void DestroyMesh(int mesh);
// The renderer texture of an image and the image's rectangle in it (u0, v0, width, height);
// false for -1 and deleted handles.
bool ImageTexture(int image, int* texture, float uvRect[4]);
// The renderer's 1 x 1 white texture (0 when the kit is stopped).
int WhiteTextureOfRenderer();
// The size of the current draw target in pixels.
void CurrentTargetSize(int* width, int* height);
// Draws after the 2-D draws asked for so far; counts one model draw and a draw call per part.
void DrawMesh(int mesh, const render::MeshDraw& draw, const render::SceneUniforms& scene,
              const render::MeshPart* parts, int partCount);

}  // namespace kit::gfx::internal
