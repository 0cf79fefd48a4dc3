#pragma once
// "config.dat": the 48-byte configuration record, little-endian, read and written field by field.
//
//   offset  width  field                      default
//    0      1      full screen (1 = yes)      1
//    1      3      padding                    0
//    4      4      16-bit colour (non-zero)   0
//    8      4      window size step           0      scale 1 + 0.5 x step
//   12      1      fog in the 3-D backgrounds 1
//   13      3      padding                    0
//   16      4      frame-pacing mode          1      0 vblank, 1 17/16 ms, 2 us budget, 3 16 ms
//   20      1      dim the other layer        1
//   21      3      padding                    0
//   24      4      graphics quality           0      0 full, 1 reduced, 2 background off
//   28      4 x 5  joypad bit values of SHOT, LOGIN, SLOW, AUTOSHOT, STOP
//                                             0x10, 0x20, 0x40, 0x4000, 0x1000
//
// Padding read from a file is kept and written back unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The joypad-assignable virtual buttons, in the order of their fields.
constexpr int kConfigPadButtons = 5;

struct CONFIG_DATA {
  std::uint8_t fullScreen = 1;
  std::array<std::uint8_t, 3> padding0{};
  std::int32_t colour16 = 0;
  std::int32_t windowSizeStep = 0;
  std::uint8_t fog = 1;
  std::array<std::uint8_t, 3> padding1{};
  std::int32_t pacingMode = 1;
  std::uint8_t dimOtherLayer = 1;
  std::array<std::uint8_t, 3> padding2{};
  std::int32_t graphicsQuality = 0;
  // Single-bit values 2^k of the joypad word for VB_SHOT, VB_LOGIN, VB_SLOW, VB_AUTOSHOT, VB_STOP.
  std::array<std::int32_t, kConfigPadButtons> padBits{0x10, 0x20, 0x40, 0x4000, 0x1000};

  bool operator==(const CONFIG_DATA&) const = default;
};

namespace config_file {

constexpr std::size_t kSize = 48;
using Bytes = std::array<std::uint8_t, kSize>;

// The largest window size step (scale 3.0).
constexpr std::int32_t kMaxWindowSizeStep = 4;
// The joypad word's buttons 1-24 occupy bits 4-27; bits 0-3 are the fixed directions.
constexpr int kFirstPadButtonBit = 4;
constexpr int kLastPadButtonBit = 27;

Bytes Encode(const CONFIG_DATA& config);

// Reads a file's bytes: a short file keeps the defaults for the bytes it lacks, a longer one is
// read as its first 48 bytes. The result is validated (see Validate).
CONFIG_DATA Decode(std::span<const std::uint8_t> bytes);

// Repairs values that would misconfigure the game: a joypad value that is not a single bit of
// the buttons (bits 4-27) falls back to that button's default, and the window size step is clamped
// to 0-4. Everything else is kept as read.
void Validate(CONFIG_DATA& config);

bool IsPadButtonBitValue(std::int32_t value);

}  // namespace config_file
