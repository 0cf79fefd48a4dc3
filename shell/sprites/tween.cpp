/*
 * Runs delayed writes: AddTween fills a free slot, StepTweens counts it down on each call, then
 * writes its value into the target and frees the slot. Link slots instead copy their source plus
 * an offset into their target on every StepLinks call.
 */
#include "shell/sprites/sprite_object.h"

void AddTween(TWEEN_SLOT* slots, void* target, double value, int type, int frames) {
  // A count of 0 writes on the next StepTweens call.
  if (frames < 0) return;
  // The first inactive slot is taken; when all slots are active, the tween is dropped without
  // notice.
  for (int i = 0; i < kTweenSlotCount; ++i) {
    TWEEN_SLOT& slot = slots[i];
    if (slot.active == 1) continue;
    slot.active = 1;
    slot.framesLeft = frames;
    slot.valueType = type;
    slot.target = target;
    slot.value = value;
    return;
  }
}

void StepTweens(TWEEN_SLOT* slots) {
  for (int i = 0; i < kTweenSlotCount; ++i) {
    TWEEN_SLOT& slot = slots[i];
    if (!slot.active) continue;
    // A slot added with frames 2 steps to 1, then to 0, and writes on the third call.
    if (slot.framesLeft > 0) {
      --slot.framesLeft;
      continue;
    }
    switch (slot.valueType) {
      // Any nonzero value is stored as 1.
      case kTweenByte:
        *static_cast<std::uint8_t*>(slot.target) = slot.value != 0 ? 1 : 0;
        break;
      case kTweenInt:
        *static_cast<int*>(slot.target) = static_cast<int>(slot.value);
        break;
      case kTweenDouble:
        *static_cast<double*>(slot.target) = slot.value;
        break;
      default:
        break;
    }
    // An unknown type writes nothing, but its slot is still freed.
    slot = TWEEN_SLOT{};
    slot.framesLeft = -1;
  }
}

void ClearTweens(TWEEN_SLOT* slots) {
  for (int i = 0; i < kTweenSlotCount; ++i) slots[i] = TWEEN_SLOT{};
}

void AddLink(LINK_SLOT* links, double* target, const double* source, double value) {
  for (int i = 0; i < kLinkSlotCount; ++i) {
    LINK_SLOT& link = links[i];
    if (link.active == 1) continue;
    link.active = 1;
    link.target = target;
    link.source = source;
    link.value = value;
    return;
  }
}

void ClearLinks(LINK_SLOT* links) {
  for (int i = 0; i < kLinkSlotCount; ++i) links[i] = LINK_SLOT{};
}

void StepLinks(LINK_SLOT* links) {
  for (int i = 0; i < kLinkSlotCount; ++i) {
    const LINK_SLOT& link = links[i];
    if (link.active) *link.target = *link.source + link.value;
  }
}
