#pragma once
// A fixed pool of game objects with its free-index stack. The stack is rebuilt from scratch every
// frame while the pool is stepped (the indices inactive at that moment, ascending), and a spawn
// pops its top: the highest free index of the last rebuild. Objects killed after the rebuild come
// back at the next one, so no index is handed out twice in between.
#include <array>

template <typename T, int N>
struct OBJECT_POOL {
  static constexpr int kCapacity = N;

  std::array<T, N> objects;
  int freeCount = 0;
  std::array<int, N> freeStack{};

  T& operator[](int index) { return objects[static_cast<std::size_t>(index)]; }
  const T& operator[](int index) const { return objects[static_cast<std::size_t>(index)]; }

  // The top free object, cleared (defaults, Init, Reset) but not yet active; null when none.
  T* Take() {
    if (freeCount <= 0) return nullptr;
    --freeCount;
    T& object = objects[static_cast<std::size_t>(freeStack[static_cast<std::size_t>(freeCount)])];
    object.CL_SEQUENCE_OBJECT::Clear();
    return &object;
  }

  // The two passes of one frame: pass 1 rebuilds the stack and steps the active objects outside
  // the player's layer, pass 2 those in it. The player's layer is read anew for every object, so
  // an object that moves into the player's layer during pass 1 is stepped again in pass 2.
  // beforeStep(object) runs just before each step.
  // activeCount, when given, counts the objects found active in pass 1.
  template <typename PlayerLayer, typename BeforeStep>
  void StepTwoPasses(PlayerLayer playerLayer, BeforeStep beforeStep, int* activeCount = nullptr) {
    freeCount = 0;
    if (activeCount != nullptr) *activeCount = 0;
    for (int i = 0; i < N; ++i) {
      T& object = objects[static_cast<std::size_t>(i)];
      if (object.active == 0) {
        freeStack[static_cast<std::size_t>(freeCount++)] = i;
        continue;
      }
      if (activeCount != nullptr) ++*activeCount;
      if (object.layer != playerLayer()) {
        beforeStep(object);
        object.Step();
      }
    }
    for (T& object : objects) {
      if (object.active != 0 && object.layer == playerLayer()) {
        beforeStep(object);
        object.Step();
      }
    }
  }

  // Every object's Clear slot, in index order.
  void ClearEach() {
    for (T& object : objects) object.Clear();
  }
};
