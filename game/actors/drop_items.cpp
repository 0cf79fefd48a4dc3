/*
 * Spreads a shot-down object's items at random offsets scaled to the object's size.
 */
#include "game/actors/drop_items.h"

#include "game/world/object_world.h"
#include "kit/base/random.h"

namespace {
int Offset(int size, double spread) {
  // For example, size 32 and spread 3.5 give a draw bound of int(2 * 32 / 3.5 + 1) = 19; the
  // result is the draw minus 9.14, truncated toward zero.
  const int draw = kit::rng::DrawGame(static_cast<int>(2 * size / spread + 1));
  return static_cast<int>(draw - size / spread);
}
}  // namespace

void DropItems(const CL_OBJECT_DATA& object, double count, double spread) {
  // Because count is a double, a fractional count rounds up: 5.5 drops six items.
  for (int i = 0; i < count; ++i) {
    const int ry = Offset(object.height, spread);
    const int rx = Offset(object.width, spread);
    g_objectWorld->SpawnItem(object.x + rx, object.y + ry, object.layer);
  }
}
