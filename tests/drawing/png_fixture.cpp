/*
 * Writes RGBA pixel buffers to PNG files through libpng and provides a temporary working folder.
 * WritePng checks the buffer length, creates missing parent folders and writes the header followed
 * by one row at a time; WriteSolidPng fills a buffer with one colour and hands it to WritePng.
 * TempDataDir makes a unique folder and moves the current directory into it, then on destruction
 * moves back and deletes the folder.
 */
#include "tests/drawing/png_fixture.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace drawing_test {

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
  // The buffer must hold exactly four bytes per pixel, so a 2 x 3 image needs 24 bytes; any other
  // size returns false before a folder or file is created.
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
  std::filesystem::create_directories(path.parent_path());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by jumping back here, so both structs are freed and false is returned,
  // while the unique_ptr closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) {
    png_write_row(png, rgba.data() + static_cast<std::size_t>(row) * width * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteSolidPng(const std::filesystem::path& path, int width, int height, std::uint8_t r,
                   std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return WritePng(path, width, height, rgba);
}

TempDataDir::TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vxo-drawing-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder; if that
  // fails the process aborts instead of running in an unknown folder.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempDataDir::~TempDataDir() {
  // The error_code overloads keep the destructor from throwing when the old folder is gone or
  // removal fails.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace drawing_test
