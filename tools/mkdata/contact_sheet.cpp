#include "tools/mkdata/contact_sheet.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/mkdata/png_writer.h"

namespace mkdata {

void WriteContactSheet(const std::vector<Thumbnail>& thumbnails, TextRenderer& text,
                       const std::filesystem::path& file) {
  // Shelf packing: pictures left to right, a new shelf when the row is full.
  const int width = 2112, gap = 8, caption = 16;
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = gap, y = gap, shelf = 0;
  for (const Thumbnail& t : thumbnails) {
    int w = std::max(t.picture.width(), 120);
    if (x + w + gap > width) x = gap, y += shelf + caption + gap, shelf = 0;
    places.push_back({x, y});
    x += w + gap;
    shelf = std::max(shelf, t.picture.height());
  }
  Image sheet(width, y + shelf + caption + gap);
  for (int py = 0; py < sheet.height(); ++py)
    for (int px = 0; px < sheet.width(); ++px) {
      // A dark checkerboard shows where pictures are transparent.
      bool light = ((px / 8) + (py / 8)) % 2 == 0;
      sheet.At(px, py) = light ? MakeRgba(0.16f, 0.16f, 0.2f) : MakeRgba(0.1f, 0.1f, 0.13f);
    }
  for (std::size_t i = 0; i < thumbnails.size(); ++i) {
    const Thumbnail& t = thumbnails[i];
    sheet.Paste(t.picture, places[i].x, places[i].y);
    std::string label = t.path;
    if (label.rfind("data/img/", 0) == 0) label = label.substr(9);
    // Appended piece by piece: GCC 12 at -O3 warns falsely on a chain of string temporaries.
    label.append(" ").append(std::to_string(t.width)).append("x").append(std::to_string(t.height));
    Image text_ = text.Mask(Face::kCondensedBold, 9, label);
    Tint(text_, MakeRgba(0.85f, 0.9f, 1));
    sheet.Paste(text_, places[i].x, places[i].y + t.picture.height() + 2);
  }
  std::filesystem::create_directories(file.parent_path());
  std::vector<std::uint8_t> bytes = EncodePng(sheet);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace mkdata
