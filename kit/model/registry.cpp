#include "kit/model/registry.h"

#include "kit/model/model_asset.h"
#include "kit/scene.h"

namespace kit::model::internal {
namespace {

// The kit's models by handle; handles are not reused while the kit runs.
// Never destroyed (a model's textures belong to the renderer): ReleaseAll frees them; at exit the
// system takes what is left.
std::vector<std::unique_ptr<ModelInstance>>& g_models =
    *new std::vector<std::unique_ptr<ModelInstance>>;

}  // namespace

ModelInstance* FindModel(int model) {
  if (model < 0 || static_cast<std::size_t>(model) >= g_models.size()) return nullptr;
  return g_models[static_cast<std::size_t>(model)].get();
}

int AddModel(ModelInstance instance) {
  g_models.push_back(std::make_unique<ModelInstance>(std::move(instance)));
  return static_cast<int>(g_models.size() - 1);
}

void RemoveModel(int model) {
  if (FindModel(model) != nullptr) g_models[static_cast<std::size_t>(model)].reset();
}

void ReleaseAll() {
  g_models.clear();
  scene::Reset();
}

}  // namespace kit::model::internal
