// The end of start-up: resources, the score file, and the first scene in a new group.
#include "shell/loop/boot_to_title.h"
#include "shell/loop/main_loop.h"
#include "shell/tables/resources.h"
#include "shell/saved/score.h"

namespace {

// TITLE SCREEN GOES HERE. Until the title menu exists this empty scene stands in for it: the
// program shows its black work screen and ends when the window is closed. Replace
// MakeTitleScene's body with the title menu scene.
class TitleStandInScene final : public CL_SEQUENCE_DATA1 {};

std::unique_ptr<CL_SEQUENCE_DATA1> MakeTitleScene() {
  return std::make_unique<TitleStandInScene>();
}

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
  std::unique_ptr<CL_SEQUENCE_DATA1> first = FirstScene() ? FirstScene()() : MakeTitleScene();
  // The stack is empty: the scene starts at once as scene 0 of group 0.
  ChangeScene(std::move(first), 30, 30, 1);
}
