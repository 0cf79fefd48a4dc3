// Fuzzes the "config.dat" reader with files of any length. The decoded record must hold what
// Validate promises (each joypad value a single bit of the buttons, bits 4-27; a window size step
// of 0-4), must re-encode and decode to itself, and every byte outside the repaired fields must
// come back as read (the defaults' bytes where the file is short).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "shell/codec/config_file.h"

namespace {

constexpr std::size_t kWindowSizeStepField = 8;
constexpr std::size_t kPadBitsField = 28;

bool IsRepairedByte(std::size_t offset) {
  return (offset >= kWindowSizeStepField && offset < kWindowSizeStepField + 4) ||
         offset >= kPadBitsField;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const CONFIG_DATA config = config_file::Decode(bytes);

  for (const std::int32_t value : config.padBits) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (!std::has_single_bit(bits) || std::countr_zero(bits) < config_file::kFirstPadButtonBit ||
        std::countr_zero(bits) > config_file::kLastPadButtonBit) {
      __builtin_trap();
    }
  }
  if (config.windowSizeStep < 0 || config.windowSizeStep > config_file::kMaxWindowSizeStep) {
    __builtin_trap();
  }

  const config_file::Bytes encoded = config_file::Encode(config);
  if (config_file::Decode(encoded) != config) __builtin_trap();

  config_file::Bytes read = config_file::Encode(CONFIG_DATA{});
  std::copy_n(bytes.begin(), std::min(size, config_file::kSize), read.begin());
  for (std::size_t i = 0; i < config_file::kSize; ++i) {
    if (!IsRepairedByte(i) && encoded[i] != read[i]) __builtin_trap();
  }
  return 0;
}
