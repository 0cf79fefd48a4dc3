// Stand-ins for the drawing kit's images, drawn from a 3 x 5 pixel font so pictures stay readable.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/drawing/screen_kit_data.h"
#include "tests/support/png_file.h"

namespace drawing_test {
namespace {

// The 58 characters in sheet order, where character k sits in cell k of every font sheet, so 'A'
// is cell 10 and '?' cell 56; the space appears twice, and the terminating zero is not a cell.
constexpr char kCharSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/=.%$&_@#\";:^() !? ";

// Five rows of three pixels per glyph; characters without one draw a small block.
const char* Glyph(char c) {
  // Each rows string holds 15 digits, three per row from the top row down, and '1' marks a lit
  // pixel.
  static const struct {
    char c;
    const char* rows;
  } glyphs[] = {
      {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
      {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
      {'6', "111100111101111"}, {'7', "111001001001001"}, {'8', "111101111101111"},
      {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
      {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
      {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"},
      {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
      {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"},
      {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
      {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"},
      {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
      {'+', "000010111010000"}, {'-', "000000111000000"}, {'.', "000000000000010"},
      {':', "000010000010000"}, {'!', "010010010000010"}, {'?', "111001010000010"},
      {' ', "000000000000000"},
  };
  for (const auto& g : glyphs) {
    if (g.c == c) return g.rows;
  }
  // Every character without an entry, such as '*' or '%', gets this same pattern.
  return "000010010000000";
}

// An RGBA image in memory, four bytes per pixel in row-major order, with every byte starting at
// zero.
struct Canvas {
  int width, height;
  std::vector<std::uint8_t> rgba;
  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  // Fills the half-open rectangle [x0, x1) x [y0, y1); pixels off the canvas are skipped one by
  // one, so a rectangle may overhang the edges.
  void Fill(int x0, int y0, int x1, int y1, std::array<std::uint8_t, 4> c) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        std::memcpy(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], c.data(), 4);
      }
    }
  }
};

bool WriteFont(const std::filesystem::path& path, int cellWidth, int cellHeight,
               std::array<std::uint8_t, 4> colour) {
  // sizeof counts the terminating zero, so one is taken off, which gives 58 cells.
  const int count = static_cast<int>(sizeof kCharSet - 1);
  Canvas canvas(cellWidth * count, cellHeight);
  // The largest glyph pixel that fits 3 x 5 with at least a one-pixel margin: a 12 x 26 cell gives
  // min(10 / 3, 24 / 5) = min(3, 4) = 3.
  const int pixel = std::min((cellWidth - 2) / 3, (cellHeight - 2) / 5);
  // This centres the glyph in its cell: for 12 x 26 with pixel 3, left = (12 - 9) / 2 = 1 and top
  // = (26 - 15) / 2 = 5.
  const int left = (cellWidth - 3 * pixel) / 2;
  const int top = (cellHeight - 5 * pixel) / 2;
  for (int k = 0; k < count; ++k) {
    const char* rows = Glyph(kCharSet[k]);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 3; ++c) {
        if (rows[r * 3 + c] != '1') continue;
        const int x = k * cellWidth + left + c * pixel;
        const int y = top + r * pixel;
        canvas.Fill(x, y, x + pixel, y + pixel, colour);
      }
    }
  }
  return vxo::test::WritePng(path, canvas.width, canvas.height, canvas.rgba);
}

// Five frame styles, rows 7 apart: a 7 x 7 corner (bright L), an a x d side and a d x a top.
bool WriteFrameSheet(const std::filesystem::path& path) {
  struct Style {
    int a, row, d;
  } styles[] = {{2, 0, 7}, {3, 7, 7}, {5, 14, 7}, {2, 21, 7}, {4, 28, 4}};
  // The widest style needs 7 + 5 + 7 = 19 columns and the last band ends at 28 + 7 = 35, which
  // fixes the 32 x 35 canvas.
  Canvas canvas(32, 35);
  for (const Style& s : styles) {
    // The corner is a bright two-pixel L along its top and left, with a darker colour filling the
    // rest of it.
    canvas.Fill(0, s.row, 7, s.row + 2, {255, 255, 255, 255});
    canvas.Fill(0, s.row, 2, s.row + 7, {255, 255, 255, 255});
    canvas.Fill(2, s.row + 2, 7, s.row + 7, {40, 120, 200, 255});
    // The side piece sits right of the corner and the top piece right of that, both starting on
    // the band's first row.
    canvas.Fill(7, s.row, 7 + s.a, s.row + s.d, {80, 200, 255, 255});
    canvas.Fill(7 + s.a, s.row, 7 + s.a + s.d, s.row + s.a, {255, 180, 60, 255});
  }
  return vxo::test::WritePng(path, canvas.width, canvas.height, canvas.rgba);
}

}  // namespace

bool WriteScreenKitData(const std::filesystem::path& root) {
  const std::filesystem::path data2 = root / "data2";
  const struct {
    const char* name;
    int w, h;
    std::array<std::uint8_t, 4> colour;
  } fonts[] = {{"char/0.png", 12, 26, {255, 255, 255, 255}},
               {"char/1.png", 8, 16, {120, 255, 120, 255}},
               {"char/2.png", 22, 38, {255, 200, 80, 255}},
               {"char/3.png", 22, 38, {120, 180, 255, 255}}};
  // Stops at the first font that fails, leaving any files already written in place.
  for (const auto& f : fonts) {
    if (!WriteFont(data2 / f.name, f.w, f.h, f.colour)) return false;
  }
  // A 16 x 4 strip whose last row is grey; the stretched meter is drawn 4 pixels high, from y to y
  // + 4.
  Canvas meter(16, 4);
  meter.Fill(0, 0, 16, 4, {255, 255, 255, 255});
  meter.Fill(0, 3, 16, 4, {128, 128, 128, 255});
  // Four coloured quadrants of the 26 x 25 widget sheet; the lower two are 12 wide, so columns 24
  // and 25 of the lower half stay transparent.
  Canvas input(26, 25);
  input.Fill(0, 0, 13, 13, {200, 200, 200, 255});
  input.Fill(13, 0, 26, 13, {100, 255, 100, 255});
  input.Fill(0, 13, 12, 25, {100, 100, 255, 255});
  input.Fill(12, 13, 24, 25, {255, 120, 200, 255});
  // Short-circuits, so a failed frame sheet skips the meter and widget files and returns false.
  return WriteFrameSheet(data2 / "frame.png") &&
         vxo::test::WritePng(data2 / "meter_ber.png", meter.width, meter.height, meter.rgba) &&
         vxo::test::WritePng(data2 / "input.png", input.width, input.height, input.rgba);
}

}  // namespace drawing_test
