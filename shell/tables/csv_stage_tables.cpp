// The tables read during play: each stage's enemy schedule and each boss's phases. Both files
// give x from the centre of the 480-pixel play field; the game works in screen x.
#include <algorithm>
#include <climits>

#include "shell/tables/csv_table.h"

namespace {

constexpr int kFieldCentreX = 240;

// x + 240 without overflow for any value a file holds.
int ScreenX(int fieldX) {
  return fieldX > INT_MAX - kFieldCentreX ? INT_MAX : fieldX + kFieldCentreX;
}

// As many header values as were read go into their fields; the others keep their values.
template <std::size_t N>
void CopyHeaderValues(std::span<const int> header, int* const (&fields)[N]) {
  for (std::size_t k = 0; k < std::min(header.size(), N); ++k) *fields[k] = header[k];
}

}  // namespace

void CL_LOAD_STAGE::Load() {
  // The raw rows take the +240 too, once per read: a Load after a failed read (old rows kept)
  // must not move them a second time.
  if (adjustedGeneration_ != ReadGeneration()) {
    for (int i = 0; i < RowCount(); ++i) {
      std::span<int> raw = MutableRawRow(i);
      if (raw.size() > 1) raw[1] = ScreenX(raw[1]);
    }
    adjustedGeneration_ = ReadGeneration();
  }

  int* const headerFields[] = {&header_.midBossFrame, &header_.midBossNumber, &header_.bossFrame,
                               &header_.bossNumber,   &header_.stageTrack,    &header_.bossTrack};
  CopyHeaderValues(HeaderValues(), headerFields);

  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(RowCount()));
  for (int i = 0; i < RowCount(); ++i) {
    rows_.push_back(STAGE_ENEMY_ROW{Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3), Value(i, 4),
                                    Value(i, 5), Value(i, 6), Value(i, 7), Value(i, 8), Value(i, 9),
                                    Value(i, 10), Value(i, 11)});
  }
}

void CL_LOAD_BOSSACT::Load() {
  int* const headerFields[] = {&header_.bossType, &header_.firstAction, &header_.startX,
                               &header_.startY};
  CopyHeaderValues(HeaderValues(), headerFields);
  // The start x, when read, is given from the field centre; one kept from an earlier read has
  // been moved already.
  constexpr std::size_t kStartXValue = 2;
  if (HeaderValues().size() > kStartXValue) header_.startX = ScreenX(header_.startX);

  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(RowCount()));
  for (int i = 0; i < RowCount(); ++i) {
    rows_.push_back(BOSS_PHASE_ROW{Value(i, 0), Value(i, 1), ScreenX(Value(i, 2)), Value(i, 3)});
  }
}
