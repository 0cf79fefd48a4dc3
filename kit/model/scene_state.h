#pragma once
// The scene settings behind kit/scene.h, turned into what the renderer draws a model with.
#include "kit/model/transform.h"
#include "kit/render/renderer.h"

namespace kit::model::internal {

// The uniforms for the current draw target, and the view matrix they hold (in double).
render::SceneUniforms CurrentScene(transform::Mat4* view);

}  // namespace kit::model::internal
