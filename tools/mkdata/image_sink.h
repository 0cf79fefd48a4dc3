#pragma once
// Where every generated picture goes: encoded to PNG under the output tree, and kept (scaled down)
// for the contact sheet.
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/image.h"
#include "tools/mkdata/output_tree.h"

namespace mkdata {

struct Thumbnail {
  std::string path;
  int width = 0, height = 0;  // of the full picture
  Image picture;              // fits kThumbnailWidth x kThumbnailHeight
};

class ImageSink {
 public:
  static constexpr int kThumbnailWidth = 704;
  static constexpr int kThumbnailHeight = 200;
  explicit ImageSink(const OutputTree& tree) : tree_(tree) {}
  void Put(std::string_view path, const Image& image);
  const std::vector<Thumbnail>& thumbnails() const { return thumbnails_; }

 private:
  const OutputTree& tree_;
  std::vector<Thumbnail> thumbnails_;
};

}  // namespace mkdata
