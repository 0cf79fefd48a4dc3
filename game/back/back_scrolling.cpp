#include "game/back/back_scrolling.h"

#include "game/back/back_scene.h"

void CL_SCROLLING_BACK::SetScrollSpeed(int frames, double target) {
  ChangeScrollSpeed(*this, scrollSpeed, &scrollChange, frames, target);
}
