/*
 * Converts CONFIG_DATA to and from its 48-byte little-endian record, placing each field at a fixed
 * offset. Encode writes every field and padding block into a zeroed buffer. Decode lays the file's
 * bytes over the encoded defaults, reads every field back from that buffer and passes the result
 * through Validate. A short file therefore keeps default values for the fields it lacks. Validate
 * replaces joypad values that are not a single button bit and clamps the window size step.
 */
#include "shell/codec/config_file.h"

#include <algorithm>

#include "shell/codec/little_endian.h"

namespace config_file {
namespace {

// Field offsets of the record.
constexpr std::size_t kFullScreen = 0;
constexpr std::size_t kPadding0 = 1;
constexpr std::size_t kColour16 = 4;
constexpr std::size_t kWindowSizeStep = 8;
constexpr std::size_t kFog = 12;
constexpr std::size_t kPadding1 = 13;
constexpr std::size_t kPacingMode = 16;
constexpr std::size_t kDimOtherLayer = 20;
constexpr std::size_t kPadding2 = 21;
constexpr std::size_t kGraphicsQuality = 24;
// The five 4-byte joypad values fill offsets 28 to 47, ending exactly at kSize.
constexpr std::size_t kPadBits = 28;

void StorePadding(std::uint8_t* at, const std::array<std::uint8_t, 3>& padding) {
  std::copy(padding.begin(), padding.end(), at);
}

std::array<std::uint8_t, 3> LoadPadding(const std::uint8_t* at) {
  return {at[0], at[1], at[2]};
}

}  // namespace

Bytes Encode(const CONFIG_DATA& config) {
  Bytes out{};
  std::uint8_t* p = out.data();
  p[kFullScreen] = config.fullScreen;
  StorePadding(p + kPadding0, config.padding0);
  le::StoreI32(p + kColour16, config.colour16);
  le::StoreI32(p + kWindowSizeStep, config.windowSizeStep);
  p[kFog] = config.fog;
  StorePadding(p + kPadding1, config.padding1);
  le::StoreI32(p + kPacingMode, config.pacingMode);
  p[kDimOtherLayer] = config.dimOtherLayer;
  StorePadding(p + kPadding2, config.padding2);
  le::StoreI32(p + kGraphicsQuality, config.graphicsQuality);
  for (int i = 0; i < kConfigPadButtons; ++i) {
    le::StoreI32(p + kPadBits + 4 * static_cast<std::size_t>(i), config.padBits[i]);
  }
  return out;
}

CONFIG_DATA Decode(std::span<const std::uint8_t> bytes) {
  // The defaults' bytes, overlaid by as many bytes as the file has.
  Bytes raw = Encode(CONFIG_DATA{});
  // A 20-byte file replaces only offsets 0-19, so dimOtherLayer, graphicsQuality and every padBits
  // entry keep their defaults (1, 0, 0x10...). Bytes past the 48th are ignored.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kSize), raw.begin());

  const std::uint8_t* p = raw.data();
  CONFIG_DATA config;
  config.fullScreen = p[kFullScreen];
  config.padding0 = LoadPadding(p + kPadding0);
  config.colour16 = le::LoadI32(p + kColour16);
  config.windowSizeStep = le::LoadI32(p + kWindowSizeStep);
  config.fog = p[kFog];
  config.padding1 = LoadPadding(p + kPadding1);
  config.pacingMode = le::LoadI32(p + kPacingMode);
  config.dimOtherLayer = p[kDimOtherLayer];
  config.padding2 = LoadPadding(p + kPadding2);
  config.graphicsQuality = le::LoadI32(p + kGraphicsQuality);
  for (int i = 0; i < kConfigPadButtons; ++i) {
    config.padBits[i] = le::LoadI32(p + kPadBits + 4 * static_cast<std::size_t>(i));
  }
  Validate(config);
  return config;
}

bool IsPadButtonBitValue(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // For example, 0x30 has two bits set and is refused.
  if (bits == 0 || (bits & (bits - 1)) != 0) return false;  // not exactly one bit
  // Bits 4 through 27 set, which is 0x0FFFFFF0. A single bit outside it, such as 0x1 or the sign
  // bit of a negative value, is refused.
  constexpr std::uint32_t kButtons =
      ((1u << (kLastPadButtonBit + 1)) - 1) & ~((1u << kFirstPadButtonBit) - 1);
  return (bits & kButtons) != 0;
}

void Validate(CONFIG_DATA& config) {
  const CONFIG_DATA defaults;
  for (int i = 0; i < kConfigPadButtons; ++i) {
    if (!IsPadButtonBitValue(config.padBits[i])) config.padBits[i] = defaults.padBits[i];
  }
  // For example, a stored 7 becomes 4 and a stored -2 becomes 0.
  config.windowSizeStep = std::clamp(config.windowSizeStep, 0, kMaxWindowSizeStep);
}

}  // namespace config_file
