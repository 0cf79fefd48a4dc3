// Drawing a model: its transform and the scene's camera into matrices, one part per material with
// the texture the model wears now.
#include <vector>

#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "kit/model.h"
#include "kit/model/model_asset.h"
#include "kit/model/registry.h"
#include "kit/model/scene_state.h"

namespace kit::model {

// Does nothing for an unknown model, or for one whose renderer mesh is 0 (no triangles, or
// creation failed).
void Draw(int model) {
  const internal::ModelInstance* instance = internal::FindModel(model);
  if (instance == nullptr) return;
  const ModelAsset& asset = *instance->asset;
  const int mesh = asset.RendererMesh();
  if (mesh == 0) return;

  using namespace transform;
  Mat4 view;
  // CurrentScene fills view and returns the scene's uniforms; positions go through view times
  // world, and normals through the view's upper 3x3 times the normal matrix of the model's
  // rotation and scale.
  const render::SceneUniforms scene = internal::CurrentScene(&view);
  const Mat4 world = ModelMatrix(instance->position, instance->rotation, instance->scale);
  render::MeshDraw draw;
  ToColumnMajor(Multiply(view, world), draw.modelView);
  // Built as the product Z times Y times X of the three rotations.
  const Mat3 rotation =
      Multiply(RotationZ(instance->rotation[2]),
               Multiply(RotationY(instance->rotation[1]), RotationX(instance->rotation[0])));
  ToColumnMajor(Multiply(Upper(view), NormalMatrix(rotation, instance->scale)), draw.normalMatrix);

  const std::vector<MeshMaterial>& materials = asset.mesh().materials;
  std::vector<render::MeshPart> parts;
  parts.reserve(asset.ranges().size());
  // The white texture is fetched at most once per draw, and only when some part needs it.
  int white = 0;
  for (std::size_t g = 0; g < asset.ranges().size(); ++g) {
    const ModelAsset::Range& range = asset.ranges()[g];
    // Empty ranges produce no part, so part positions need not match material indices.
    if (range.count == 0) continue;
    render::MeshPart part;
    part.first = range.first;
    part.count = range.count;
    int image = -1;
    // Only material groups have a slot; the last group (faces without a material) keeps MeshPart's
    // default colour and lighting and uses image -1.
    if (g < materials.size()) {
      const MeshMaterial& m = materials[g];
      const internal::ModelInstance::TextureSlot& slot = instance->textures[g];
      image = slot.replacement >= 0 ? slot.replacement : asset.textures()[g];
      part.bilinear = slot.sampling == gfx::kBilinear;
      part.translucent = slot.translucent;
      for (int i = 0; i < 4; ++i) part.colour[i] = m.colour[static_cast<std::size_t>(i)];
      part.diffuse = m.diffuse;
      part.ambient = m.ambient;
      part.emissive = m.emissive;
      part.specular = m.specular;
      part.power = m.power;
    }
    // The fallback spans the whole white texture (uv rect 0..1), so any UV samples white and only
    // the material colour shows.
    if (!gfx::internal::ImageTexture(image, &part.texture, part.uvRect)) {
      // No texture (none named, or it did not load): the material colour alone.
      if (white == 0) white = gfx::internal::WhiteTextureOfRenderer();
      part.texture = white;
      part.uvRect[0] = part.uvRect[1] = 0;
      part.uvRect[2] = part.uvRect[3] = 1;
    }
    parts.push_back(part);
  }
  gfx::internal::DrawMesh(mesh, draw, scene, parts.data(), static_cast<int>(parts.size()));
}

}  // namespace kit::model
