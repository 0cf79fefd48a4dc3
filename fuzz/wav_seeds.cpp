// Seeds of wav_decoder: RIFF WAVE files of each supported sample shape, with chunks in another
// order, an unknown chunk and an odd-sized chunk with and without its pad byte.
#include "seeds.h"

namespace fuzz_seeds {
namespace {

void Append(Bytes* out, const std::string& id) {
  out->insert(out->end(), id.begin(), id.end());
}
// Little-endian, low byte first: 44100 (0xAC44) is written as 0x44 0xAC 0x00 0x00.
void AppendU32(Bytes* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void AppendU16(Bytes* out, std::uint16_t value) {
  out->push_back(static_cast<std::uint8_t>(value));
  out->push_back(static_cast<std::uint8_t>(value >> 8));
}

// The size field counts the body only; a body of odd length gets a zero pad byte after it, which
// the size does not count.
Bytes Chunk(const std::string& id, const Bytes& body) {
  Bytes out;
  Append(&out, id);
  AppendU32(&out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

// The block size is channels * bits / 8, so stereo at 16 bits gives 4 and a byte rate of 44100 * 4
// = 176400.
Bytes Format(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes body;
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  AppendU16(&body, 1);  // PCM
  AppendU16(&body, channels);
  AppendU32(&body, rate);
  AppendU32(&body, rate * blockAlign);
  AppendU16(&body, blockAlign);
  AppendU16(&body, bits);
  return Chunk("fmt ", body);
}

Bytes Samples(std::size_t size) {
  Bytes body;
  // The bytes follow i * 37 taken modulo 256, which gives a varied pattern that is the same on
  // every run.
  for (std::size_t i = 0; i < size; ++i) body.push_back(static_cast<std::uint8_t>(i * 37));
  return Chunk("data", body);
}

Bytes Wave(const std::vector<Bytes>& chunks) {
  Bytes body;
  Append(&body, "WAVE");
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out;
  Append(&out, "RIFF");
  // The RIFF size covers "WAVE" and every chunk, pad bytes included.
  AppendU32(&out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

void WriteWavSeeds(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "wav_decoder";
  Write(dir / "mono8", Wave({Format(1, 22050, 8), Samples(33)}));
  Write(dir / "stereo16", Wave({Format(2, 44100, 16), Samples(64)}));
  // The data chunk comes before fmt, with an eight-byte LIST chunk between them.
  Write(dir / "data_first",
        Wave({Samples(18), Chunk("LIST", Text("INFOISFT")), Format(1, 8000, 16)}));
  // The 15-byte data body gets a pad byte as the file's last byte; popping it leaves the RIFF size
  // one byte larger than the file holds.
  Bytes unpadded = Wave({Format(2, 11025, 8), Samples(15)});
  unpadded.pop_back();
  Write(dir / "unpadded", unpadded);
}

}  // namespace fuzz_seeds
