#pragma once
// Small independent readers for the formats of the data set, used to check the generated files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_test {

using Bytes = std::vector<std::uint8_t>;

struct PictureSize {
  int width = 0, height = 0;
};
// Decodes the whole PNG; nullopt when it does not decode.
std::optional<PictureSize> DecodePng(const Bytes& bytes);

struct WavInfo {
  int channels = 0, sampleRate = 0, bitsPerSample = 0;
  std::size_t frames = 0;
  int peak = 0;  // largest absolute 16-bit sample
};
std::optional<WavInfo> DecodeWav(const Bytes& bytes);

struct OggVorbisInfo {
  int channels = 0;
  long sampleRate = 0;
  double seconds = 0;
  std::size_t decodedFrames = 0;
  std::vector<float> samples;  // interleaved, as decoded
};
std::optional<OggVorbisInfo> DecodeOggVorbis(const Bytes& bytes);

struct TheoraInfo {
  int width = 0, height = 0;
  double fps = 0;
  int frames = 0;  // decoded frames
};
std::optional<TheoraInfo> DecodeTheora(const Bytes& bytes);

// The game's table reader rules: '/' drops the rest of the line with its line feed, ',' and line
// feeds end values, header values first, then rows as a stream of columnCount values.
struct IntTable {
  std::vector<int> header;
  std::vector<std::vector<int>> rows;
  int strayValues = 0;  // values of an incomplete last row
};
IntTable ParseTable(const Bytes& bytes, int headerCount, int columnCount);

struct MqoModel {
  std::vector<std::string> textures;
  int vertexCount = 0;
  int faceCount = 0;
  std::string error;  // empty when the document is well formed
};
MqoModel ParseMqo(const Bytes& bytes);

}  // namespace data_test
