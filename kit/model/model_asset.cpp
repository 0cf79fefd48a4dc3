#include "kit/model/model_asset.h"

#include <algorithm>

#include "kit/gfx.h"

namespace kit::model {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TexturePath(const std::string& folder, const std::string& name) {
  std::string path = folder + name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

ModelAsset::ModelAsset(Mesh mesh, const std::string& folder) : mesh_(std::move(mesh)) {
  textures_.reserve(mesh_.materials.size());
  for (const MeshMaterial& material : mesh_.materials) {
    textures_.push_back(material.texture.empty()
                            ? -1
                            : gfx::LoadImage(TexturePath(folder, material.texture).c_str()));
  }
}

ModelAsset::~ModelAsset() {
  for (int image : textures_) {
    if (image >= 0) gfx::DeleteImage(image);
  }
}

}  // namespace kit::model
