// Movie slots: a short clip shown as an image for a fixed number of frames.
#include <cstring>

#include "kit/base/clock.h"
#include "kit/gfx.h"
#include "kit/movie.h"
#include "shell/sound/sound.h"

constinit MOVIE_SLOT g_movieSlots[kMovieSlotCount] = {};

namespace {

// The first picture is due once the clip has played 2 ms; the slot waits for that so that the
// caller's first draw shows it.
constexpr int kFirstPictureMs = 2;
// The wait is bounded: a clip that opened but does not advance (a stalled decoder, a frozen test
// clock) starts anyway after this many 1 ms polls.
constexpr int kMaxStartPolls = 250;

bool IsMovieSlot(int index) {
  return index >= 0 && index < kMovieSlotCount;
}

}  // namespace

void StartMovieSlot(int index) {
  if (!IsMovieSlot(index)) return;
  MOVIE_SLOT& slot = g_movieSlots[index];
  if (slot.image != -1) return;  // already playing
  slot.image = kit::movie::Open(slot.path);
  if (slot.image == -1) return;  // a clip that does not open leaves the slot idle
  kit::movie::Play(slot.image);
  for (int poll = 0; poll < kMaxStartPolls && kit::movie::PositionMs(slot.image) < kFirstPictureMs;
       ++poll) {
    kit::clock::SleepMs(1);
  }
  slot.frameCounter = 0;
  slot.lifetime = kMovieLifetimeFrames;
}

void SetMovieSlotPath(int index, const char* path) {
  if (!IsMovieSlot(index)) return;
  MOVIE_SLOT& slot = g_movieSlots[index];
  std::strncpy(slot.path, path, sizeof slot.path - 1);
  slot.path[sizeof slot.path - 1] = '\0';
}

void ServiceMovieSlots() {
  // A slot whose frame counter reaches its lifetime is stopped and emptied; every slot, idle or
  // not, counts on.
  for (MOVIE_SLOT& slot : g_movieSlots) {
    if (slot.frameCounter == slot.lifetime) {
      kit::movie::Pause(slot.image);
      kit::gfx::DeleteImage(slot.image);
      slot.image = -1;
    }
    ++slot.frameCounter;
  }
}

void ResetMovieSlots() {
  for (MOVIE_SLOT& slot : g_movieSlots) {
    slot.image = -1;
    slot.frameCounter = -1;
    slot.lifetime = 0;
  }
}
