/*
 * Plays one shared, decoded clip on a fixed set of voices, each with its own frame position and
 * loop flag. Play takes a free voice, or else the one with the oldest start serial. Stop saves the
 * newest voice's frame in resumeFrame_ and then silences every voice. MixInto advances each active
 * voice, wraps looping voices to the loop point, and ends the others at the clip's end.
 */
#include "kit/audio/clip_sound.h"

#include <algorithm>

namespace kit::audio {

ClipSound::ClipSound(std::shared_ptr<const StereoClip> clip, int voices)
    : clip_(std::move(clip)),
      voices_(static_cast<std::size_t>(std::clamp(voices, 1, kMaxVoices))) {}

const ClipSound::Voice* ClipSound::NewestActive() const {
  const Voice* newest = nullptr;
  for (const Voice& v : voices_) {
    if (v.active && (newest == nullptr || v.startSerial > newest->startSerial)) newest = &v;
  }
  return newest;
}

void ClipSound::Play(bool loop, bool fromStart) {
  // A resume while any voice is playing does nothing, but fromStart always starts another voice.
  if (!fromStart && IsPlaying()) return;
  Voice* chosen = nullptr;
  for (Voice& v : voices_) {
    if (!v.active) {
      chosen = &v;
      break;
    }
    // When every voice is busy, the smallest startSerial wins, which is the voice that started
    // longest ago.
    if (chosen == nullptr || v.startSerial < chosen->startSerial) chosen = &v;
  }
  chosen->active = true;
  chosen->loop = loop;
  chosen->frame = fromStart ? 0 : resumeFrame_;
  chosen->startSerial = ++serial_;
  // The saved position is used only once, so a second resume without a Stop in between starts from
  // frame 0.
  resumeFrame_ = 0;
}

void ClipSound::Stop() {
  if (const Voice* newest = NewestActive()) resumeFrame_ = newest->frame;
  for (Voice& v : voices_) v.active = false;
}

bool ClipSound::IsPlaying() const {
  return NewestActive() != nullptr;
}

int ClipSound::ActiveVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void ClipSound::SetLoopPointMs(int ms) {
  // The clip's rate is the mixer's rate, so 1500 ms at 44100 Hz gives 66150 frames.
  loopFrame_ = static_cast<std::int64_t>(std::max(ms, 0)) * clip_->rate / 1000;
}

std::int64_t ClipSound::PositionFrames() const {
  const Voice* newest = NewestActive();
  return newest != nullptr ? newest->frame : resumeFrame_;
}

void ClipSound::MixInto(float* mix, int frames, float leftGain, float rightGain) {
  const std::int64_t length = clip_->Frames();
  // A loop point at or past the end falls back to the start of the clip.
  const std::int64_t loopStart = loopFrame_ < length ? loopFrame_ : 0;
  for (Voice& v : voices_) {
    int done = 0;
    while (v.active && done < frames) {
      if (v.frame >= length) {
        // Without the length check, an empty looping clip would reset to the loop start forever
        // and never leave the loop.
        if (v.loop && length > 0) {
          v.frame = loopStart;
        } else {
          v.active = false;  // ended: a later resume starts from the beginning
          break;
        }
      }
      // At this point v.frame is below length, so count is at least 1 and each pass makes
      // progress.
      const int count = static_cast<int>(std::min<std::int64_t>(frames - done, length - v.frame));
      AddScaledStereo(clip_->samples.data() + 2 * v.frame, count, leftGain, rightGain,
                      mix + 2 * done);
      v.frame += count;
      done += count;
      // Ending the voice here makes IsPlaying false right after the mix that played its last
      // frame.
      if (v.frame >= length && !v.loop) v.active = false;
    }
  }
}

}  // namespace kit::audio
