#include "shell/sprites/anim.h"

namespace {
// The entry the player points at, or null when its set or animation index is out of range.
const ANIM_ENTRY* FindEntry(const ANIM_PLAYER& player) {
  if (player.setIndex < 0 || player.setIndex >= kAnimSetCount) return nullptr;
  if (player.current < 0 || player.current >= kAnimEntryCount) return nullptr;
  return &g_animSets[player.setIndex].entries[player.current];
}
}  // namespace

int StepAnimPlayer(ANIM_PLAYER& p) {
  const ANIM_ENTRY* entry = FindEntry(p);
  if (entry == nullptr) return -1;
  const int ticksPerFrame = g_animSets[p.setIndex].ticksPerFrame;

  if (p.runningBack == 1) {
    if (p.tickCounter == ticksPerFrame) {
      --p.frameIndex;
      p.tickCounter = 0;
    }
    if (p.frameIndex <= -1 && p.pending != p.current) {
      p.tickCounter = 0;
      p.frameIndex = 0;
      p.current = p.pending;
      p.runningBack = 0;
    }
  } else {
    if (p.tickCounter == ticksPerFrame) {
      ++p.frameIndex;
      p.tickCounter = 0;
    }
    if (p.frameIndex == entry->frameCount) {
      if (entry->next < 0) {
        p.frameIndex = entry->frameCount - entry->backStep;
      } else if (entry->next != p.current) {
        if (entry->goBack && p.frameIndex > -1) {
          p.pending = entry->next;
          p.runningBack = 1;
          p.frameIndex = entry->frameCount - entry->backStep - 1;
        } else {
          p.tickCounter = 0;
          p.current = entry->next;
          p.runningBack = 0;
          p.frameIndex = 0;
        }
      }
    }
  }
  ++p.tickCounter;

  // The player may now stand on another animation, or outside this one's frames (an empty
  // animation, or a hand-over to itself): nothing is drawn then.
  entry = FindEntry(p);
  if (entry == nullptr || p.frameIndex < 0 || p.frameIndex >= entry->frameCount) return -1;
  return entry->frames[static_cast<std::size_t>(p.frameIndex)];
}

void RequestAnimation(ANIM_PLAYER& p, int n) {
  if (n == p.current) return;
  const ANIM_ENTRY* entry = FindEntry(p);
  if (entry != nullptr && entry->goBack && p.frameIndex > -1) {
    if (p.runningBack == 1 && p.pending == n) return;
    p.pending = n;
    p.frameIndex = entry->frameCount - entry->backStep - 1;
    p.runningBack = 1;
    return;
  }
  p.current = n;
  p.runningBack = 0;
  p.frameIndex = 0;
  p.tickCounter = 0;
}
