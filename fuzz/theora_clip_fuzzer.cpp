// Fuzzes the Theora clip as a movie plays it: opened from bytes, then decoded forward frame by
// frame (sometimes skipping) up to a budget. An open clip has sides 1..4096 and a picture of four
// bytes a pixel at every step; frames only go forward, an ended clip stays ended, and the frame
// shown at the time a frame starts is never a later one (times in microseconds round down).
#include <cstdint>
#include <vector>

#include "kit/movie/theora_clip.h"

namespace {

constexpr std::int64_t kMaxFrames = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto clip = kit::movie::TheoraClip::Open(std::vector<std::uint8_t>(data, data + size));
  if (!clip) return 0;
  const int width = clip->Width();
  const int height = clip->Height();
  if (width < 1 || height < 1 || width > 4096 || height > 4096 || clip->CurrentFrame() != 0)
    __builtin_trap();
  const std::size_t pictureBytes = static_cast<std::size_t>(width) * height * 4;

  // Steps of 1 or 2 frames as the input's size says, as a slow machine skips frames.
  const std::int64_t step = 1 + static_cast<std::int64_t>(size % 2);
  std::int64_t previous = 0;
  for (std::int64_t frame = step; frame <= kMaxFrames; frame += step) {
    const bool ended = clip->Ended();
    const bool changed = clip->AdvanceTo(frame);
    if ((ended && (changed || !clip->Ended())) || clip->CurrentFrame() < previous ||
        clip->CurrentFrame() > frame || clip->Rgba().size() != pictureBytes) {
      __builtin_trap();
    }
    previous = clip->CurrentFrame();
  }
  std::int64_t shownBefore = 0;
  for (std::int64_t frame = 0; frame < 1000; frame += 37) {
    const std::int64_t shown = clip->FrameAt(clip->TimeOfFrame(frame));
    if (shown > frame || shown < shownBefore) __builtin_trap();
    shownBefore = shown;
  }
  return 0;
}
