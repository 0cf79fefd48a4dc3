/*
 * Gives the scene-opening table a maker for each front-end scene kind: the title, the key
 * configuration and the six in-game menus. Each maker is a lambda that builds a new scene on every
 * call, so every opening of a kind gets a fresh object.
 */
#include "front/front_scenes.h"

#include <memory>

#include "front/ingame/ingame_menus.h"
#include "front/title/title_screens.h"
#include "shell/scenes/scene_opening.h"

void RegisterFrontScenes() {
  RegisterSceneFactory(SceneKind::Title, [] { return std::make_unique<CL_TITLE_MAIN>(); });
  RegisterSceneFactory(SceneKind::KeyConfig, [] { return std::make_unique<CL_TITLE_KEY>(); });
  RegisterSceneFactory(SceneKind::Pause, [] { return std::make_unique<CL_MENU_STOP>(); });
  RegisterSceneFactory(SceneKind::Continue, [] { return std::make_unique<CL_MENU_CONT>(); });
  RegisterSceneFactory(SceneKind::GameOver, [] { return std::make_unique<CL_MENU_GAMEOVER>(); });
  RegisterSceneFactory(SceneKind::GameClear, [] { return std::make_unique<CL_MENU_GAMECLEAR>(); });
  RegisterSceneFactory(SceneKind::ReplayQuestion,
                       [] { return std::make_unique<CL_MENU_REPLAY>(); });
  RegisterSceneFactory(SceneKind::ReplaySave,
                       [] { return std::make_unique<CL_MENU_REPLAYSAVE>(); });
}
