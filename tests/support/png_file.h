#pragma once
// PNG files written and read for tests with libpng (a test that includes this links libpng):
// 8-bit RGBA rows, top row first.
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace vxo::test {

// A decoded picture: width x height pixels of 8-bit RGBA, top row first.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes any PNG file to 8-bit RGBA; nothing when it is missing or not a PNG.
inline std::optional<RgbaPicture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  // A failed read frees the image's state itself.
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  return picture;
}

// Writes the picture, making its folder first. False when rgba does not hold width x height
// pixels or the file cannot be written.
inline bool WritePng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> rgba) {
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
  std::error_code ignored;  // a folder that cannot be made fails the write below
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr) != 0;
}

// A single-colour picture.
inline bool WriteSolidPng(const std::filesystem::path& path, int width, int height, std::uint8_t r,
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

}  // namespace vxo::test
