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
// Replaces a texture by another image (a draw target may be used; it is sampled right way up);
// -1 gives the model its own texture back. translucent: the image's alpha blends the model over
// what lies behind (fully transparent texels leave no trace, not even in depth); otherwise the
// texture is drawn opaque.
void SetTexture(int model, int index, int image, bool translucent = true);
void SetTextureSampling(int model, int index, int sampling);
int GetTextureSampling(int model, int index);
// The model's own transform (see kit/scene.h for the conventions); angles in radians.
void SetPosition(int model, double x, double y, double z);
void SetRotation(int model, double x, double y, double z);
void SetScale(int model, double x, double y, double z);
// Draws the model into the current draw target with the scene's camera, lights and fog, depth
// tested against what the target has had drawn since it was chosen. The 2-D blend mode and colour
// multiplier do not apply.
void Draw(int model);
// Geometry counts, for tests.
int VertexCount(int model);
int FaceCount(int model);

}  // namespace kit::model
