#pragma once
// The title menu's background: the glow pattern tiled over the screen and dimmed.
#include "game/back/back.h"

class CL_BACKt : public CL_BACK {
 public:
  CL_BACKt() { glowInPicture = 1; }
  void Draw() override;
};
