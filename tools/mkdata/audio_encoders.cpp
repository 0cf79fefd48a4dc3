// WAV and Ogg Vorbis encoding.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/mkdata/audio.h"

namespace mkdata {
namespace {

// Writes the low bytes first, so 0x12345678 with bytes 2 appends 0x78 then 0x56; higher bytes are
// dropped.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Byte by byte: GCC 12 at -O3 misreads an initializer-list insert into an empty vector as an
// overflow.
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// Owns the libvorbis and libogg encoder state.
class VorbisEncoder {
 public:
  VorbisEncoder(int channels, float quality, int serial) {
    vorbis_info_init(&info_);
    // If this fails the constructor throws and the destructor never runs, so the info is cleared
    // here.
    if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) {
      vorbis_info_clear(&info_);
      throw std::runtime_error("libvorbisenc refuses the encoding settings");
    }
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "TITLE", "VEXEL ORVANE");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serial);
  }
  // Clears in the reverse order of initialisation.
  ~VorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  std::vector<std::uint8_t> Encode(const SampleBuffer& buffer) {
    ogg_packet header, commentHeader, codeHeader;
    // The three header packets are flushed onto their own pages before any audio, so each stream
    // starts with a page holding only headers.
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &commentHeader);
    ogg_stream_packetin(&stream_, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    const std::size_t chunk = 4096;
    std::size_t frames = buffer.Frames();
    // Feeds the encoder in chunks of at most 4096 frames: 10000 frames go in as 4096, 4096 and
    // 1808.
    for (std::size_t start = 0; start < frames; start += chunk) {
      std::size_t n = std::min(chunk, frames - start);
      float** in = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      // Interleaved samples are split into the per-channel arrays that libvorbis expects.
      for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < buffer.channels; ++c)
          in[c][i] = buffer.samples[(start + i) * buffer.channels + c];
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      Drain();
    }
    // A write of zero frames marks the end of input, so the final drain emits the last packets and
    // the end-of-stream page.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain();
    // The output is moved out, leaving out_ in a moved-from state.
    return std::move(out_);
  }

 private:
  void Append(const ogg_page& page) {
    // An Ogg page is its header bytes followed by its body bytes.
    out_.insert(out_.end(), page.header, page.header + page.header_len);
    out_.insert(out_.end(), page.body, page.body + page.body_len);
  }
  void Drain() {
    // Each finished block is analysed and passed through the bitrate manager, and every packet it
    // releases goes into the stream; full pages are appended as soon as they are ready.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          Append(page);
          if (ogg_page_eos(&page)) break;
        }
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav(const SampleBuffer& buffer) {
  std::vector<std::uint8_t> out;
  // Two bytes per sample over all channels: one second of mono is 44100 samples and 88200 data
  // bytes.
  std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
  out.reserve(44 + std::size_t{dataBytes});
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
  // data, so 88236 for the example above.
  PutLe(out, 36 + dataBytes, 4);
  PutTag(out, "WAVEfmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint32_t>(buffer.channels), 2);
  PutLe(out, kSampleRate, 4);
  // Byte rate is rate times channels times two bytes, so 176400 for stereo; the next field is the
  // bytes per frame.
  PutLe(out, static_cast<std::uint32_t>(kSampleRate * buffer.channels * 2), 4);
  PutLe(out, static_cast<std::uint32_t>(buffer.channels * 2), 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  for (float s : buffer.samples) {
    // tanh already maps into -1..1; the clamp and the 32767 scale keep every value within
    // -32767..32767.
    float soft = std::tanh(s);
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(soft, -1.0f, 1.0f) * 32767.0f));
    PutLe(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

std::vector<std::uint8_t> EncodeOggVorbis(const SampleBuffer& buffer, float quality, int serial) {
  VorbisEncoder encoder(buffer.channels, quality, serial);
  return encoder.Encode(buffer);
}

// Phase is in cycles, so a phase of 0.25 gives 1.
float Sine(double phase) {
  return static_cast<float>(std::sin(phase * 6.283185307179586));
}
float Square(double phase, float duty) {
  // Only the fractional part of the phase matters: with duty 0.5, phase 1.3 gives 1 and phase 1.7
  // gives -1.
  return phase - std::floor(phase) < duty ? 1.0f : -1.0f;
}
float Saw(double phase) {
  return static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
}
// This rises from -1 at p 0 to 1 at p 0.5 and falls back; p 0.75 gives 0.
float Triangle(double phase) {
  double p = phase - std::floor(phase);
  return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}
// With attack 0 the ramp is skipped because t is already at least 0, so no division happens and
// the result starts at 1.
float Envelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

}  // namespace mkdata
