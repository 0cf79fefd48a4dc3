// The end of start-up: resources, the score file, and the first scene in a new group.
#include "shell/loop/boot_to_title.h"
#include "shell/loop/main_loop.h"
#include "shell/saved/score.h"
#include "shell/scenes/scene_opening.h"
#include "shell/tables/resources.h"

namespace {

FirstSceneFactory& FirstScene() {
  static FirstSceneFactory factory;
  return factory;
}

}  // namespace

void SetFirstSceneFactory(FirstSceneFactory factory) {
  FirstScene() = std::move(factory);
}

void BootToTitle() {
  LoadResources();
  LoadScoreFile(g_scoreTable);
  std::unique_ptr<CL_SEQUENCE_DATA1> first =
      FirstScene() ? FirstScene()() : MakeScene(SceneKind::Title);
  // The stack is empty: the scene starts at once as scene 0 of group 0. With no title registered
  // nothing starts, and the loop ends on its first step.
  ChangeScene(std::move(first), 30, 30, 1);
}
