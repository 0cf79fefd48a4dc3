// The scene stack: starting, closing and resuming scenes and groups.
#include "kit/base/log.h"
#include "shell/scenes/scene.h"

constinit SCENE_STACK g_sceneStack;

namespace {

SCENE_STACK& S() {
  return g_sceneStack;
}

// Moves a scene out of the way without deleting it now: it may be the one whose hook is running.
void RetireScene(std::unique_ptr<CL_SEQUENCE_DATA1>& slot) {
  if (slot) S().retiredScenes.push_back(std::move(slot));
}

void RetireGroup(std::unique_ptr<CL_SEQUENCE_DATA0>& slot) {
  if (slot) S().retiredGroups.push_back(std::move(slot));
}

void DeleteRetired() {
  S().retiredScenes.clear();
  S().retiredGroups.clear();
}

void EnterLeftState(CL_SEQUENCE_DATA1& scene) {
  scene.active = 0;
  scene.closing = 0;
  scene.opening = 0;
  scene.Leave();
}

void ResumeScene(CL_SEQUENCE_DATA1& scene) {
  scene.closing = 0;
  scene.opening = 1;
  scene.Resume();
  scene.active = 1;
}

// Makes the top scene of the current group the current scene and resumes it.
void ResumeTopOfCurrentGroup() {
  CL_SEQUENCE_DATA0* group = S().CurrentGroup();
  S().sceneIndex = group != nullptr ? group->TopSceneIndex() : -1;
  if (CL_SEQUENCE_DATA1* scene = S().CurrentScene()) ResumeScene(*scene);
}

// Whether StartPendingScene can place a scene now (push: a new group above the current one).
bool StartFits(bool push) {
  if (S().Empty()) return true;
  if (push) return S().groupIndex + 1 < kMaxSceneGroups;
  return S().sceneIndex + 1 < kMaxScenesPerGroup;
}

}  // namespace

CL_SEQUENCE_DATA0* SCENE_STACK::CurrentGroup() const {
  if (groupIndex < 0 || groupIndex >= kMaxSceneGroups) return nullptr;
  return groups[groupIndex].get();
}

CL_SEQUENCE_DATA1* SCENE_STACK::CurrentScene() const {
  CL_SEQUENCE_DATA0* group = CurrentGroup();
  if (group == nullptr || sceneIndex < 0 || sceneIndex >= kMaxScenesPerGroup) return nullptr;
  return group->scenes[sceneIndex].get();
}

void SCENE_STACK::Clear() {
  pending.reset();
  for (std::unique_ptr<CL_SEQUENCE_DATA0>& group : groups) group.reset();
  retiredScenes.clear();
  retiredGroups.clear();
  groupIndex = -1;
  sceneIndex = 0;
  quit = 0;
  closeRequest = 0;
  pushRequest = 0;
  pendingFadeIn = 0;
  pendingFadeOut = 0;
}

SCENE_STACK::~SCENE_STACK() {
  Clear();
}

void ChangeScene(std::unique_ptr<CL_SEQUENCE_DATA1> scene, int fadeIn, int fadeOut, int newGroup) {
  if (!scene) return;
  const bool deferredPush = !S().Empty() && newGroup != 0;
  // Checked before the current scene is touched, so a refused start leaves the screen as it was.
  if (!StartFits(deferredPush || S().pushRequest != 0)) {
    kit::log::Writef(deferredPush ? "more than %d scene groups; the new scene is dropped"
                                  : "more than %d scenes in a group; the new scene is dropped",
                     deferredPush ? kMaxSceneGroups : kMaxScenesPerGroup);
    return;
  }

  // A scene still waiting for its group from an earlier call is replaced.
  if (S().pending) S().retiredScenes.push_back(std::move(S().pending));
  S().pending = std::move(scene);
  S().pendingFadeIn = fadeIn;
  S().pendingFadeOut = fadeOut;

  if (CL_SEQUENCE_DATA1* current = S().CurrentScene()) {
    if (current->active != 0 || current->closing != 0 || current->opening != 0) {
      EnterLeftState(*current);
    }
  }

  if (deferredPush) {
    S().pushRequest = 1;  // started by StepSceneStack once the current group is covered
  } else {
    StartPendingScene();
  }
}

