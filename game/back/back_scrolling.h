#pragma once
// A stage background whose pieces scroll towards the camera at a speed that eases to each new
// target over a number of frames.
#include "game/back/back.h"

class CL_SCROLLING_BACK : public CL_BACK {
 public:
  // The change becomes (target - speed) / frames; Draw applies it, and it stops after frames.
  void SetScrollSpeed(int frames, double target);

  double scrollSpeed = 0, scrollChange = 0;

 protected:
  // The first step of SetPhase: records the new phase; false, and nothing done, when it is the
  // phase already. Phase 0, on every scrolling stage, starts the scroll: 12 after 60 frames.
  bool EnterPhase(int newPhase);
};
