// Seeds of png_image, vorbis_stream, clip_decoder and theora_clip: small valid files in the shapes
// each reader takes (every PNG colour type, mono and stereo Vorbis at several rates, Theora in its
// three pixel formats with and without a picture offset, 8- and 16-bit WAV).
#include <png.h>
#include <theora/codec.h>

#include "media_encoders.h"
#include "seeds.h"

namespace fuzz_seeds {
namespace {

Bytes Prefixed(std::uint8_t first, const Bytes& bytes) {
  Bytes out{first};
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace

void WriteMediaSeeds(const std::filesystem::path& root) {
  const std::filesystem::path png = root / "png_image";
  Write(png / "rgba", EncodePng({3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8}));
  Write(png / "rgb16", EncodePng({2, 3, PNG_COLOR_TYPE_RGB, 16}));
  Write(png / "palette_trns", EncodePng({5, 2, PNG_COLOR_TYPE_PALETTE, 8, false, true}));
  Write(png / "grey1", EncodePng({9, 3, PNG_COLOR_TYPE_GRAY, 1}));
  Write(png / "grey_alpha_interlaced", EncodePng({9, 9, PNG_COLOR_TYPE_GRAY_ALPHA, 8, true}));

  const Bytes mono = EncodeVorbis(1, 8000, 900);
  const Bytes stereo = EncodeVorbis(2, 22050, 1500);
  const std::filesystem::path vorbis = root / "vorbis_stream";
  Write(vorbis / "mono_8000", mono);
  Write(vorbis / "stereo_22050", stereo);
  Write(vorbis / "three_channels", EncodeVorbis(3, 44100, 600));

  // The first byte picks the mixer's rate (see the target).
  const std::filesystem::path clip = root / "clip_decoder";
  Write(clip / "wav16_stereo", Prefixed(0, EncodeWav(2, 22050, 16, 40)));
  Write(clip / "wav8_mono", Prefixed(3, EncodeWav(1, 11025, 8, 50)));
  Write(clip / "wav16_same_rate", Prefixed(1, EncodeWav(1, 48000, 16, 30)));
  Write(clip / "ogg_mono", Prefixed(2, mono));

  const std::filesystem::path theora = root / "theora_clip";
  Write(theora / "420", EncodeTheora(16, 16, 0, 0, TH_PF_420, 3));
  Write(theora / "422_offset", EncodeTheora(20, 12, 2, 4, TH_PF_422, 3));
  Write(theora / "444", EncodeTheora(8, 8, 0, 0, TH_PF_444, 2));
}

}  // namespace fuzz_seeds
