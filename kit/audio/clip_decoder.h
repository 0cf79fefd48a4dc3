#pragma once
// Sound files decoded whole into a clip at the mixer's rate: WAV, or Ogg Vorbis told by its
// "OggS" signature.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kit/audio/clip_sound.h"

namespace kit::audio {

// The longest clip decoded whole: 256 MiB of stereo float frames at the mixer's rate (about 12
// minutes at 44.1 kHz), the cap of a file read whole. A file's rate comes from the file, so a
// short file claiming a rate of a few hertz would otherwise convert into gigabytes.
inline constexpr std::int64_t kMaxClipFrames =
    (std::int64_t{256} << 20) / static_cast<std::int64_t>(2 * sizeof(float));

// nullptr when the bytes are neither a valid WAV nor an Ogg Vorbis stream, or when the clip at
// the mixer's rate would be longer than kMaxClipFrames. The bytes are taken over: an Ogg stream is
// decoded from them where they are.
std::shared_ptr<const StereoClip> DecodeClip(std::vector<std::uint8_t> bytes, int mixRate);

bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

}  // namespace kit::audio
