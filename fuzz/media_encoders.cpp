/*
 * Builds small media files in memory with the reference encoders. PNG goes through libpng with a
 * write callback that appends to a byte vector, Vorbis comes from a sine tone handed to the test
 * encoder, and Theora frames of moving stripes are encoded into Ogg pages joined in order. WAV is
 * written by hand as a RIFF header followed by samples. A libpng or libtheora refusal goes to
 * Fail, which ends the process, so a caller only gets back a finished file.
 */
#include "media_encoders.h"

#include <png.h>
#include <theora/theoraenc.h>
#include "tests/kit_media/fixtures/vorbis_encoder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz_seeds {
namespace {

// Exits with status 1, so no caller needs an error path.
void Fail(const char* what) {
  std::fprintf(stderr, "make_fuzz_seeds: %s\n", what);
  std::exit(1);
}

void AppendPage(Bytes* out, const ogg_page& page) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

// Appends the lowest byte first; for example, PutLe(out, 0x1234, 2) appends 0x34 then 0x12.
void PutLe(Bytes* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// libpng's write callback: the io pointer is the Bytes given to png_set_write_fn, so every chunk
// lands in that vector, and there is nothing to flush.
void WriteToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

}  // namespace

Bytes EncodePng(const PngShape& shape) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Bytes out;
  // libpng long-jumps back here on an error, and Fail exits, so a partial picture is never
  // returned.
  if (setjmp(png_jmpbuf(png))) Fail("libpng refused a seed picture");
  png_set_write_fn(png, &out, WriteToBytes, NoFlush);
  png_set_IHDR(png, info, shape.width, shape.height, shape.bitDepth, shape.colourType,
               shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (shape.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 4);
  }
  if (shape.transparency) {
    png_byte alpha[2] = {0, 128};
    png_color_16 colour{};
    png_set_tRNS(png, info, alpha, 2, &colour);
  }
  png_write_info(png, info);
  // libpng derives the row size from width, depth and channels; for example, 9 grey pixels at 1
  // bit take 2 bytes, and 2 RGB pixels at 16 bits take 12.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<Bytes> rows(static_cast<std::size_t>(shape.height), Bytes(rowBytes));
  std::vector<png_bytep> rowPointers;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rowBytes; ++x) {
      // Palette indices stay within the palette; other samples take any value.
      const auto value = static_cast<std::uint8_t>(x * 37 + y * 11);
      // For example, x = 1, y = 0 gives 37, which becomes palette index 1.
      rows[y][x] = shape.colourType == PNG_COLOR_TYPE_PALETTE && shape.bitDepth == 8
                       ? static_cast<std::uint8_t>(value % 4)
                       : value;
    }
    rowPointers.push_back(rows[y].data());
  }
  // Given whole rows, png_write_image writes the Adam7 passes itself for interlaced shapes.
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes SmallPng() {
  return EncodePng(PngShape{});
}

Bytes EncodeVorbis(int channels, int rate, int frames) {
  // Sample i of channel c is 0.5·sin(0.05·(c+1)·i), so each channel has its own pitch at half
  // amplitude.
  std::vector<float> interleaved(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      interleaved[static_cast<std::size_t>(i) * channels + c] =
          0.5F * static_cast<float>(std::sin(i * 0.05 * (c + 1)));
  }
  return kit_media_test::EncodeVorbis(interleaved, channels, rate);
}

