/*
 * Routes the scroll-speed change through the shared helper and makes each phase's set-up run only
 * on a real phase change.
 */
#include "game/back/back_scrolling.h"

#include "game/back/back_scene.h"

void CL_SCROLLING_BACK::SetScrollSpeed(int frames, double target) {
  ChangeScrollSpeed(*this, scrollSpeed, &scrollChange, frames, target);
}

bool CL_SCROLLING_BACK::EnterPhase(int newPhase) {
  if (newPhase == phase) return false;
  phase = newPhase;
  if (newPhase == 0) SetScrollSpeed(60, 12);
  return true;
}
