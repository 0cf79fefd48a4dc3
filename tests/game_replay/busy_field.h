#pragma once
// A busy field made to order, for pictures of play and for the frame benchmarks: bullets of every
// type in rings about the field, half of them in each layer, point items, explosion effects, a
// straight beam and bent lasers. The stage scripts that would fire them are not needed.
class OBJECT_WORLD;

namespace replay_check {

struct BusyField {
  int bullets = 0;  // up to this many active bullets
  int items = 0;
  int effects = 0;
  bool lasers = false;  // a straight beam and two bent lasers, one in each layer
};

// The whole capacity of the bullet, item and effect pools.
inline constexpr BusyField kFullPools{2000, 2000, 2000, true};

// Tops the world's pools up to the counts asked (taking only what the pools' free stacks hold
// this frame). Draws nothing from the game's generator except through the spawns themselves.
void FillField(OBJECT_WORLD& world, const BusyField& field, int frame);

}  // namespace replay_check
