#include "kit/movie/movie_player.h"

#include "kit/base/clock.h"
#include "kit/gfx/internal.h"

namespace kit::movie {

MoviePlayer::MoviePlayer(std::unique_ptr<TheoraClip> clip, int image)
    : clip_(std::move(clip)), image_(image) {}

void MoviePlayer::Play() {
  if (playing_ || clip_->Ended()) return;
  startedAtUs_ = clock::NowUs() - positionUs_;
  playing_ = true;
}

void MoviePlayer::Pause() {
  Service();
  playing_ = false;
}

void MoviePlayer::Service() {
  if (!playing_) return;
  positionUs_ = clock::NowUs() - startedAtUs_;
  const bool changed = clip_->AdvanceTo(clip_->FrameAt(positionUs_));
  if (clip_->Ended()) {
    // Played out: the last frame stays shown and the position stops at the clip's end.
    playing_ = false;
    positionUs_ = clip_->TimeOfFrame(clip_->CurrentFrame() + 1);
  }
  if (changed) {
    // Without pixels to keep, the frame is never turned into a picture.
    gfx::internal::UpdateImagePixels(
        image_, gfx::internal::ImagesKeepPixels() ? clip_->Rgba().data() : nullptr);
  }
}

}  // namespace kit::movie
