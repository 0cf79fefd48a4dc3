/*
 * Test helpers that decode or check data files from raw bytes. DecodePng, DecodeWav,
 * DecodeOggVorbis and DecodeTheora return an empty optional when the input is malformed.
 * DecodeOggVorbis reads the buffer through three memory callbacks that share one cursor.
 * DecodeTheora pushes the whole buffer into an Ogg sync state and pulls pages, then packets, from
 * it. ParseTable splits comma-separated integers into a header and fixed-width rows. ParseMqo
 * walks a Metasequoia text document as a state machine and records the first problem in the
 * model's error string.
 */
#include "tests/data/data_decoders.h"

#include <png.h>
#include <theora/theoradec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace data_test {

std::optional<PictureSize> DecodePng(const Bytes& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Reading the header alone only yields the size. The full pixel decode below makes a corrupt
  // image body fail as well, although only the size is returned.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return PictureSize{static_cast<int>(image.width), static_cast<int>(image.height)};
}

namespace {

// Reads an n-byte little-endian value, building from the highest byte down; for example, bytes
// 0x10 0x27 with n 2 give 0x2710, which is 10000. There is no bounds check, so callers must keep
// at + n within b.
std::uint32_t Le(const Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

}  // namespace

std::optional<WavInfo> DecodeWav(const Bytes& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavInfo info;
  bool haveFormat = false;
  // Chunks follow the 12-byte RIFF/WAVE header. A fmt chunk must come before the data chunk, or
  // the data chunk is skipped.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::uint32_t size = Le(b, at + 4, 4);
    // A chunk whose declared size runs past the buffer rejects the whole file.
    if (at + 8 + size > b.size()) return std::nullopt;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (Le(b, at + 8, 2) != 1) return std::nullopt;  // PCM only
      info.channels = static_cast<int>(Le(b, at + 10, 2));
      info.sampleRate = static_cast<int>(Le(b, at + 12, 4));
      info.bitsPerSample = static_cast<int>(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat &&
               info.bitsPerSample == 16 && info.channels > 0) {
      // Only 16-bit samples are accepted here. For example, 4000 data bytes in stereo give 1000
      // frames, and an odd trailing byte is ignored.
      info.frames = size / (2 * info.channels);
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        auto s = static_cast<std::int16_t>(Le(b, at + 8 + i, 2));
        info.peak = std::max(info.peak, std::abs(static_cast<int>(s)));
      }
      return info;
    }
    // RIFF pads odd-sized chunks with one byte, so a chunk of size 5 advances the cursor by 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

namespace {

// Cursor over borrowed bytes. The bytes must outlive the OggVorbis_File that reads them.
struct MemoryStream {
  const Bytes* bytes;
  std::size_t at = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  // Works like fread: the copy is clamped at the end of the buffer, and whole items are returned.
  // A return of 0 at the end tells vorbisfile it has reached end of file.
  std::size_t n = std::min(size * count, s->bytes->size() - s->at);
  std::memcpy(out, s->bytes->data() + s->at, n);
  s->at += n;
  return size ? n / size : 0;
}
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                          : static_cast<ogg_int64_t>(s->bytes->size());
  ogg_int64_t to = base + offset;
  // A target outside the buffer fails with -1 and leaves the cursor where it was.
  if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes->size())) return -1;
  s->at = static_cast<std::size_t>(to);
  return 0;
}
long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

}  // namespace

std::optional<OggVorbisInfo> DecodeOggVorbis(const Bytes& bytes) {
  MemoryStream stream{&bytes};
  OggVorbis_File file;
  // The close callback is null because the stream owns nothing. ov_clear is run through the closer
  // below instead.
  ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  // Guarantees ov_clear on every return that follows a successful open.
  std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&file, ov_clear);
  vorbis_info* vi = ov_info(&file, -1);
  if (!vi) return std::nullopt;
  // The fields are channels, rate and total seconds, with the frame count and the interleaved
  // sample list filled in by the loop.
  OggVorbisInfo info{vi->channels, vi->rate, ov_time_total(&file, -1), 0, {}};
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // got is a count of frames per channel. Any negative result, such as a hole or bad data,
    // rejects the whole stream rather than being skipped.
    const long got = ov_read_float(&file, &pcm, 4096, &section);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < vi->channels; ++c) info.samples.push_back(pcm[c][i]);
    info.decodedFrames += static_cast<std::size_t>(got);
  }
  return info;
}

