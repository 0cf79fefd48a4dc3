#pragma once
// Music streamed from Ogg Vorbis. The sound-service thread decodes ahead into a queue of chunks
// (Service); the audio callback only takes frames from that queue (MixInto), so it never waits
// for the file layer. A looped play goes on from the loop point when the track ends.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/audio/sound.h"
#include "kit/audio/vorbis_stream.h"

namespace kit::audio {

class StreamSound final : public Sound {
 public:
  // How far the service thread decodes ahead, in mixer frames.
  static constexpr int kQueueFrames = 8192;
  // Source frames decoded at a time.
  static constexpr int kChunkFrames = 2048;

  StreamSound(std::unique_ptr<VorbisStream> stream, int mixRate);
  ~StreamSound() override;

  void Play(bool loop, bool fromStart) override;
  void Stop() override;
  bool IsPlaying() const override { return playing_; }
  void SetLoopPointMs(int ms) override;
  void MixInto(float* mix, int frames, float leftGain, float rightGain) override;
  std::int64_t PositionFrames() const override;

  // Called with the mixer's lock held in lock; decodes one chunk with the lock released when
  // the queue wants more. True when it decoded something.
  bool Service(std::unique_lock<std::mutex>& lock);

 private:
  struct Chunk {
    std::vector<float> samples;  // interleaved stereo at the mixer's rate
    std::int64_t sourceStart = 0;
    int sourceFrames = 0;
    bool last = false;  // the track ends after this chunk
  };
  // Used by the service thread alone, with the lock released. The mixer keeps the whole sound
  // alive across that decode (Mixer::ServiceStreams holds its entry).
  class Decoder;

  void ClearQueue();

  std::unique_ptr<Decoder> decoder_;
  int sourceRate_;
  std::int64_t sourceFrames_;
  bool playing_ = false;
  bool loop_ = false;
  std::int64_t loopFrame_ = 0;
  std::int64_t position_ = 0;  // source frame being heard, or where a resume starts
  // Bumped by every Play and Stop: chunks decoded for an older request are dropped.
  std::uint64_t request_ = 0;
  std::int64_t requestStart_ = 0;
  std::deque<Chunk> queue_;
  std::size_t frontOffset_ = 0;  // mixer frames already taken from queue_.front()
  int queuedFrames_ = 0;
  bool endQueued_ = false;
};

}  // namespace kit::audio
