// Seeds of config_file, score_file and replay_file: records as the game writes them, a short and
// a long file, and values the readers repair.
#include <algorithm>

#include "seeds.h"
#include "shell/codec/config_file.h"
#include "shell/codec/replay_record.h"
#include "shell/codec/score_record.h"

namespace fuzz_seeds {
namespace {

// Copies a fixed-size encoded array into Bytes.
template <typename Array>
Bytes Of(const Array& array) {
  return {array.begin(), array.end()};
}

// Truncates, or pads with 0x5A bytes up to size.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0x5A);
  return bytes;
}

void WriteConfigSeeds(const std::filesystem::path& dir) {
  CONFIG_DATA changed;
  changed.fullScreen = 0;
  changed.padding1 = {1, 2, 3};
  changed.windowSizeStep = 3;
  changed.pacingMode = 2;
  changed.graphicsQuality = 1;
  changed.padBits = {1 << 4, 1 << 27, 1 << 9, 1 << 12, 1 << 5};
  // Starts from the encoding of changed and overwrites single bytes with values the reader must
  // repair.
  Bytes repaired = Of(config_file::Encode(changed));
  repaired[8] = 9;    // window size step beyond 4
  repaired[28] = 3;   // two bits
  repaired[32] = 1;   // a direction bit
  repaired[47] = 16;  // bit 28

  Write(dir / "default", Of(config_file::Encode(CONFIG_DATA{})));
  Write(dir / "changed", Of(config_file::Encode(changed)));
  Write(dir / "repaired", repaired);
  // Files of 30 and 60 bytes test a cut record and one with trailing bytes.
  Write(dir / "short", Cut(Of(config_file::Encode(changed)), 30));
  Write(dir / "long", Cut(Of(config_file::Encode(changed)), 60));
}

// Scores fall by 70000 from 900000, stage values cycle through -1..3 as i % 5 - 1, and entry i has
// a name of i+1 'A's.
SCORE_TABLE SampleTable() {
  SCORE_TABLE table;
  table.player.stage = 3;
  score_record::SetText(table.player.name, "PLAYER1");
  for (int i = 0; i < score_record::kTopCount; ++i) {
    SCORE_ENTRY& entry = table.top[static_cast<std::size_t>(i)];
    entry.score = 900000 - 70000 * i;
    entry.stage = i % 5 - 1;
    score_record::SetText(entry.name, std::string(static_cast<std::size_t>(i) + 1, 'A').c_str());
  }
  return table;
}

void WriteScoreSeeds(const std::filesystem::path& dir) {
  const Bytes sample = Of(score_record::EncodeScoreFile(SampleTable()));
  Bytes unterminated = sample;
  // With no zero byte left in those fields, the text is unterminated.
  std::fill(unterminated.begin() + 8, unterminated.begin() + 40, 'Z');  // name and date
  unterminated[4] = 0x80;                                               // stage value 128
  Write(dir / "default", Of(score_record::EncodeScoreFile(SCORE_TABLE{})));
  Write(dir / "sample", sample);
  Write(dir / "unterminated", unterminated);
  // A file of 130 bytes ends partway through an entry.
  Write(dir / "short", Cut(sample, 130));
  // Seven trailing bytes follow a complete file.
  Write(dir / "long", Cut(sample, score_record::kFileSize + 7));
}

REPLAY_DATA SampleReplay() {
  REPLAY_DATA record;
  // Four stages of 40, 0, 9 and 1 frames; each stage's input holds the bytes 0..count-1, so stage
  // 2 gets nine input bytes.
  const std::size_t frames[replay_record::kStages] = {40, 0, 9, 1};
  for (std::size_t i = 0; i < record.stages.size(); ++i) {
    REPLAY_STAGE& stage = record.stages[i];
    stage.frameCount = static_cast<std::int32_t>(frames[i]);
    stage.lives = 10 - static_cast<std::int32_t>(i);
    stage.score = 12345 * static_cast<std::int32_t>(i);
    for (std::size_t f = 0; f < frames[i]; ++f) stage.input.push_back(static_cast<std::uint8_t>(f));
  }
  return record;
}

void WriteReplaySeeds(const std::filesystem::path& dir) {
  SCORE_ENTRY header;
  header.stage = 2;
  // The header carries only stage value 2; everything else is left at its defaults.
  const Bytes sample = replay_record::Encode(header, SampleReplay());
  Bytes oddHeader = sample;
  std::fill(oddHeader.begin() + 8, oddHeader.begin() + 19, 'N');  // unterminated name
  oddHeader[7] = 0x80;                                            // stage value below -1
  Write(dir / "empty", replay_record::Encode(SCORE_ENTRY{}, REPLAY_DATA{}));
  Write(dir / "sample", sample);
  Write(dir / "odd_header", oddHeader);
  // One byte short of a complete replay.
  Write(dir / "short", Cut(sample, sample.size() - 1));
}

}  // namespace

// Each reader's corpus goes into its own folder under root.
void WriteRecordSeeds(const std::filesystem::path& root) {
  WriteConfigSeeds(root / "config_file");
  WriteScoreSeeds(root / "score_file");
  WriteReplaySeeds(root / "replay_file");
}

}  // namespace fuzz_seeds
