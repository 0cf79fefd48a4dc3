#pragma once
// A bit: a small destructible satellite that fires for its owner (an enemy or the boss). Shot
// down it drops items; with no lifetime it dies with its owner.
#include "shell/sprites/object_data.h"

class CL_BULLET;
class CL_LASER;

class CL_BIT : public CL_OBJECT_DATA {
 public:
  CL_BIT() = default;

  // Lifetime -1, index 0, owner none, item base 0.
  void Reset() override;
  int Update() override;
  int PostUpdate() override { return 0; }
  void Kill() override;

  CL_LASER* lastLaser = nullptr;
  CL_OBJECT_DATA* owner = nullptr;
  CL_BULLET* lastBullet = nullptr;
  // -1: no lifetime, the bit lives as long as its owner.
  int lifetimeFrame = -1;
  int index = 0;
  // Taken from the hit points on the first frame while still 0; sets the item drop.
  int itemBase = 0;
};
