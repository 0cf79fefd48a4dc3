#pragma once
// Metasequoia text documents ("Format Text Ver 1.x"): the Material chunk (colour, lighting
// factors and tex("file") of each material) and the Object chunks (vertex and face chunks; faces
// of three or four corners, quads split into two triangles; lines are skipped). Any other chunk
// or object attribute is skipped. Every count and index is checked: a document that breaks one
// is refused whole.
#include <optional>
#include <string>
#include <string_view>

#include "kit/model/mesh.h"

namespace kit::model {

struct MqoResult {
  std::optional<Mesh> mesh;
  std::string error;  // "line N: what", when mesh is empty
};

MqoResult ParseMqo(std::string_view text);

}  // namespace kit::model
