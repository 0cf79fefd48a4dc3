#pragma once
// One open movie: a Theora clip shown in a kit image, played against the kit's clock. Frames are
// decoded on the main thread when the movie is serviced, up to the frame for the play time, and
// the latest one is uploaded into the image.
#include <cstdint>
#include <memory>

#include "kit/movie/theora_clip.h"

namespace kit::movie {

class MoviePlayer {
 public:
  MoviePlayer(std::unique_ptr<TheoraClip> clip, int image);

  void Play();
  void Pause();
  bool IsPlaying() const { return playing_; }
  // Decodes up to the frame for the current play time and uploads it.
  void Service();
  std::int64_t PositionUs() const { return positionUs_; }
  int image() const { return image_; }

 private:
  std::unique_ptr<TheoraClip> clip_;
  int image_;
  bool playing_ = false;
  std::int64_t positionUs_ = 0;
  std::int64_t startedAtUs_ = 0;  // kit clock time at which position 0 would have been
};

}  // namespace kit::movie
