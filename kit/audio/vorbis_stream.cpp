/*
 * Adapts a ByteSource to vorbisfile through three callbacks and turns the decoded output into
 * interleaved stereo frames. VorbisStream keeps ownership of the source and passes vorbisfile only
 * its raw pointer, so the source lives as long as the OggVorbis_File reading it; the destructor's
 * ov_clear releases the decoder state.
 */
#include "kit/audio/vorbis_stream.h"

#include <algorithm>

namespace kit::audio {
namespace {

std::size_t ReadCallback(void* buffer, std::size_t size, std::size_t count, void* source) {
  if (size == 0) return 0;
  // Returns whole elements read: with size 4 and 10 bytes delivered, the answer is 2.
  return static_cast<ByteSource*>(source)->Read(buffer, size * count) / size;
}
int SeekCallback(void* source, ogg_int64_t offset, int origin) {
  // vorbisfile expects 0 on success and a negative value when a seek fails.
  return static_cast<ByteSource*>(source)->Seek(offset, origin) ? 0 : -1;
}
long TellCallback(void* source) {
  return static_cast<long>(static_cast<ByteSource*>(source)->Tell());
}

// The source is owned by VorbisStream, so vorbisfile is given no close function.
constexpr ov_callbacks kCallbacks = {ReadCallback, SeekCallback, nullptr, TellCallback};

}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::unique_ptr<ByteSource> source) {
  if (!source) return nullptr;
  std::unique_ptr<VorbisStream> stream(new VorbisStream());
  stream->source_ = std::move(source);
  // On failure vorbisfile has already cleared the OggVorbis_File; ov_clear on it stays harmless.
  if (ov_open_callbacks(stream->source_.get(), &stream->file_, nullptr, 0, kCallbacks) != 0) {
    return nullptr;
  }
  const vorbis_info* info = ov_info(&stream->file_, -1);
  // Streams that cannot seek are refused because SeekFrame relies on ov_pcm_seek.
  if (info == nullptr || info->channels < 1 || info->rate < 1 || ov_seekable(&stream->file_) == 0) {
    return nullptr;
  }
  stream->rate_ = static_cast<int>(info->rate);
  // A negative error from ov_pcm_total becomes a length of 0.
  stream->totalFrames_ = std::max<std::int64_t>(0, ov_pcm_total(&stream->file_, -1));
  return stream;
}

VorbisStream::~VorbisStream() {
  ov_clear(&file_);
}

int VorbisStream::ReadStereo(float* out, int maxFrames) {
  int done = 0;
  while (done < maxFrames) {
    float** pcm = nullptr;
    int link = 0;
    const long frames = ov_read_float(&file_, &pcm, maxFrames - done, &link);
    if (frames == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    // 0 marks the end and negative values an error; either stops with the frames gathered so far.
    if (frames <= 0) break;
    // Looked up on every read because each link of a chained stream can have its own channel
    // count.
    const vorbis_info* info = ov_info(&file_, link);
    const int right = info != nullptr && info->channels > 1 ? 1 : 0;
    for (long i = 0; i < frames; ++i) {
      out[2 * (done + i)] = pcm[0][i];
      out[2 * (done + i) + 1] = pcm[right][i];
    }
    done += static_cast<int>(frames);
  }
  return done;
}

bool VorbisStream::SeekFrame(std::int64_t frame) {
  return ov_pcm_seek(&file_, std::clamp<std::int64_t>(frame, 0, totalFrames_)) == 0;
}

std::int64_t VorbisStream::TellFrame() {
  return std::max<std::int64_t>(0, ov_pcm_tell(&file_));
}

}  // namespace kit::audio
