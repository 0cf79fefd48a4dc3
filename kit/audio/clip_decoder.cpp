/*
 * Decodes a whole sound file held in memory into a stereo float clip at the mixer's rate.
 * DecodeClip takes the Ogg path when the signature matches and otherwise tries WAV. Both paths
 * build interleaved stereo frames and pass them through a LinearResampler that appends to the
 * clip's samples. Each path returns nullptr, rather than a shortened clip, once the converted
 * length could pass kMaxClipFrames.
 */
#include "kit/audio/clip_decoder.h"

#include <cstring>
#include <limits>
#include <vector>

#include "kit/audio/byte_source.h"
#include "kit/audio/resampler.h"
#include "kit/audio/vorbis_stream.h"
#include "kit/audio/wav_decoder.h"

namespace kit::audio {
namespace {

// At most how many frames the converter makes of `frames` input frames at these rates: one every
// fromRate / toRate input frames, and one more for the position carried from the block before.
std::int64_t MostConvertedFrames(std::int64_t frames, int fromRate, int toRate) {
  if (fromRate == toRate) return frames;
  // For example, 1000 frames from 22050 Hz to 44100 Hz give 2000 + 2 = 2002, which bounds the
  // resampler's output from above.
  return static_cast<std::int64_t>(static_cast<double>(frames) * toRate / fromRate) + 2;
}

std::shared_ptr<const StereoClip> ClipFromWav(const WavData& wav, int mixRate) {
  const std::size_t frames = wav.samples.size() / static_cast<std::size_t>(wav.channels);
  // The frame count must also fit in an int, because LinearResampler::Process takes its count as
  // int.
  if (frames > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      MostConvertedFrames(static_cast<std::int64_t>(frames), wav.rate, mixRate) > kMaxClipFrames) {
    return nullptr;
  }
  // The right sample comes from the last channel, so mono fills both channels with the same
  // sample, and any channels between the first and the last are dropped.
  std::vector<float> stereo(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::size_t first = i * static_cast<std::size_t>(wav.channels);
    // Dividing by 32768 puts the samples into the float range that the mixer sums and later scales
    // by 32767.
    stereo[2 * i] = wav.samples[first] / 32768.0F;
    stereo[2 * i + 1] = wav.samples[first + static_cast<std::size_t>(wav.channels - 1)] / 32768.0F;
  }
  auto clip = std::make_shared<StereoClip>();
  clip->rate = mixRate;
  LinearResampler resampler(wav.rate, mixRate);
  resampler.Process(stereo.data(), static_cast<int>(frames), &clip->samples);
  return clip;
}

std::shared_ptr<const StereoClip> ClipFromOgg(std::vector<std::uint8_t> bytes, int mixRate) {
  auto stream = VorbisStream::Open(std::make_unique<MemorySource>(std::move(bytes)));
  if (!stream) return nullptr;
  auto clip = std::make_shared<StereoClip>();
  clip->rate = mixRate;
  LinearResampler resampler(stream->Rate(), mixRate);
  constexpr int kPiece = 4096;
  std::vector<float> piece(2 * kPiece);
  // The loop ends when ReadStereo returns 0 or less, which covers both the end of the stream and a
  // decode error.
  for (int got; (got = stream->ReadStereo(piece.data(), kPiece)) > 0;) {
    // The check runs before each piece is converted, so an oversized stream is abandoned as soon
    // as its next piece could pass the cap.
    if (clip->Frames() + MostConvertedFrames(got, stream->Rate(), mixRate) > kMaxClipFrames) {
      return nullptr;
    }
    resampler.Process(piece.data(), got, &clip->samples);
  }
  return clip;
}

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::shared_ptr<const StereoClip> DecodeClip(std::vector<std::uint8_t> bytes, int mixRate) {
  // Input shorter than four bytes, or without the signature, goes to the WAV decoder.
  if (LooksLikeOgg(bytes)) return ClipFromOgg(std::move(bytes), mixRate);
  const auto wav = DecodeWav(bytes);
  if (!wav) return nullptr;
  return ClipFromWav(*wav, mixRate);
}

}  // namespace kit::audio
