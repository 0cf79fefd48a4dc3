#pragma once
// A point item: launched in a random direction, it shrinks, then homes on the side panel and is
// collected when it crosses x = 510, raising the player's ITEM count. Items always belong to the
// player's layer. Value channel 0 is its pulse phase, channel 1 its base scale.
#include "shell/sprites/object_data.h"

class CL_ITEM : public CL_OBJECT_DATA {
 public:
  CL_ITEM() = default;

  // The launch: three draws of the game's generator (speed, direction, pulse phase).
  void Reset() override;
  int Update() override;
  int PostUpdate() override { return 0; }
  // Collection.
  void Kill() override;
};

inline constexpr int kItemPulseChannel = 0;
inline constexpr int kItemBaseScaleChannel = 1;
