#pragma once
// What BootToTitle opens as the first scene. The program always opens the title; tests that run
// the real entry headless hand in a scene group of their own.
#include <functional>
#include <memory>

#include "shell/scenes/scene.h"

using FirstSceneFactory = std::function<std::unique_ptr<CL_SEQUENCE_DATA1>()>;

// An empty factory restores the title (SceneKind::Title of the scene-opening table).
void SetFirstSceneFactory(FirstSceneFactory factory);
