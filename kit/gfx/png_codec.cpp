#include "kit/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include "kit/base/log.h"
#include "kit/files.h"

namespace kit::png {
namespace {

// Larger than any picture the game uses (its largest sheets are about 2048 pixels on a side),
// and a texture size every OpenGL 3.3 desktop offers. A header that claims more is refused
// before anything is allocated for the picture: at most 64 MiB of RGBA.
constexpr png_uint_32 kMaxSide = kMaxPictureSide;

// A read keeps libpng's reason for the line that names the file; a write logs it.
void ReportError(png_structp png, png_const_charp message) {
  if (auto* why = static_cast<std::string*>(png_get_error_ptr(png))) {
    *why = message;
  } else {
    log::Writef("kit: png: %s", message);
  }
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromFile(png_structp png, png_bytep data, png_size_t length) {
  const auto file =
      static_cast<files::FileHandle>(reinterpret_cast<std::uintptr_t>(png_get_io_ptr(png)));
  if (files::Read(file, data, static_cast<std::int64_t>(length)) !=
      static_cast<std::int64_t>(length)) {
    png_error(png, "file ends early");
  }
}

// The libpng structures, destroyed whichever way decoding ends.
struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Everything that can fail inside libpng, behind one setjmp. No object with a destructor lives in
// this frame: the picture and the row table belong to the caller.
bool DecodeRows(png_structp png, png_infop info, Picture* out, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  if (png_get_image_width(png, info) > kMaxSide || png_get_image_height(png, info) > kMaxSide) {
    char message[96];
    std::snprintf(message, sizeof message, "%u x %u pixels, larger than the %u x %u allowed",
                  static_cast<unsigned>(png_get_image_width(png, info)),
                  static_cast<unsigned>(png_get_image_height(png, info)),
                  static_cast<unsigned>(kMaxSide), static_cast<unsigned>(kMaxSide));
    png_error(png, message);
  }
  png_set_expand(png);  // palette and low-bit grey to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected row layout");
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->rgba.resize(static_cast<std::size_t>(width) * height * 4);
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    (*rows)[y] = out->rgba.data() + std::size_t{y} * width * 4;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

// Decodes an open file; false, with the reason in *why, when it is not a PNG that decodes.
bool Decode(const files::File& file, Picture* out, std::string* why) {
  std::uint8_t signature[8] = {};
  if (files::Read(file.get(), signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    *why = "no PNG signature";
    return false;
  }
  ReadStructs structs;
  structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, why, ReportError, IgnoreWarning);
  if (structs.png) structs.info = png_create_info_struct(structs.png);
  if (!structs.info) return false;
  png_set_read_fn(structs.png, reinterpret_cast<void*>(static_cast<std::uintptr_t>(file.get())),
                  ReadFromFile);
  png_set_sig_bytes(structs.png, 8);
  std::vector<png_bytep> rows;
  Picture picture;
  if (!DecodeRows(structs.png, structs.info, &picture, &rows)) return false;
  *out = std::move(picture);
  return true;
}

struct WriteStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool EncodeRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
                std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool Load(const char* path, Picture* out) {
  const files::File file(path);
  if (!file) {
    files::ReportUnloadable(path, files::OpenFailureReason(path));
    return false;
  }
  std::string why = "libpng could not start";
  const bool ok = Decode(file, out, &why);
  if (!ok) files::ReportUnloadable(path, "not a readable PNG (" + why + ")");
  return ok;
}

bool Save(const char* path, int width, int height, const std::uint8_t* rgba) {
  if (path == nullptr || rgba == nullptr || width <= 0 || height <= 0) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
  if (!file) {
    log::Writef("kit: cannot write %s", path);
    return false;
  }
  WriteStructs structs;
  structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportError, IgnoreWarning);
  if (structs.png) structs.info = png_create_info_struct(structs.png);
  if (!structs.info) return false;
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
  }
  return EncodeRows(structs.png, structs.info, file.get(), width, height, &rows) &&
         std::fflush(file.get()) == 0;
}

}  // namespace kit::png