std::optional<TheoraInfo> DecodeTheora(const Bytes& bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  th_info info;
  th_comment comment;
  th_info_init(&info);
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  ogg_stream_state stream;
  bool haveStream = false, headersDone = false, failed = false;
  int frames = 0;
  ogg_page page;
  // The whole file is already in the sync buffer, so this loop ends once no complete page is left.
  while (!failed && ogg_sync_pageout(&sync, &page) == 1) {
    if (!haveStream) {
      // Only the first page's serial number is followed. Pages from any other stream fail pagein
      // and are skipped.
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      haveStream = true;
    }
    if (ogg_stream_pagein(&stream, &page) != 0) continue;
    ogg_packet packet;
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      if (!headersDone) {
        int r = th_decode_headerin(&info, &comment, &setup, &packet);
        // A positive result means a header packet was consumed, so the next packet is read.
        if (r > 0) continue;
        if (r < 0) {
          failed = true;
          break;
        }
        // A result of 0 means this packet is the first video packet. It falls through and is
        // decoded as a frame.
        headersDone = true;
        decoder = th_decode_alloc(&info, setup);
        if (!decoder) {
          failed = true;
          break;
        }
      }
      ogg_int64_t granule = 0;
      int r = th_decode_packetin(decoder, &packet, &granule);
      // TH_DUPFRAME counts as a frame but has no new picture to fetch.
      if (r == 0 || r == TH_DUPFRAME) {
        th_ycbcr_buffer planes;
        if (r == 0 && th_decode_ycbcr_out(decoder, planes) != 0) failed = true;
        ++frames;
      } else {
        failed = true;
      }
    }
  }
  std::optional<TheoraInfo> result;
  // A result needs finished headers, a working decoder and a nonzero frame rate denominator. The
  // cleanup below runs on every path.
  if (!failed && decoder && info.fps_denominator != 0)
    result = TheoraInfo{static_cast<int>(info.pic_width), static_cast<int>(info.pic_height),
                        static_cast<double>(info.fps_numerator) / info.fps_denominator, frames};
  if (decoder) th_decode_free(decoder);
  th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
  if (haveStream) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return result;
}

// A '/' starts a comment that runs to the end of the line, and a 0xFF byte ends the input. The
// first headerCount values form the header, and the rest of the header's line is dropped. Later
// values fill rows of columnCount, and leftovers are counted as stray values. For example,
// headerCount 1 and columnCount 2 turn "3,x\n1,2,5" into header {3}, rows {{1,2}} and 1 stray
// value.
IntTable ParseTable(const Bytes& bytes, int headerCount, int columnCount) {
  IntTable table;
  std::string value;
  std::vector<int> row;
  bool inHeader = headerCount > 0;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != 0xFF; ++i) {
    char c = static_cast<char>(bytes[i]);
    if (c == '/') {
      while (i < bytes.size() && bytes[i] != '\n') ++i;
      continue;
    }
    if (c != ',' && c != '\n') {
      // Values are cut to 63 characters. An empty field still converts, giving atoi of "", which
      // is 0.
      if (value.size() < 63) value += c;
      continue;
    }
    int v = std::atoi(value.c_str());
    value.clear();
    if (inHeader) {
      table.header.push_back(v);
      if (static_cast<int>(table.header.size()) == headerCount) {
        inHeader = false;
        if (c == ',')
          while (i < bytes.size() && bytes[i] != '\n') ++i;
      }
      continue;
    }
    row.push_back(v);
    if (static_cast<int>(row.size()) == columnCount) table.rows.push_back(row), row.clear();
  }
  if (!value.empty()) row.push_back(std::atoi(value.c_str()));
  table.strayValues = static_cast<int>(row.size());
  return table;
}

