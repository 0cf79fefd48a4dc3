#pragma once
// Items dropped around a shot-down object: for each, a y offset and then an x offset drawn from
// the game's generator within ±size / spread (the y draw first), and an item at the object's
// position plus the offsets.
#include "shell/sprites/object_data.h"

void DropItems(const CL_OBJECT_DATA& object, double count, double spread);
