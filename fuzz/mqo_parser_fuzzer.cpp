// Fuzzes the Metasequoia parser with arbitrary text. A refused document says why; an accepted
// mesh holds only what the parser checks: every triangle's vertices among the positions and its
// material -1 or one of the materials.
#include <cstdint>
#include <string_view>

#include "kit/model/mqo_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kit::model::MqoResult result =
      kit::model::ParseMqo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!result.mesh) {
    if (result.error.empty()) __builtin_trap();
    return 0;
  }
  const kit::model::Mesh& mesh = *result.mesh;
  const auto materials = static_cast<int>(mesh.materials.size());
  for (const kit::model::MeshTriangle& triangle : mesh.triangles) {
    for (const std::uint32_t vertex : triangle.vertex) {
      if (vertex >= mesh.positions.size()) __builtin_trap();
    }
    if (triangle.material < -1 || triangle.material >= materials) __builtin_trap();
  }
  return 0;
}