Bytes EncodeTheora(int width, int height, int picX, int picY, int pixelFormat, int frames) {
  th_info info;
  th_info_init(&info);
  // Theora frames are multiples of 16 that hold the offset picture; for example, picX 2 + width 20
  // gives 32, and picY 4 + height 12 gives 16.
  info.frame_width = static_cast<unsigned>((picX + width + 15) & ~15);
  info.frame_height = static_cast<unsigned>((picY + height + 15) & ~15);
  info.pic_width = static_cast<unsigned>(width);
  info.pic_height = static_cast<unsigned>(height);
  info.pic_x = static_cast<unsigned>(picX);
  info.pic_y = static_cast<unsigned>(picY);
  info.fps_numerator = 30;
  info.fps_denominator = 1;
  info.pixel_fmt = static_cast<th_pixel_fmt>(pixelFormat);
  info.quality = 8;
  info.keyframe_granule_shift = 2;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  if (encoder == nullptr) Fail("theoraenc refused");
  th_comment comment;
  th_comment_init(&comment);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 23);
  Bytes out;
  ogg_packet packet;
  ogg_page page;
  // Each header packet is flushed at once, so the headers end their pages before any frame data.
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(&out, page);
  }
  // 4:4:4 chroma is full size, 4:2:2 is half width and 4:2:0 is half width and height; for
  // example, a 32×16 frame at 4:2:0 gives 16×8.
  const int chromaW = pixelFormat == TH_PF_444 ? static_cast<int>(info.frame_width)
                                               : static_cast<int>(info.frame_width) / 2;
  const int chromaH = pixelFormat == TH_PF_420 ? static_cast<int>(info.frame_height) / 2
                                               : static_cast<int>(info.frame_height);
  Bytes luma(info.frame_width * info.frame_height);
  // Chroma stays at 128 throughout, so only the luma stripes vary.
  Bytes chroma(static_cast<std::size_t>(chromaW) * chromaH, 128);
  // Luma stripes are 4 pixels wide and alternate between 16 and 216, shifting 3 pixels per frame.
  for (int f = 0; f < frames; ++f) {
    for (std::size_t i = 0; i < luma.size(); ++i)
      luma[i] = static_cast<std::uint8_t>(16 + ((i % info.frame_width + f * 3) / 4 % 2) * 200);
    th_ycbcr_buffer planes;
    planes[0] = {static_cast<int>(info.frame_width), static_cast<int>(info.frame_height),
                 static_cast<int>(info.frame_width), luma.data()};
    planes[1] = {chromaW, chromaH, chromaW, chroma.data()};
    // Cr shares Cb's buffer.
    planes[2] = planes[1];
    if (th_encode_ycbcr_in(encoder, planes) != 0) Fail("theoraenc refused a frame");
    const bool last = f + 1 == frames;
    // Pages leave pageout only when full; the flush after the loop writes what remains, and the
    // last frame passes 1 so the encoder ends the stream.
    while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(&out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(&out, page);
  ogg_stream_clear(&stream);
  th_comment_clear(&comment);
  th_encode_free(encoder);
  th_info_clear(&info);
  return out;
}

// For example, 2 channels at 22050 Hz, 16 bits and 40 frames give 160 data bytes, a RIFF size of
// 196, a byte rate of 88200 and a block align of 4.
Bytes EncodeWav(int channels, int rate, int bits, int frames) {
  const int bytesPerSample = bits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
  Bytes out = {'R', 'I', 'F', 'F'};
  PutLe(&out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(&out, 16, 4);
  PutLe(&out, 1, 2);
  PutLe(&out, static_cast<std::uint32_t>(channels), 2);
  PutLe(&out, static_cast<std::uint32_t>(rate), 4);
  PutLe(&out, static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
  PutLe(&out, static_cast<std::uint32_t>(channels * bytesPerSample), 2);
  PutLe(&out, static_cast<std::uint32_t>(bits), 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(&out, dataBytes, 4);
  for (int i = 0; i < frames * channels; ++i) {
    const double v = std::sin(i * 0.3) * 0.9;
    // 8-bit PCM is unsigned around 128, so ±0.9 maps to about 13..242; 16-bit is signed,
    // little-endian.
    if (bits == 8) {
      out.push_back(static_cast<std::uint8_t>(128 + v * 127));
    } else {
      PutLe(&out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)), 2);
    }
  }
  return out;
}

}  // namespace fuzz_seeds
