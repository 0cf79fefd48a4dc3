// Fuzzes the CSV table reader. The first two bytes choose the header count (-2..65) and the column
// count (-1..65), so shapes just outside the accepted ranges are tried too; the rest is the file.
// A refused shape must leave the output untouched; an accepted table holds at most the header
// values asked for and whole rows only. Each value is also converted on its own.
#include <cstdint>
#include <span>
#include <vector>

#include "shell/codec/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int headerCount = data[0] % (csv::kMaxHeaderCount + 4) - 2;
  const int columnCount = data[1] % (csv::kMaxColumnCount + 3) - 1;
  const std::span<const std::uint8_t> bytes(data + 2, size - 2);

  csv::CsvContents contents;
  contents.header = {-7};
  const csv::CsvResult result = csv::ParseCsv(bytes, headerCount, columnCount, &contents);
  const bool shapeOk = headerCount >= 0 && headerCount <= csv::kMaxHeaderCount &&
                       columnCount >= 1 && columnCount <= csv::kMaxColumnCount;
  const csv::CsvResult expected = !shapeOk ? csv::CsvResult::kBadShape
                                  : static_cast<std::int64_t>(bytes.size()) > csv::kMaxTableBytes
                                      ? csv::CsvResult::kTooLarge
                                      : csv::CsvResult::kOk;
  if (result != expected) __builtin_trap();
  if (result != csv::CsvResult::kOk) {
    if (contents.header != std::vector<int>{-7} || contents.columnCount != 0 ||
        !contents.values.empty()) {
      __builtin_trap();
    }
  } else if (contents.columnCount != columnCount ||
             contents.header.size() > static_cast<std::size_t>(headerCount) ||
             contents.values.size() % static_cast<std::size_t>(columnCount) != 0) {
    __builtin_trap();
  }

  csv::CsvValueToInt({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return 0;
}
