/*
 * Writes each picture as a PNG through the OutputTree. It also keeps a scaled copy, with the full
 * size recorded, for the contact sheet, in the order Put is called.
 */
#include "tools/mkdata/image_sink.h"

#include <algorithm>

#include "tools/mkdata/png_writer.h"
#include "tools/mkdata/raster.h"

namespace mkdata {

void ImageSink::Put(std::string_view path, const Image& image) {
  tree_.Write(path, EncodePng(image));
  Thumbnail thumb{std::string(path), image.width(), image.height(), {}};
  // The scale never exceeds 1 and satisfies both limits. For example, a 1276 x 38 sheet gets k of
  // about 0.55, giving roughly 704 x 20.
  float k = std::min({1.0f, static_cast<float>(kThumbnailWidth) / image.width(),
                      static_cast<float>(kThumbnailHeight) / image.height()});
  if (k >= 1.0f) {
    thumb.picture = image;
  } else {
    thumb.picture = Resized(image, std::max(1, static_cast<int>(image.width() * k)),
                            std::max(1, static_cast<int>(image.height() * k)));
  }
  thumbnails_.push_back(std::move(thumb));
}

}  // namespace mkdata
