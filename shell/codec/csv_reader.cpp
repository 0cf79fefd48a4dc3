#include "shell/codec/csv_reader.h"

#include <climits>
#include <cstddef>

namespace csv {
namespace {

constexpr std::uint8_t kEndOfFile = 0xFF;
constexpr std::size_t kMaxValueChars = 63;

// Walks the bytes once; the end of the span and the byte 0xFF both end the file.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next byte, or -1 at the end of the file.
  int Next() {
    if (pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFile) return -1;
    return bytes_[pos_++];
  }
  // Discards up to and including the next line feed (or to the end of the file).
  void SkipLine() {
    for (int b = Next(); b != -1 && b != '\n'; b = Next()) {
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// The characters of the value being collected; longer values are cut to 63 characters.
class ValueBuffer {
 public:
  void Add(char c) {
    if (length_ < kMaxValueChars) chars_[length_++] = c;
  }
  int Take() {
    const int value = CsvValueToInt({chars_, length_});
    length_ = 0;
    return value;
  }

 private:
  char chars_[kMaxValueChars];
  std::size_t length_ = 0;
};

bool IsAtoiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int CsvValueToInt(std::span<const char> text) {
  std::size_t i = 0;
  while (i < text.size() && IsAtoiSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;  // saturate; digits beyond change nothing
  }
  if (negative) return static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

CsvResult ParseCsv(std::span<const std::uint8_t> bytes, int headerCount, int columnCount,
                   CsvContents* out) {
  if (headerCount < 0 || headerCount > kMaxHeaderCount || columnCount < 1 ||
      columnCount > kMaxColumnCount) {
    return CsvResult::kBadShape;
  }
  if (static_cast<std::int64_t>(bytes.size()) > kMaxTableBytes) return CsvResult::kTooLarge;

  CsvContents contents;
  contents.columnCount = columnCount;
  contents.header.reserve(static_cast<std::size_t>(headerCount));
  // Every value takes at least one byte, so this bounds the row storage by the file size.
  contents.values.reserve(bytes.size() / 2);

  ByteCursor cursor(bytes);
  ValueBuffer value;
  bool inHeader = headerCount > 0;
  for (int b = cursor.Next(); b != -1; b = cursor.Next()) {
    if (b == '/') {
      cursor.SkipLine();
    } else if (b == ',' || b == '\n') {
      if (inHeader) {
        contents.header.push_back(value.Take());
        if (static_cast<int>(contents.header.size()) == headerCount) {
          inHeader = false;
          if (b == ',') cursor.SkipLine();
        }
      } else {
        contents.values.push_back(value.Take());
      }
    } else {
      value.Add(static_cast<char>(b));
    }
  }
  // Values of an incomplete last row are not kept.
  contents.values.resize(contents.values.size() - contents.values.size() % columnCount);
  contents.values.shrink_to_fit();

  *out = std::move(contents);
  return CsvResult::kOk;
}

}  // namespace csv
