#pragma once
// Lifetime of the loaded models, driven by kit::Shutdown.
#include <array>
#include <memory>
#include <vector>

namespace kit::model {
class ModelAsset;
}

namespace kit::model::internal {

// Deletes every model and the texture images they loaded. kit::Shutdown calls it before the
// renderer releases its images.
void ReleaseAll();

// One model handle: shared geometry and loaded textures, with its own texture choices.
struct ModelInstance {
  struct TextureSlot {
    int replacement = -1;     // an image shown instead of the model's own, -1 for none
    int sampling;             // kit::gfx::Sampling
    bool translucent = true;  // the texture's alpha blends the model over what lies behind
  };
  std::shared_ptr<const ModelAsset> asset;
  std::vector<TextureSlot> textures;  // one per material
  std::array<double, 3> position{0, 0, 0};
  std::array<double, 3> rotation{0, 0, 0};  // radians about x, y, z
  std::array<double, 3> scale{1, 1, 1};
};

// The instance behind a handle, or nullptr (the renderer and the calls of kit/model.h).
ModelInstance* FindModel(int model);
int AddModel(ModelInstance instance);
void RemoveModel(int model);

}  // namespace kit::model::internal
