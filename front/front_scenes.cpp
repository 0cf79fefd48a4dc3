#include "front/front_scenes.h"

#include <memory>

#include "front/title/title_screens.h"
#include "shell/scenes/scene_opening.h"

void RegisterFrontScenes() {
  RegisterSceneFactory(SceneKind::Title, [] { return std::make_unique<CL_TITLE_MAIN>(); });
  RegisterSceneFactory(SceneKind::KeyConfig, [] { return std::make_unique<CL_TITLE_KEY>(); });
}
