/*
 * Encodes an Image as an 8-bit RGBA, non-interlaced PNG held entirely in memory. PngWriteHandle
 * owns the libpng write and info structs for one encoding. EncodePng converts the picture to bytes
 * and routes libpng's output through AppendBytes into a local vector. It then writes the header,
 * each row from top to bottom and the end chunk, and returns the vector.
 */
#include "tools/mkdata/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace mkdata {
namespace {

// Owns one libpng write struct and its info struct; the destructor frees both, so copying is
// deleted to keep a single owner.
class PngWriteHandle {
 public:
  PngWriteHandle() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) throw std::runtime_error("libpng: cannot create a writer");
  }
  ~PngWriteHandle() { png_destroy_write_struct(&png_, &info_); }
  PngWriteHandle(const PngWriteHandle&) = delete;
  PngWriteHandle& operator=(const PngWriteHandle&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// libpng write callback: the io pointer is the vector registered in EncodePng, and each chunk of
// output is appended to its end.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  // Zero or negative sizes are refused before any libpng state exists.
  if (image.width() <= 0 || image.height() <= 0) throw std::runtime_error("empty picture");
  std::vector<std::uint8_t> pixels = image.ToRgba8();
  std::vector<std::uint8_t> out;
  PngWriteHandle writer;
  // libpng reports its errors by jumping back here; nothing below needs unwinding first.
  if (setjmp(png_jmpbuf(writer.png()))) throw std::runtime_error("libpng: cannot encode a picture");
  png_set_write_fn(writer.png(), &out, &AppendBytes, &FlushNothing);
  png_set_IHDR(writer.png(), writer.info(), static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(writer.png(), 6);
  png_write_info(writer.png(), writer.info());
  // Rows lie width * 4 bytes apart in the RGBA buffer: with width 10, row 3 starts at byte 120.
  for (int y = 0; y < image.height(); ++y)
    png_write_row(writer.png(), pixels.data() + static_cast<std::size_t>(y) * image.width() * 4);
  png_write_end(writer.png(), nullptr);
  return out;
}

}  // namespace mkdata
