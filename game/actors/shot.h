#pragma once
// The player's shot: follows the ship until released, loses worth the farther it flies, and
// becomes a short spark when it hits or leaves the field.
#include "shell/sprites/object_data.h"

class CL_SHOT : public CL_OBJECT_DATA {
 public:
  CL_SHOT() = default;

  void Reset() override;
  int Update() override;
  int PostUpdate() override { return 0; }
  void Draw() override;
  // Turns the shot into its spark (one draw of the game's generator for the spark's angle).
  void Kill() override;

  int hitFlag = 0;  // 1 once it has hit and become a spark
  double damage = 0;
};

// +1 at every volley, never reset: the shots' opacity pulses with it.
extern int g_volleyCount;
