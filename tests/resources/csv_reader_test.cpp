// The CSV reader's byte rules, over byte strings.
#include "shell/codec/csv_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

// Copies of the parsed header and rows, kept as plain vectors so they outlive the CsvContents they
// came from.
struct Parsed {
  std::vector<int> header;
  Rows rows;
};

// Views the string's bytes without copying, expects kOk, and copies each row span out of contents
// before contents goes out of scope.
Parsed Parse(const std::string& text, int headerCount, int columnCount) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  csv::CsvContents contents;
  EXPECT_EQ(csv::ParseCsv(bytes, headerCount, columnCount, &contents), csv::CsvResult::kOk);
  Parsed parsed{contents.header, {}};
  for (int r = 0; r < contents.RowCount(); ++r) {
    const std::span<const int> row = contents.Row(r);
    parsed.rows.emplace_back(row.begin(), row.end());
  }
  return parsed;
}

// One table of expectations: the input bytes, the shape passed to ParseCsv, and the header and
// rows it must yield.
struct Case {
  const char* name;
  std::string text;
  int headerCount, columnCount;
  std::vector<int> header;
  Rows rows;
};

class CsvReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(CsvReaderCases, Reads) {
  const Case& c = GetParam();
  const Parsed parsed = Parse(c.text, c.headerCount, c.columnCount);
  EXPECT_EQ(parsed.header, c.header);
  EXPECT_EQ(parsed.rows, c.rows);
}

// 62 spaces and then "12" make a 64-character value. Cut to 63 characters it keeps only the "1",
// so the expected value is 1.
const std::string kSpaces62(62, ' ');

// Each case's name becomes the test name. Values fill rows regardless of line breaks:
// "1,2,3\n4\n5,6" gives {1,2},{3,4},{5,6} at two columns. Header values past headerCount are
// dropped up to their line's end, so "1,2,99,98" with two header values keeps {1,2}. An incomplete
// last row is dropped too.
INSTANTIATE_TEST_SUITE_P(
    ByteRules, CsvReaderCases,
    ::testing::Values(
        Case{"Header", "1,2,3,4,5,6\n7,8\n9,10\n", 6, 2, {1, 2, 3, 4, 5, 6}, {{7, 8}, {9, 10}}},
        Case{"HeaderPaddedWithCommas",
             "1,2,3,4,5,6,,,,,,\n7,8\n9,10\n",
             6,
             2,
             {1, 2, 3, 4, 5, 6},
             {{7, 8}, {9, 10}}},
        Case{"HeaderEndedByCommaDropsTheRestOfItsLine", "1,2,99,98\n3,4\n", 2, 2, {1, 2}, {{3, 4}}},
        Case{"CommentSwallowsItsLineFeed", "10,20 /c\n30,40\n", 0, 2, {}, {{10, 20}}},
        Case{"CommentLinesBeforeTheHeader", "/ title\n/ more\n1,2\n3,4\n", 2, 2, {1, 2}, {{3, 4}}},
        Case{"EmptyLineIsOneEmptyValue", "1,2\n\n3,\n", 0, 2, {}, {{1, 2}, {0, 3}}},
        Case{"CrLf", "1,2\r\n3,4\r\n", 0, 2, {}, {{1, 2}, {3, 4}}},
        Case{"EmptyValueReadsZero", "1,,3\n", 0, 3, {}, {{1, 0, 3}}},
        Case{"ValuesFlowAcrossLines", "1,2,3\n4\n5,6\n", 0, 2, {}, {{1, 2}, {3, 4}, {5, 6}}},
        Case{"ByteFFEndsTheFile",
             "1,2\n\xff"
             "3,4\n",
             0,
             2,
             {},
             {{1, 2}}},
        Case{"LastValueNeedsATerminator", "1,2\n3,4", 0, 2, {}, {{1, 2}}},
        Case{"IncompleteLastRowIsDropped", "1,2,3\n", 0, 2, {}, {{1, 2}}},
        Case{"FileEndsInsideTheHeader", "5,6", 6, 2, {5}, {}},
        Case{"AtoiStopsAtTheFirstNonDigit", " -12x,+7\n", 0, 2, {}, {{-12, 7}}},
        Case{"ValueCutTo63Characters", kSpaces62 + "12,3\n", 0, 2, {}, {{1, 3}}},
        Case{"OverflowSaturates", "99999999999,-99999999999\n", 0, 2, {}, {{INT_MAX, INT_MIN}}},
        Case{"Empty", "", 4, 4, {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With 12 columns, row 0 takes values 0 to 11. Row 1 takes the 12 and then 20 to 30. The 31 left
// over cannot fill a row and is dropped.
TEST(CsvReader, ThirteenValuesInATwelveColumnTableShiftTheRowsAfter) {
  const Parsed parsed = Parse(
      "0,1,2,3,4,5,6,7,8,9,10,11,12\n"
      "20,21,22,23,24,25,26,27,28,29,30,31\n",
      0, 12);
  ASSERT_EQ(parsed.rows.size(), 2u);
  EXPECT_EQ(parsed.rows[1].front(), 12);
  EXPECT_EQ(parsed.rows[1].back(), 30);
}

// The header is seeded with 42 so that every refused call can be seen to leave the output
// untouched. The refused shapes are zero columns, a negative header count and one column past the
// maximum. The table one byte over kMaxTableBytes gives kTooLarge.
TEST(CsvReader, RefusesBadShapesAndOversizedFilesLeavingTheOutputAlone) {
  csv::CsvContents out;
  out.header = {42};
  const std::vector<std::uint8_t> small = {'1', '\n'};
  EXPECT_EQ(csv::ParseCsv(small, 0, 0, &out), csv::CsvResult::kBadShape);
  EXPECT_EQ(csv::ParseCsv(small, -1, 2, &out), csv::CsvResult::kBadShape);
  EXPECT_EQ(csv::ParseCsv(small, 0, csv::kMaxColumnCount + 1, &out), csv::CsvResult::kBadShape);
  const std::vector<std::uint8_t> huge(static_cast<std::size_t>(csv::kMaxTableBytes) + 1, ',');
  EXPECT_EQ(csv::ParseCsv(huge, 0, 1, &out), csv::CsvResult::kTooLarge);
  EXPECT_EQ(out.header, std::vector<int>{42});
}

}  // namespace
