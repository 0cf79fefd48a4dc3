// Scenes and scene groups: their per-frame tick and what they own.
#include "shell/scenes/scene.h"

#include "kit/base/log.h"

namespace {

void DeleteObjects(SceneObjects& objects) {
  for (CL_SEQUENCE_OBJECT*& object : objects) {
    delete object;
    object = nullptr;
  }
}

bool PlaceObject(SceneObjects& objects, int slot, CL_SEQUENCE_OBJECT* object, const char* what) {
  if (slot < 0 || slot >= kSceneObjectSlots) {
    kit::log::Writef("%s sprite slot %d is outside 0-%d; the sprite is dropped", what, slot,
                     kSceneObjectSlots - 1);
    delete object;
    return false;
  }
  if (objects[slot] != object) delete objects[slot];
  objects[slot] = object;
  return true;
}

}  // namespace

CL_SEQUENCE_DATA1::~CL_SEQUENCE_DATA1() {
  DeleteObjects(own);
}

bool CL_SEQUENCE_DATA1::SetOwnObject(int slot, CL_SEQUENCE_OBJECT* object) {
  return PlaceObject(own, slot, object, "scene");
}

bool CL_SEQUENCE_DATA1::SetSharedObject(int slot, CL_SEQUENCE_OBJECT* object) {
  if (shared == nullptr) {
    kit::log::Write("a scene that was never started has no shared sprites; the sprite is dropped");
    delete object;
    return false;
  }
  return PlaceObject(*shared, slot, object, "shared");
}

void CL_SEQUENCE_DATA1::Tick() {
  Draw();
  for (CL_SEQUENCE_OBJECT* object : own) {
    if (object != nullptr) object->Step();
  }
  if (active == 1) {
    Update();
    ++overlay.counter;
  }
  DrawSceneOverlay(overlay);

  if (opening == 1 && closing == 0) {  // shown
    if (reveal < fadeIn) ++reveal;
    if (cover >= 0) --cover;
  } else if (opening == 0 && closing == 0) {  // left
    if (reveal < fadeIn) ++reveal;
    if (reveal == fadeIn && cover < fadeOut) ++cover;
  } else if (opening == 1 && closing == 1) {  // closing
    if (cover >= 0) {
      --cover;
    } else if (reveal >= 0) {
      --reveal;
    }
  }

  ready = (active == 1 && reveal == fadeIn && cover <= 0) ? 1 : 0;
  ++frameCounter;
}

CL_SEQUENCE_DATA0::~CL_SEQUENCE_DATA0() {
  for (std::unique_ptr<CL_SEQUENCE_DATA1>& scene : scenes) scene.reset();  // index order
  DeleteObjects(shared);
}

int CL_SEQUENCE_DATA0::TopSceneIndex() const {
  for (int i = kMaxScenesPerGroup - 1; i >= 0; --i) {
    if (scenes[i]) return i;
  }
  return -1;
}

int CL_SEQUENCE_DATA0::Tick() {
  bool found = false;
  bool allCovered = true;
  for (int i = 0; i < kMaxScenesPerGroup; ++i) {
    // Noted before the tick: a scene started on top during this tick waits for the next frame,
    // and scenes above a gap are not ticked.
    const bool lastBeforeGap = i + 1 >= kMaxScenesPerGroup || !scenes[i + 1];
    if (CL_SEQUENCE_DATA1* scene = scenes[i].get()) {
      found = true;
      scene->Tick();
      // The scene may have been displaced during its tick (its index reused); the stack then
      // keeps it until the end of the step and it no longer counts here.
      if (scenes[i].get() == scene) {
        if (scene->cover < scene->fadeOut) allCovered = false;
        if (scene->reveal <= -1) scenes[i].reset();
      }
    }
    if (lastBeforeGap) break;
  }
  for (CL_SEQUENCE_OBJECT* object : shared) {
    if (object != nullptr) object->Step();
  }
  if (!found) return -1;
  return allCovered ? 1 : 0;
}
