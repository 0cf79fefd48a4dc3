/*
 * Plays a Vorbis stream by splitting the work between threads. Play, Stop and MixInto only touch a
 * queue of resampled chunks and a request counter. Service, called from the sound-service thread,
 * decodes the next chunk with the mixer lock released. Each Play that repositions the sound, and
 * each Stop, bumps request_. The Decoder seeks when it sees a new request, and a chunk decoded
 * under an older request is dropped. position_ follows the played chunk in source frames.
 */
#include "kit/audio/stream_sound.h"

#include <algorithm>

#include "kit/audio/resampler.h"

namespace kit::audio {

class StreamSound::Decoder {
 public:
  Decoder(std::unique_ptr<VorbisStream> stream, int mixRate)
      : stream_(std::move(stream)), resampler_(stream_->Rate(), mixRate) {}

  // Positions the stream for the request when it is a new one.
  void Follow(std::uint64_t request, std::int64_t start) {
    // The Decoder is used only from Service under the mixer's serviceMutex_. For an unchanged
    // request it carries on from where it left off.
    if (request == request_) return;
    request_ = request;
    Seek(start);
  }

  // The next chunk: frames up to the end of the track, then (looping) on from the loop point.
  Chunk Decode(bool loop, std::int64_t loopFrame) {
    Chunk chunk;
    if (atEnd_) {
      // At the end without looping, the decoder returns an empty chunk marked last, so MixInto can
      // stop the sound.
      if (!loop) {
        chunk.sourceStart = stream_->TotalFrames();
        chunk.last = true;
        return chunk;
      }
      Seek(loopFrame < stream_->TotalFrames() ? loopFrame : 0);
    }
    chunk.sourceStart = stream_->TellFrame();
    decoded_.resize(2 * kChunkFrames);
    chunk.sourceFrames = stream_->ReadStereo(decoded_.data(), kChunkFrames);
    resampler_.Process(decoded_.data(), chunk.sourceFrames, &chunk.samples);
    // A short read is taken as the end of the track.
    if (chunk.sourceFrames < kChunkFrames) {
      atEnd_ = true;
      // An empty chunk right after a seek means the stream has nothing to loop over.
      chunk.last = !loop || (chunk.sourceFrames == 0 && justSeeked_);
    }
    justSeeked_ = false;
    return chunk;
  }

 private:
  void Seek(std::int64_t frame) {
    // A failed seek is treated as being at the end.
    atEnd_ = !stream_->SeekFrame(frame);
    justSeeked_ = true;
    // The reset keeps the interpolation from blending across the jump.
    resampler_.Reset();
  }

  std::unique_ptr<VorbisStream> stream_;
  LinearResampler resampler_;
  std::vector<float> decoded_;
  std::uint64_t request_ = 0;
  bool atEnd_ = false;
  bool justSeeked_ = false;
};

StreamSound::StreamSound(std::unique_ptr<VorbisStream> stream, int mixRate)
    : sourceRate_(stream->Rate()), sourceFrames_(stream->TotalFrames()) {
  decoder_ = std::make_unique<Decoder>(std::move(stream), mixRate);
}

StreamSound::~StreamSound() = default;

void StreamSound::ClearQueue() {
  queue_.clear();
  frontOffset_ = 0;
  queuedFrames_ = 0;
  endQueued_ = false;
}

void StreamSound::Play(bool loop, bool fromStart) {
  loop_ = loop;
  // The loop flag is updated even when the call returns early because the sound is already
  // playing.
  if (playing_ && !fromStart) return;
  ClearQueue();
  // On resume, position_ is wherever mixing left it, or 0 after the track played out.
  position_ = fromStart ? 0 : position_;
  requestStart_ = position_;
  ++request_;
  playing_ = true;
}

void StreamSound::Stop() {
  if (!playing_) return;
  playing_ = false;
  ClearQueue();
  ++request_;
}

void StreamSound::SetLoopPointMs(int ms) {
  loopFrame_ = static_cast<std::int64_t>(std::max(ms, 0)) * sourceRate_ / 1000;
}

std::int64_t StreamSound::PositionFrames() const {
  return position_;
}

void StreamSound::MixInto(float* mix, int frames, float leftGain, float rightGain) {
  int done = 0;
  while (playing_ && done < frames && !queue_.empty()) {
    Chunk& chunk = queue_.front();
    const std::size_t chunkFrames = chunk.samples.size() / 2;
    const int count =
        static_cast<int>(std::min<std::size_t>(frames - done, chunkFrames - frontOffset_));
    AddScaledStereo(chunk.samples.data() + 2 * frontOffset_, count, leftGain, rightGain,
                    mix + 2 * done);
    done += count;
    frontOffset_ += static_cast<std::size_t>(count);
    // queuedFrames_ counts frames at the mixer's rate, not the source rate.
    queuedFrames_ -= count;
    if (frontOffset_ < chunkFrames) {
      // This maps the output offset back to source frames. For example, a chunk of 4096 source
      // frames resampled to 8192 frames, at offset 2048, gives sourceStart + 1024.
      position_ = chunk.sourceStart + static_cast<std::int64_t>(frontOffset_) * chunk.sourceFrames /
                                          static_cast<std::int64_t>(chunkFrames);
      continue;
    }
    position_ = chunk.sourceStart + chunk.sourceFrames;
    const bool last = chunk.last;
    queue_.pop_front();
    frontOffset_ = 0;
    if (last) {
      // The track has played out: it stops, and a resume starts it again from the beginning.
      playing_ = false;
      position_ = 0;
      ClearQueue();
      ++request_;
    }
  }
  // A queue that ran dry leaves silence; the service thread catches up.
}

bool StreamSound::Service(std::unique_lock<std::mutex>& lock) {
  // Returns false when there is nothing to do: the sound is stopped, its end is already queued, or
  // its queue is full.
  if (!playing_ || endQueued_ || queuedFrames_ >= kQueueFrames) return false;
  Decoder* const decoder = decoder_.get();
  // These are copied under the lock because mixer calls can change the fields during the decode.
  const std::uint64_t request = request_;
  const std::int64_t start = requestStart_;
  const bool loop = loop_;
  const std::int64_t loopFrame = loopFrame_ < sourceFrames_ ? loopFrame_ : 0;

  lock.unlock();
  decoder->Follow(request, start);
  Chunk chunk = decoder->Decode(loop, loopFrame);
  lock.lock();

  // The chunk is discarded but true is still returned, so the service loop comes back soon for the
  // new request.
  if (request != request_ || !playing_) return true;  // the request changed meanwhile
  queuedFrames_ += static_cast<int>(chunk.samples.size() / 2);
  // Once the last chunk is queued, decoding stops until a Play or Stop clears the queue.
  endQueued_ = chunk.last;
  queue_.push_back(std::move(chunk));
  return true;
}

}  // namespace kit::audio
