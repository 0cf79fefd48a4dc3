// Seeds of csv_reader: two bytes choosing the header and column counts (see the target), then a
// table in the game's shapes: comments, a header, CR line ends, the 0xFF end byte. Apart, in
// csv_reader_large (for the long runs only: each run of a 4 MiB input is slow), a table one byte
// over the size the reader takes, for the fuzzer to shrink to just under it.
#include "seeds.h"
#include "shell/codec/csv_reader.h"

namespace fuzz_seeds {
namespace {

Bytes Table(int headerCount, int columnCount, const std::string& text) {
  Bytes bytes{static_cast<std::uint8_t>(headerCount + 2),
              static_cast<std::uint8_t>(columnCount + 1)};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

}  // namespace

void WriteCsvSeeds(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "csv_reader";
  Write(dir / "rows", Table(0, 6,
                            "/ types: width, height, frames\n16,16,1,0,4,0\n/ two\n"
                            "24,24,1,0,7,0\n32,32,4,2,10,1\n"));
  Write(dir / "header",
        Table(4, 4, "0,0,0,-60,,,\n/ phases\n1200,1800,0,120\n1600,2100,-60,110\n"));
  Write(dir / "crlf", Table(1, 2, "7\r\n 1, -2\r\n+3,4 /comment\r\n5,\n"));
  Write(dir / "odd", Table(2, 3, "-2147483649,99999999999999999999,x\n1,2/\n3\xFF,4,5\n"));
  std::string large;
  while (static_cast<std::int64_t>(large.size()) <= csv::kMaxTableBytes) large += "12,-3\n";
  large.resize(static_cast<std::size_t>(csv::kMaxTableBytes) + 1);
  Write(root / "csv_reader_large" / "too_large", Table(0, 2, large));
}

}  // namespace fuzz_seeds
