// The scene-opening table: one maker per kind of scene.
#include "shell/scenes/scene_opening.h"

#include <array>
#include <cstddef>

#include "kit/base/log.h"

namespace {

// The table is a function-local static, so it exists before any registration runs, whatever order
// start-up code takes; every slot starts as an empty function.
std::array<SceneFactory, static_cast<std::size_t>(SceneKind::Count)>& Factories() {
  static std::array<SceneFactory, static_cast<std::size_t>(SceneKind::Count)> factories;
  return factories;
}

// Negative values and Count or anything past it are refused, so the table is never indexed out of
// bounds.
bool Valid(SceneKind kind) {
  return static_cast<int>(kind) >= 0 && kind < SceneKind::Count;
}

}  // namespace

void RegisterSceneFactory(SceneKind kind, SceneFactory factory) {
  if (Valid(kind)) Factories()[static_cast<std::size_t>(kind)] = std::move(factory);
}

std::unique_ptr<CL_SEQUENCE_DATA1> MakeScene(SceneKind kind) {
  if (Valid(kind)) {
    const SceneFactory& factory = Factories()[static_cast<std::size_t>(kind)];
    // An empty maker falls through to the log line and null, as an invalid kind does.
    if (factory) return factory();
  }
  kit::log::Writef("no scene registered for kind %d", static_cast<int>(kind));
  return nullptr;
}

void ClearSceneFactories() {
  Factories().fill(SceneFactory{});
}
