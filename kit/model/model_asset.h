#pragma once
// A loaded model: its geometry and the texture images its materials name, shared by the model
// and all its duplicates. The images are deleted with the last of them.
#include <memory>
#include <string>
#include <vector>

#include "kit/model/mesh.h"
#include "kit/render/renderer.h"

namespace kit::model {

class ModelAsset {
 public:
  // Textures are loaded through kit::gfx relative to folder ("" or ending in '/'); a texture that
  // does not load is image -1 and the model loads all the same.
  ModelAsset(Mesh mesh, const std::string& folder);
  ~ModelAsset();
  ModelAsset(const ModelAsset&) = delete;
  ModelAsset& operator=(const ModelAsset&) = delete;

  const Mesh& mesh() const { return mesh_; }
  // One texture per material, in material order.
  const std::vector<int>& textures() const { return textures_; }

  // The triangles as the renderer draws them, grouped by material: one range per material in
  // material order, then the triangles without a material.
  struct Range {
    int first = 0, count = 0;
  };
  const std::vector<Range>& ranges() const { return ranges_; }
  // The renderer's mesh, uploaded on first use; 0 when the kit cannot make it.
  int RendererMesh() const;

 private:
  Mesh mesh_;
  std::vector<int> textures_;
  std::vector<render::MeshVertex> vertices_;
  std::vector<Range> ranges_;  // materials + 1
  mutable int rendererMesh_ = 0;
};

// The folder part of a path, with its trailing '/' ("" for a bare name).
std::string FolderOf(const std::string& path);
// A texture name as written in a model ("tex\\a.png" uses '\\') as a path under folder.
std::string TexturePath(const std::string& folder, const std::string& name);

}  // namespace kit::model
