// "config.dat" on disk: read or created at start-up, rewritten by the key configuration.
#include <vector>

#include "kit/base/log.h"
#include "shell/saved/disk_read.h"
#include "shell/saved/file_write.h"
#include "shell/loop/input.h"

namespace {

// Keys and joypad bits of the nine buttons before the configuration is applied: up, left, right,
// down, Z, X, left Shift, left Ctrl, Esc; joypad up, left, right, down, buttons 1, 2, 3, 11, 9.
constexpr int kDefaultKeys[kVirtualButtons] = {200, 203, 205, 208, 44, 45, 42, 29, 1};
constexpr int kDefaultPadBits[kVirtualButtons] = {3, 1, 2, 0, 4, 5, 6, 14, 12};

}  // namespace

bool SaveConfigFile(const CONFIG_DATA& config) {
  const config_file::Bytes bytes = config_file::Encode(config);
  return WriteFileAtomically(kConfigFileName, bytes);
}

void LoadConfigFile(INPUT_STATE& record) {
  // The game's own files are looked for on disk only, never inside a data archive.
  std::vector<std::uint8_t> bytes;
  switch (ReadFromDisk(kConfigFileName, config_file::kSize, &bytes)) {
    case DiskReadResult::kRead:
      if (bytes.size() < config_file::kSize) {
        kit::log::Writef("%s holds %zu of its %zu bytes; the rest keep their defaults",
                         kConfigFileName, bytes.size(), config_file::kSize);
      }
      record.config = config_file::Decode(bytes);
      break;
    case DiskReadResult::kMissing:
      record.config = CONFIG_DATA{};
      // On failure the defaults stay in force for this run; the next start tries again.
      SaveConfigFile(record.config);
      break;
    case DiskReadResult::kFailed:
      record.config = CONFIG_DATA{};  // left alone on disk
      break;
  }

  // Every button starts from its default key and joypad bit, so the swaps below always leave the
  // nine buttons on nine different bits, whatever the file says.
  for (int i = 0; i < kVirtualButtons; ++i) {
    record.vbKey[i] = kDefaultKeys[i];
    record.vbPadBit[i] = kDefaultPadBits[i];
  }
  AssignButton(8, VB_UP, record, 200);
  AssignButton(2, VB_LEFT, record, 203);
  AssignButton(4, VB_RIGHT, record, 205);
  AssignButton(1, VB_DOWN, record, 208);
  const std::array<std::int32_t, kConfigPadButtons>& bits = record.config.padBits;
  AssignButton(bits[0], VB_SHOT, record, 44);
  AssignButton(bits[1], VB_LOGIN, record, 45);
  AssignButton(bits[2], VB_SLOW, record, 42);
  AssignButton(bits[3], VB_AUTOSHOT, record, 29);
  AssignButton(bits[4], VB_STOP, record, 1);
}
