#pragma once
// The title menu's background: the glow pattern tiled over the screen and dimmed.
#include "game/back/back.h"

class CL_BACKt : public CL_BACK {
 public:
  void Draw() override;
};
