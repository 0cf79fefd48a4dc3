#pragma once
// Sound files decoded whole into a clip at the mixer's rate: WAV, or Ogg Vorbis told by its
// "OggS" signature.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kit/audio/clip_sound.h"

namespace kit::audio {

// nullptr when the bytes are neither a valid WAV nor an Ogg Vorbis stream. The bytes are taken
// over: an Ogg stream is decoded from them where they are.
std::shared_ptr<const StereoClip> DecodeClip(std::vector<std::uint8_t> bytes, int mixRate);

bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

}  // namespace kit::audio
