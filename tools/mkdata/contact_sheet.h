#pragma once
// One PNG that shows every generated picture, scaled down, with its path beneath it.
#include <filesystem>
#include <vector>

#include "tools/mkdata/image_sink.h"
#include "tools/mkdata/text_render.h"

namespace mkdata {

void WriteContactSheet(const std::vector<Thumbnail>& thumbnails, TextRenderer& text,
                       const std::filesystem::path& file);

}  // namespace mkdata
