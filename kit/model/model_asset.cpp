/*
 * Builds the drawable form of a parsed mesh. The constructor loads one image per material and
 * flattens the triangles into a vertex array with flat normals, grouped into one contiguous range
 * per material plus a final range for faces without a material. The renderer's copy of that array
 * is created lazily by RendererMesh and destroyed, together with the images the asset loaded, in
 * the destructor. The path helpers turn a model path and a texture name into the path the images
 * are loaded from.
 */
#include "kit/model/model_asset.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx.h"
#include "kit/gfx/internal.h"

namespace kit::model {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  // "stage/bg.mqo" gives "stage/" and "bg.mqo" gives ""; either separator counts.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TexturePath(const std::string& folder, const std::string& name) {
  std::string path = folder + name;
  // Backslashes in both parts become '/': folder "stage/" with "tex\a.png" gives
  // "stage/tex/a.png".
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

namespace {

// The face normal of a triangle (flat shading); (0, 1, 0) for a degenerate one.
std::array<float, 3> FaceNormal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                                const std::array<float, 3>& c) {
  const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                       e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The negated test also catches a NaN length. Example: a=(0,0,0), b=(1,0,0), c=(0,1,0) gives e1
  // x e2 = (0,0,1), already of length 1.
  if (!(length > 0)) return {0, 1, 0};
  return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
          static_cast<float>(n[2] / length)};
}

}  // namespace

ModelAsset::ModelAsset(Mesh mesh, const std::string& folder) : mesh_(std::move(mesh)) {
  textures_.reserve(mesh_.materials.size());
  for (const MeshMaterial& material : mesh_.materials) {
    textures_.push_back(material.texture.empty()
                            ? -1
                            : gfx::LoadImage(TexturePath(folder, material.texture).c_str()));
  }
  // Grouped by material; faces without one (-1) go last.
  const std::size_t groups = mesh_.materials.size() + 1;
  ranges_.assign(groups, Range{});
  vertices_.reserve(mesh_.triangles.size() * 3);
  // Each group scans every triangle. With two materials and triangles whose materials are 1, -1,
  // 0, the ranges come out as {0,3}, {3,3}, {6,3}.
  for (std::size_t g = 0; g < groups; ++g) {
    const int material = g + 1 == groups ? -1 : static_cast<int>(g);
    ranges_[g].first = static_cast<int>(vertices_.size());
    for (const MeshTriangle& t : mesh_.triangles) {
      if (t.material != material) continue;
      const auto& p = mesh_.positions;
      const std::array<float, 3> n = FaceNormal(p[t.vertex[0]], p[t.vertex[1]], p[t.vertex[2]]);
      for (int k = 0; k < 3; ++k) {
        const std::array<float, 3>& v = p[t.vertex[k]];
        // Each corner is pushed separately and carries the face normal, so no vertex in this array
        // is shared between faces.
        vertices_.push_back({v[0], v[1], v[2], n[0], n[1], n[2], t.uv[k * 2], t.uv[k * 2 + 1]});
      }
    }
    ranges_[g].count = static_cast<int>(vertices_.size()) - ranges_[g].first;
  }
}

ModelAsset::~ModelAsset() {
  // Only images the asset loaded itself are deleted; replacement images set on instances are left
  // alone.
  if (rendererMesh_ != 0) gfx::internal::DestroyMesh(rendererMesh_);
  for (int image : textures_) {
    if (image >= 0) gfx::DeleteImage(image);
  }
}

int ModelAsset::RendererMesh() const {
  // The handle stays 0 until creation succeeds, so a failed creation is tried again on the next
  // call; an empty mesh never creates one and always returns 0.
  if (rendererMesh_ == 0 && !vertices_.empty())
    rendererMesh_ = gfx::internal::CreateMesh(vertices_.data(), static_cast<int>(vertices_.size()));
  return rendererMesh_;
}

}  // namespace kit::model
