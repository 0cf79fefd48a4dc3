/*
 * Parses a RIFF WAVE buffer by walking its chunks from offset 12, keeping the single fmt and data
 * chunks in whatever order they come, then converting the data to interleaved 16-bit samples.
 * ParseFormat validates the fmt body, and DecodeWav refuses duplicate, truncated or missing
 * chunks, so every result it returns carries a checked format.
 */
#include "kit/audio/wav_decoder.h"

#include <cstring>

namespace kit::audio {
namespace {

constexpr int kFormatPcm = 1;
constexpr std::uint32_t kMaxRate = 384000;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
bool IdIs(const std::uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

std::optional<Format> ParseFormat(std::span<const std::uint8_t> chunk) {
  // Only the first 16 bytes are read; the bytes-per-second field at offset 8 and any extension are
  // ignored.
  if (chunk.size() < 16) return std::nullopt;
  const std::uint16_t tag = ReadU16(&chunk[0]);
  const std::uint16_t channels = ReadU16(&chunk[2]);
  const std::uint32_t rate = ReadU32(&chunk[4]);
  const std::uint16_t blockAlign = ReadU16(&chunk[12]);
  const std::uint16_t bits = ReadU16(&chunk[14]);
  if (tag != kFormatPcm) return std::nullopt;
  if (channels != 1 && channels != 2) return std::nullopt;
  if (bits != 8 && bits != 16) return std::nullopt;
  if (rate == 0 || rate > kMaxRate) return std::nullopt;
  // The block size must match exactly; for example, stereo 16-bit needs 4.
  if (blockAlign != channels * bits / 8) return std::nullopt;
  return Format{channels, static_cast<int>(rate), bits};
}

}  // namespace

std::optional<WavData> DecodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !IdIs(&bytes[0], "RIFF") || !IdIs(&bytes[8], "WAVE")) {
    return std::nullopt;
  }
  // The RIFF size may overstate the file (refused below chunk by chunk) but never extends it.
  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t offset = 12;
  while (bytes.size() - offset >= 8) {
    const std::uint8_t* header = &bytes[offset];
    // Held in 64 bits so adding the pad byte below cannot overflow.
    const std::uint64_t size = ReadU32(header + 4);
    offset += 8;
    if (size > bytes.size() - offset) return std::nullopt;  // truncated chunk
    const auto body = bytes.subspan(offset, static_cast<std::size_t>(size));
    if (IdIs(header, "fmt ")) {
      if (format) return std::nullopt;
      format = ParseFormat(body);
      if (!format) return std::nullopt;
    } else if (IdIs(header, "data")) {
      if (data) return std::nullopt;
      data = body;
    }
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    offset += static_cast<std::size_t>(size + (size & 1));
    // Clamping keeps offset within the buffer, so the unsigned subtraction in the loop test never
    // wraps.
    if (offset > bytes.size()) offset = bytes.size();
  }
  if (!format || !data) return std::nullopt;

  WavData out;
  out.rate = format->rate;
  out.channels = format->channels;
  const std::size_t bytesPerSample = static_cast<std::size_t>(format->bits / 8);
  const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format->channels);
  // 16-bit stereo gives 4-byte frames, so 10 data bytes make 2 frames and 4 samples.
  const std::size_t frames = data->size() / frameBytes;  // a partial last frame is dropped
  const std::size_t samples = frames * static_cast<std::size_t>(format->channels);
  out.samples.resize(samples);
  const std::uint8_t* p = data->data();
  if (format->bits == 8) {
    for (std::size_t i = 0; i < samples; ++i) {
      // Unsigned 8-bit samples are recentred and scaled: 0 becomes -32768, 128 becomes 0, and 255
      // becomes 32512.
      out.samples[i] = static_cast<std::int16_t>((p[i] - 128) * 256);
    }
  } else {
    for (std::size_t i = 0; i < samples; ++i) {
      // Little-endian bytes are reinterpreted as signed, so 0xFFFF reads as -1.
      out.samples[i] = static_cast<std::int16_t>(ReadU16(p + 2 * i));
    }
  }
  return out;
}

}  // namespace kit::audio