MqoModel ParseMqo(const Bytes& bytes) {
  MqoModel model;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  std::getline(in, line);
  // The comma expression sets the error and then returns the model holding the counts reached so
  // far.
  if (line.rfind("Metasequoia Document", 0) != 0) return model.error = "no document line", model;
  std::getline(in, line);
  if (line.rfind("Format Text Ver 1.0", 0) != 0) return model.error = "no format line", model;
  enum { kTop, kMaterial, kObject, kVertex, kFace } where = kTop;
  int declaredVertices = 0, declaredFaces = 0, materials = 0;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    std::string t = start == std::string::npos ? "" : line.substr(start);
    if (t.empty()) continue;
    if (where == kTop) {
      if (t.rfind("Material ", 0) == 0)
        where = kMaterial;
      else if (t.rfind("Object ", 0) == 0)
        where = kObject;
      else if (t == "Eof")
        break;
    } else if (where == kMaterial) {
      if (t == "}") {
        where = kTop;
        continue;
      }
      ++materials;
      std::size_t tex = t.find("tex(\"");
      if (tex == std::string::npos) return model.error = "material without texture", model;
      std::size_t end = t.find('"', tex + 5);
      // If the closing quote is missing, end is npos and substr takes the rest of the line.
      model.textures.push_back(t.substr(tex + 5, end - tex - 5));
    } else if (where == kObject) {
      if (t == "}") {
        where = kTop;
        continue;
      }
      // The declared count bounds the face indices and is compared with the vertices actually read
      // at the end.
      if (t.rfind("vertex ", 0) == 0) declaredVertices = std::atoi(t.c_str() + 7), where = kVertex;
      if (t.rfind("face ", 0) == 0) declaredFaces = std::atoi(t.c_str() + 5), where = kFace;
    } else if (where == kVertex) {
      if (t == "}") {
        where = kObject;
        continue;
      }
      std::istringstream v(t);
      double x, y, z;
      if (!(v >> x >> y >> z)) return model.error = "bad vertex: " + t, model;
      ++model.vertexCount;
    } else if (where == kFace) {
      if (t == "}") {
        where = kObject;
        continue;
      }
      int n = std::atoi(t.c_str());
      if (n != 3 && n != 4)
        return model.error = "face of " + std::to_string(n) + " vertices", model;
      std::size_t v = t.find("V("), m = t.find("M("), uv = t.find("UV(");
      if (v == std::string::npos || m == std::string::npos || uv == std::string::npos)
        return model.error = "face without V, M or UV: " + t, model;
      std::istringstream ids(t.substr(v + 2));
      for (int k = 0; k < n; ++k) {
        int id = -1;
        ids >> id;
        // A face's indices must fall within the declared vertex count of the current vertex chunk.
        if (id < 0 || id >= declaredVertices)
          return model.error = "vertex index out of range", model;
      }
      int material = std::atoi(t.c_str() + m + 2);
      if (material < 0 || material >= materials)
        return model.error = "material index out of range", model;
      std::istringstream uvs(t.substr(uv + 3));
      // Each face vertex needs a u and a v, so a quad needs 8 numbers.
      for (int k = 0; k < 2 * n; ++k) {
        double u;
        if (!(uvs >> u)) return model.error = "short UV list", model;
      }
      ++model.faceCount;
    }
  }
  // The totals must match the last declared chunk counts, and a model with no faces is an error
  // too.
  if (model.vertexCount != declaredVertices || model.faceCount != declaredFaces ||
      declaredFaces == 0)
    model.error = "vertex or face count differs from its chunk header";
  return model;
}

}  // namespace data_test
