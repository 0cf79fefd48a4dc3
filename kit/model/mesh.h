#pragma once
// A model's geometry as the renderer draws it: positions, triangles with their UVs and material,
// and the materials with the texture each names.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::model {

struct MeshMaterial {
  std::string name;
  std::string texture;  // as written in the file, relative to the model's folder; empty for none
  std::array<float, 4> colour{1.0F, 1.0F, 1.0F, 1.0F};  // r, g, b, a
  float diffuse = 0.8F;
  float ambient = 0.6F;
  float emissive = 0.0F;
  float specular = 0.0F;
  float power = 5.0F;
};

struct MeshTriangle {
  std::array<std::uint32_t, 3> vertex{};  // indices into Mesh::positions
  std::array<float, 6> uv{};              // u, v for each corner
  int material = -1;                      // index into Mesh::materials, -1 for none
};

struct Mesh {
  std::vector<MeshMaterial> materials;
  std::vector<std::array<float, 3>> positions;  // x, y, z
  std::vector<MeshTriangle> triangles;
};

}  // namespace kit::model
