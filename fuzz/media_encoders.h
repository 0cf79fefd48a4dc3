#pragma once
// Small media files for the seeds (and the textures the model target's seeds name), made with the
// reference encoders: PNG of every colour type, Ogg Vorbis, Ogg Theora, PCM WAV.
#include <cstdint>
#include <vector>

namespace fuzz_seeds {

using Bytes = std::vector<std::uint8_t>;

struct PngShape {
  int width = 2, height = 2;
  int colourType = 6;  // libpng's PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  bool transparency = false;  // a tRNS chunk (palette and grey/RGB without alpha)
};
Bytes EncodePng(const PngShape& shape);
// A 2 x 2 RGBA picture.
Bytes SmallPng();

// A short tone, frames long, at the rate with the channel count.
Bytes EncodeVorbis(int channels, int rate, int frames);
// A few frames of moving bars; the picture at (picX, picY) inside a frame rounded up to 16.
// pixelFormat is libtheora's TH_PF_*.
Bytes EncodeTheora(int width, int height, int picX, int picY, int pixelFormat, int frames);
// 16- or 8-bit PCM.
Bytes EncodeWav(int channels, int rate, int bits, int frames);

}  // namespace fuzz_seeds
