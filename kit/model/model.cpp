// The public model calls over the model registry.
#include "kit/model.h"

#include <cstdint>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/files.h"
#include "kit/gfx.h"
#include "kit/model/model_asset.h"
#include "kit/model/mqo_parser.h"
#include "kit/model/registry.h"

namespace kit::model {
namespace {

using internal::FindModel;
using internal::ModelInstance;

// Textures are sampled bilinearly until the game chooses.
constexpr int kDefaultSampling = gfx::kBilinear;

// Every per-texture call goes through here: a missing model, a negative index or an index past the
// slots gives nullptr, and the callers then do nothing or return a fallback.
ModelInstance::TextureSlot* FindTexture(int model, int index) {
  ModelInstance* instance = FindModel(model);
  if (instance == nullptr || index < 0 ||
      static_cast<std::size_t>(index) >= instance->textures.size()) {
    return nullptr;
  }
  return &instance->textures[static_cast<std::size_t>(index)];
}

}  // namespace

// Returns -1 for a null path, an unreadable file or text the parser rejects; only the parse
// failure is passed to files::ReportUnloadable, together with the parser's message.
int Load(const char* path) {
  if (path == nullptr) return -1;
  std::vector<std::uint8_t> bytes;
  if (!files::ReadAll(path, &bytes)) return -1;
  MqoResult parsed =
      ParseMqo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!parsed.mesh) {
    files::ReportUnloadable(path, "not a model: " + parsed.error);
    return -1;
  }
  ModelInstance instance;
  // Texture names are resolved against the model file's folder, so "stage/bg.mqo" looks under
  // "stage/"; the asset sits behind a shared pointer so that duplicates reuse its geometry and
  // images.
  instance.asset = std::make_shared<ModelAsset>(std::move(*parsed.mesh), FolderOf(path));
  // One slot per material, starting with no replacement and bilinear sampling.
  instance.textures.assign(instance.asset->textures().size(),
                           ModelInstance::TextureSlot{-1, kDefaultSampling});
  return internal::AddModel(std::move(instance));
}

// Copies the instance: the copy shares the asset but gets its own transform and its own texture
// slots, which start with any replacements and sampling already set on the original.
int Duplicate(int model) {
  const ModelInstance* instance = FindModel(model);
  if (instance == nullptr) return -1;
  return internal::AddModel(*instance);
}

void Delete(int model) {
  internal::RemoveModel(model);
}

int TextureCount(int model) {
  const ModelInstance* instance = FindModel(model);
  return instance != nullptr ? static_cast<int>(instance->textures.size()) : 0;
}

int TextureImage(int model, int index) {
  const ModelInstance::TextureSlot* slot = FindTexture(model, index);
  if (slot == nullptr) return -1;
  // A replacement wins; otherwise the asset's own image, which is -1 when the material names none
  // or its image did not load.
  if (slot->replacement >= 0) return slot->replacement;
  return FindModel(model)->asset->textures()[static_cast<std::size_t>(index)];
}

void SetTexture(int model, int index, int image, bool translucent) {
  // -1 gives the model its own texture back.
  if (ModelInstance::TextureSlot* slot = FindTexture(model, index)) {
    slot->replacement = image < 0 ? -1 : image;
    slot->translucent = translucent;
  }
}

void SetPosition(int model, double x, double y, double z) {
  if (ModelInstance* instance = FindModel(model)) instance->position = {x, y, z};
}

void SetRotation(int model, double x, double y, double z) {
  if (ModelInstance* instance = FindModel(model)) instance->rotation = {x, y, z};
}

void SetScale(int model, double x, double y, double z) {
  if (ModelInstance* instance = FindModel(model)) instance->scale = {x, y, z};
}

void SetTextureSampling(int model, int index, int sampling) {
  // Values other than the two gfx modes leave the slot unchanged.
  if (sampling != gfx::kNearest && sampling != gfx::kBilinear) return;
  if (ModelInstance::TextureSlot* slot = FindTexture(model, index)) slot->sampling = sampling;
}

int GetTextureSampling(int model, int index) {
  const ModelInstance::TextureSlot* slot = FindTexture(model, index);
  // 0 for a missing model or slot.
  return slot != nullptr ? slot->sampling : 0;
}

int VertexCount(int model) {
  const ModelInstance* instance = FindModel(model);
  return instance != nullptr ? static_cast<int>(instance->asset->mesh().positions.size()) : 0;
}

int FaceCount(int model) {
  const ModelInstance* instance = FindModel(model);
  return instance != nullptr ? static_cast<int>(instance->asset->mesh().triangles.size()) : 0;
}

}  // namespace kit::model
