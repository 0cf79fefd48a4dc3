// Fuzzes the Ogg Vorbis stream as music plays it: opened from bytes in memory, read in pieces of
// changing size, sought (to the start, the middle, the end, and outside the stream) and read on.
// Every read stays within the piece asked for (the buffers are exact, so the sanitizer sees a
// frame too many) and the position is never negative.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "kit/audio/byte_source.h"
#include "kit/audio/vorbis_stream.h"

namespace {

// Enough to decode a few seconds at most, so one input never takes long.
constexpr int kMaxFramesRead = 1 << 17;

void ReadSome(kit::audio::VorbisStream& stream, int piece, int budget) {
  std::vector<float> buffer(2 * static_cast<std::size_t>(piece));
  while (budget > 0) {
    const int got = stream.ReadStereo(buffer.data(), piece);
    if (got < 0 || got > piece) __builtin_trap();
    if (got == 0) break;
    budget -= got;
  }
  if (stream.TellFrame() < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto stream = kit::audio::VorbisStream::Open(
      std::make_unique<kit::audio::MemorySource>(std::vector<std::uint8_t>(data, data + size)));
  if (!stream) return 0;
  if (stream->Rate() < 1 || stream->TotalFrames() < 0) __builtin_trap();

  // The piece sizes come from the input, so odd sizes are tried too.
  const int piece = 1 + static_cast<int>(size % 4096);
  ReadSome(*stream, piece, kMaxFramesRead);
  const std::int64_t total = stream->TotalFrames();
  for (const std::int64_t target : {total / 2, std::int64_t{0}, total, std::int64_t{-5},
                                    std::numeric_limits<std::int64_t>::max()}) {
    if (stream->SeekFrame(target)) ReadSome(*stream, 1 + piece / 3, 4096);
  }
  return 0;
}
