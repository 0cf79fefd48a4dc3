// Fuzzes the replay file reader. A refused file must leave the record untouched. An accepted one
// re-encodes (with the header it decoded) to the same bytes, except that the 40-byte header comes
// back normalised as a score entry (stage value clamped to -1..3, text cut at its last byte and
// zero-filled behind the terminator); that re-encoding is a fixed point: it decodes to the same
// record and encodes to itself.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "shell/codec/replay_record.h"

namespace {

bool SameContents(const REPLAY_DATA& a, const REPLAY_DATA& b) {
  if (a.header != b.header) return false;
  for (std::size_t i = 0; i < a.stages.size(); ++i) {
    const REPLAY_STAGE& x = a.stages[i];
    const REPLAY_STAGE& y = b.stages[i];
    if (x.seed != y.seed || x.frameCount != y.frameCount || x.lives != y.lives ||
        x.score != y.score || x.input != y.input) {
      return false;
    }
  }
  return true;
}

REPLAY_DATA Recorded() {
  REPLAY_DATA record;
  for (std::size_t i = 0; i < record.stages.size(); ++i) {
    record.stages[i] = REPLAY_STAGE(static_cast<std::int32_t>(i) + 7);
    record.stages[i].frameCount = 2;
    record.stages[i].input = {0x11, static_cast<std::uint8_t>(i)};
  }
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const REPLAY_DATA before = Recorded();
  REPLAY_DATA record = Recorded();
  if (!replay_record::Decode(bytes, record)) {
    if (!SameContents(record, before)) __builtin_trap();
    return 0;
  }

  const std::vector<std::uint8_t> encoded = replay_record::Encode(record.header, record);
  const score_record::EntryBytes header =
      score_record::EncodeEntry(score_record::DecodeEntry(bytes.first<score_record::kEntrySize>()));
  if (encoded.size() != size || !std::equal(header.begin(), header.end(), encoded.begin()) ||
      !std::equal(bytes.begin() + score_record::kEntrySize, bytes.end(),
                  encoded.begin() + score_record::kEntrySize)) {
    __builtin_trap();
  }

  REPLAY_DATA again = Recorded();
  if (!replay_record::Decode(encoded, again) || !SameContents(again, record) ||
      replay_record::Encode(again.header, again) != encoded) {
    __builtin_trap();
  }
  return 0;
}
