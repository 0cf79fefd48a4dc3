#pragma once
// Metasequoia text models (".mqo") for the 3-D stage backgrounds, and the 3-D scene state.
#include <cstdint>

namespace kit::model {

// -1 when missing or unparseable. Textures are loaded as kit images through the file layer.
int Load(const char* path);
int Duplicate(int model);  // shares geometry, own transform and textures
void Delete(int model);
int TextureCount(int model);
int TextureImage(int model, int index);
// Replaces a texture by another image (a draw target may be used; it is sampled right way up).
void SetTexture(int model, int index, int image);
void SetTextureSampling(int model, int index, int sampling);
int GetTextureSampling(int model, int index);
// Geometry counts, for tests.
int VertexCount(int model);
int FaceCount(int model);

}  // namespace kit::model