void StartPendingScene() {
  if (!S().pending) return;
  const bool push = S().pushRequest != 0;
  if (!StartFits(push)) {
    kit::log::Write("the scene stack is full; the pending scene is dropped");
    S().retiredScenes.push_back(std::move(S().pending));
    S().pushRequest = 0;
    return;
  }

  // Without a push the scene goes on top of the current group; with one (or on an empty stack),
  // into a new group: slot 0 on an empty stack, else above the current one (StepSceneStack raises
  // the group index afterwards).
  int slot = 0;
  bool freshGroup = true;
  if (S().Empty()) {
    S().groupIndex = 0;
  } else if (push) {
    slot = S().groupIndex + 1;
  } else {
    slot = S().groupIndex;
    freshGroup = !S().groups[slot];
  }
  if (freshGroup) {
    RetireGroup(S().groups[slot]);
    S().groups[slot] = std::make_unique<CL_SEQUENCE_DATA0>();
    S().sceneIndex = 0;
  } else {
    ++S().sceneIndex;
  }
  CL_SEQUENCE_DATA0& group = *S().groups[slot];

  // An index still holding a scene (one in its closing fade) is reused: that scene is deleted,
  // not lost.
  RetireScene(group.scenes[S().sceneIndex]);
  group.scenes[S().sceneIndex] = std::move(S().pending);
  CL_SEQUENCE_DATA1& scene = *group.scenes[S().sceneIndex];
  scene.active = 1;
  scene.shared = &group.shared;
  scene.fadeIn = S().pendingFadeIn;
  scene.fadeOut = S().pendingFadeOut;
  scene.Init();
  scene.Enter();
  S().pushRequest = 0;
}

void ReturnToPreviousScene() {
  if (S().Empty() || S().sceneIndex < 0) return;
  if (CL_SEQUENCE_DATA1* scene = S().CurrentScene()) {
    scene->active = 0;
    scene->closing = 1;
    scene->opening = 1;
    scene->Close();  // deleted by its group's tick once its reveal reaches -1
  }
  if (--S().sceneIndex < 0) {
    // The group's bottom scene closed: the group below becomes current. With none below, the
    // closing scene is the last one; once it is deleted the empty group goes and the program ends.
    if (--S().groupIndex < 0) {
      S().groupIndex = 0;
      return;
    }
    ResumeTopOfCurrentGroup();
    return;
  }
  if (CL_SEQUENCE_DATA1* scene = S().CurrentScene()) ResumeScene(*scene);
}

void RequestCloseSceneGroup() {
  if (S().Empty()) return;
  S().closeRequest = 1;
  if (CL_SEQUENCE_DATA1* scene = S().CurrentScene()) EnterLeftState(*scene);
}

void CloseSceneGroup() {
  S().closeRequest = 0;
  if (!S().Empty()) S().groups[S().groupIndex].reset();
  if (--S().groupIndex < 0) return;  // the stack is empty
  ResumeTopOfCurrentGroup();
}

int StepSceneStack() {
  if (CL_SEQUENCE_DATA0* group = S().CurrentGroup()) {
    switch (group->Tick()) {
      case -1:  // no scene left: the group goes, nothing is resumed
        S().groups[S().groupIndex].reset();
        --S().groupIndex;
        break;
      case 1:  // every ticked scene covered
        if (S().closeRequest == 1) CloseSceneGroup();
        if (S().pushRequest == 1) StartPendingScene();
        if (S().groupIndex + 1 < kMaxSceneGroups && S().groups[S().groupIndex + 1]) {
          ++S().groupIndex;
        }
        break;
      default:
        break;
    }
  }
  DeleteRetired();
  if (S().groupIndex < 0) {
    S().quit = 1;
    return 1;
  }
  return S().quit == 1 ? 1 : 0;
}
