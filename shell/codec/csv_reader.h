#pragma once
// The byte rules of the game's integer CSV tables, as a pure function over the file's bytes.
//
// A table is an optional header line of a fixed number of values, then a stream of values that
// fills rows of a fixed column count:
// - ',' and line feed each end one value; every other byte belongs to the value being collected
//   (so an empty line is one empty value, a trailing comma adds one, and a CR before the line
//   feed is ignored by the number conversion);
// - '/' discards everything up to and including the next line feed, which then ends no value:
//   characters collected before the '/' carry on into the next line;
// - the byte 0xFF ends the file like its real end; a value still being collected there is
//   dropped (a last value needs a terminator), and so are the values of an incomplete last row;
// - once the header count is reached by a value ended with ',', the rest of that line is
//   discarded (a header padded with commas reads like a plain one);
// - a value keeps at most 63 characters and converts like atoi, saturated to the int range;
//   an empty value reads 0.
#include <cstdint>
#include <span>
#include <vector>

namespace csv {

// Tables larger than this are refused whole: no table of the game comes near it, and the limit
// keeps a damaged or hostile file from reaching a large allocation.
inline constexpr std::int64_t kMaxTableBytes = 4 * 1024 * 1024;
// Header and column counts a caller may ask for.
inline constexpr int kMaxHeaderCount = 64;
inline constexpr int kMaxColumnCount = 64;

struct CsvContents {
  // The header values actually read, at most the header count asked for (fewer when the file
  // ends inside the header).
  std::vector<int> header;
  int columnCount = 0;
  // Complete rows only, row after row: RowCount() × columnCount values.
  std::vector<int> values;

  int RowCount() const {
    return columnCount > 0 ? static_cast<int>(values.size() / columnCount) : 0;
  }
  std::span<const int> Row(int row) const {
    return {values.data() + static_cast<std::size_t>(row) * columnCount,
            static_cast<std::size_t>(columnCount)};
  }
};

enum class CsvResult {
  kOk,
  kBadShape,  // header count outside 0..kMaxHeaderCount or column count outside 1..kMaxColumnCount
  kTooLarge,  // more than kMaxTableBytes bytes
};

// Reads bytes (the whole file, or a prefix of it) into *out. On any result but kOk, *out is
// left untouched.
CsvResult ParseCsv(std::span<const std::uint8_t> bytes, int headerCount, int columnCount,
                   CsvContents* out);

// atoi over a value's characters: leading white space, an optional sign, digits; anything else
// ends the number. Saturates instead of overflowing.
int CsvValueToInt(std::span<const char> text);

}  // namespace csv
