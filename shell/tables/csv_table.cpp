// CL_CSV: reading a table file through the kit's file layer.
#include "shell/tables/csv_table.h"

#include <string>

#include "kit/base/log.h"
#include "kit/files.h"
#include "kit/text.h"

namespace {

// The buffer grows by one 64 KiB chunk before each read and is cut back to the bytes that actually
// arrived.
constexpr std::int64_t kReadChunk = 64 * 1024;

// The whole file, or false (named on the log with the reason) when it cannot be opened or is
// larger than any table may be.
bool ReadTableBytes(const std::string& path, std::vector<std::uint8_t>* bytes) {
  const kit::files::FileHandle file = kit::files::Open(path.c_str());
  if (file == kit::files::kNoFile) {
    kit::files::ReportUnloadable(path.c_str(), kit::files::OpenFailureReason(path.c_str()));
    return false;
  }
  bool tooLarge = false;
  for (;;) {
    const std::size_t used = bytes->size();
    bytes->resize(used + kReadChunk);
    const std::int64_t got = kit::files::Read(file, bytes->data() + used, kReadChunk);
    bytes->resize(used + static_cast<std::size_t>(got > 0 ? got : 0));
    // A result of zero or less ends the loop and keeps the bytes already read; a negative result
    // adds none.
    if (got <= 0) break;
    // The limit is checked after each chunk, so up to one chunk past it is read before the file is
    // refused.
    if (static_cast<std::int64_t>(bytes->size()) > csv::kMaxTableBytes) {
      tooLarge = true;
      break;
    }
  }
  kit::files::Close(file);
  if (tooLarge) {
    kit::files::ReportUnloadable(
        path.c_str(),
        "larger than the " + std::to_string(csv::kMaxTableBytes) + " bytes a table may have");
  }
  return !tooLarge;
}

}  // namespace

bool CL_CSV::Read(std::string_view path, int headerCount, int columnCount) {
  const std::string pathText(path);
  std::vector<std::uint8_t> bytes;
  csv::CsvContents contents;
  if (!ReadTableBytes(pathText, &bytes)) {
    kit::text::AddScreenLine("read error\n");
    return false;
  }
  if (csv::ParseCsv(bytes, headerCount, columnCount, &contents) != csv::CsvResult::kOk) {
    kit::files::ReportUnloadable(pathText.c_str(), "not a table of that shape");
    kit::text::AddScreenLine("read error\n");
    return false;
  }
  // The file is read and parsed into locals first. The members change only after both steps
  // succeed, so a failure leaves the path, header count, contents and generation as they were.
  path_ = pathText;
  headerCount_ = headerCount;
  contents_ = std::move(contents);
  // Only a successful read moves the generation on; CL_LOAD_STAGE compares it to apply its +240
  // once per read.
  ++generation_;
  return true;
}

void CL_CSV::Clear() {
  headerCount_ = 0;
  contents_ = csv::CsvContents{};
  // Clear also moves the generation on, so rows present afterwards count as fresh to a Load slot.
  ++generation_;
  ClearRecords();
}

std::span<int> CL_CSV::MutableRawRow(int index) {
  // There is no bounds check here: index must be within 0..RowCount()-1.
  return {contents_.values.data() + static_cast<std::size_t>(index) * contents_.columnCount,
          static_cast<std::size_t>(contents_.columnCount)};
}
