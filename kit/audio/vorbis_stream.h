#pragma once
// An Ogg Vorbis stream decoded through vorbisfile's callbacks over a ByteSource: the file layer
// for streamed music, memory for sounds decoded whole.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>

#include "kit/audio/byte_source.h"

namespace kit::audio {

class VorbisStream {
 public:
  // nullptr when the bytes are not an Ogg Vorbis stream.
  static std::unique_ptr<VorbisStream> Open(std::unique_ptr<ByteSource> source);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int Rate() const { return rate_; }
  std::int64_t TotalFrames() const { return totalFrames_; }
  // Decodes up to maxFrames frames as interleaved stereo (mono doubled, channels past two
  // dropped). Frames decoded; 0 at the end of the stream or on an unrecoverable error.
  int ReadStereo(float* out, int maxFrames);
  // Moves to frame (clamped to the stream). False when the stream cannot seek.
  bool SeekFrame(std::int64_t frame);
  // The frame the next ReadStereo starts at.
  std::int64_t TellFrame();

 private:
  VorbisStream() = default;
  std::unique_ptr<ByteSource> source_;
  OggVorbis_File file_{};
  int rate_ = 0;
  std::int64_t totalFrames_ = 0;
};

}  // namespace kit::audio
