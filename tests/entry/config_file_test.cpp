// "config.dat" as bytes: its layout, and the repair of short, corrupt and hostile files.
#include "shell/codec/config_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 48 bytes that a default CONFIG_DATA must encode to. Several tests below start from these
// bytes and patch single fields at fixed offsets, so a change to the default layout has to be
// matched here and in those offsets.
const Bytes kNewFile = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,
                        0x40, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00};

// Copies the encoder's result into a plain byte vector so that it can be compared with kNewFile
// and with the patched files built in this test file.
Bytes Encoded(const CONFIG_DATA& config) {
  const config_file::Bytes bytes = config_file::Encode(config);
  return Bytes(bytes.begin(), bytes.end());
}

// Writes value little-endian over the four bytes from at onward. For example, 0x8000000 at 44
// gives 00 00 00 08 in bytes 44 to 47. The bytes up to at + 3 must already exist, which holds for
// the 48-byte files used here.
void PutI32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ConfigFile, DefaultsAreTheBytesOfANewFile) {
  EXPECT_EQ(Encoded(CONFIG_DATA{}), kNewFile);
}

// Every field gets a value other than its default, the three padding arrays included. The round
// trip therefore shows that padding bytes are kept and that no field is rewritten on the way.
TEST(ConfigFile, EveryFieldAndThePaddingRoundTrip) {
  CONFIG_DATA config;
  config.fullScreen = 0;
  config.padding0 = {1, 2, 3};
  config.colour16 = 1;
  config.windowSizeStep = 2;
  config.fog = 0;
  config.padding1 = {0xAA, 0xBB, 0xCC};
  config.pacingMode = 7;  // no pacing: kept as it is
  config.dimOtherLayer = 0;
  config.padding2 = {0xFF, 0, 0x7F};
  config.graphicsQuality = 2;
  config.padBits = {0x8000000, 0x100, 0x10, 0x20, 0x40};

  const Bytes bytes = Encoded(config);
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ((Bytes{bytes[1], bytes[2], bytes[3]}), (Bytes{1, 2, 3}));
  // The window size step sits at offset 8 and the pacing mode at offset 16, each as a 4-byte
  // little-endian word.
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(bytes[16], 7);
  EXPECT_EQ(bytes[31], 0x08);  // VB_SHOT's bit 27, little-endian
  // Decoding must give back the same record, and encoding that record again must reproduce the
  // very same 48 bytes, not just an equal record.
  EXPECT_EQ(config_file::Decode(bytes), config);
  EXPECT_EQ(Encoded(config_file::Decode(bytes)), bytes);
}

// Each case pairs raw file bytes with the record that Decode must produce from them. The name
// appears through SCOPED_TRACE when a case fails.
struct RepairCase {
  const char* name;
  Bytes file;
  CONFIG_DATA expected;
};

// Starts from a default record and applies one edit, so each expected value lists only what
// differs from the defaults.
CONFIG_DATA With(void (*edit)(CONFIG_DATA&)) {
  CONFIG_DATA config;
  edit(config);
  return config;
}

// Does the same for files: it starts from the default bytes and patches them, so each case shows
// only the bytes it changes.
Bytes FileWith(void (*edit)(Bytes&)) {
  Bytes bytes = kNewFile;
  edit(bytes);
  return bytes;
}

// The cases cover truncation, where missing bytes keep their defaults, and extra bytes, which are
// ignored past 48. They also cover clamping the window step into 0 to 4: the word 0xFFFFFFFF reads
// as -1 and becomes 0. Pad button words that are not one allowed bit return to that button's
// default, and the remaining fields are taken as read.
std::vector<RepairCase> RepairCases() {
  return {
      {"empty file keeps every default", {}, CONFIG_DATA{}},
      {"short file keeps the defaults of the missing bytes",
       // full screen 0, padding 9, 16-bit colour 1, then half of a window size step of 2
       {0x00, 0x09, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00},
       With([](CONFIG_DATA& c) {
         c.fullScreen = 0;
         c.padding0 = {9, 0, 0};
         c.colour16 = 1;
         c.windowSizeStep = 2;
       })},
      {"longer file is read as its first 48 bytes",
       [] {
         // Twelve bytes of 0xEE follow the 48. Only the change to byte 0 may show in the result.
         Bytes b = kNewFile;
         b[0] = 0;
         b.resize(60, 0xEE);
         return b;
       }(),
       With([](CONFIG_DATA& c) { c.fullScreen = 0; })},
      {"windowed at step 2 is kept", FileWith([](Bytes& b) {
         b[0] = 0;
         PutI32(b, 8, 2);
       }),
       With([](CONFIG_DATA& c) {
         c.fullScreen = 0;
         c.windowSizeStep = 2;
       })},
      {"window size step above 4 is clamped", FileWith([](Bytes& b) { PutI32(b, 8, 5); }),
       With([](CONFIG_DATA& c) { c.windowSizeStep = 4; })},
      {"huge window size step is clamped", FileWith([](Bytes& b) { PutI32(b, 8, 0x7FFFFFFF); }),
       With([](CONFIG_DATA& c) { c.windowSizeStep = 4; })},
      {"negative window size step is clamped", FileWith([](Bytes& b) { PutI32(b, 8, 0xFFFFFFFF); }),
       With([](CONFIG_DATA& c) { c.windowSizeStep = 0; })},
      {"STOP on no bit gets its default", FileWith([](Bytes& b) { PutI32(b, 44, 0); }),
       CONFIG_DATA{}},
      {"SHOT on two bits gets its default", FileWith([](Bytes& b) { PutI32(b, 28, 0x30); }),
       CONFIG_DATA{}},
      {"LOGIN on a direction bit gets its default", FileWith([](Bytes& b) { PutI32(b, 32, 0x8); }),
       CONFIG_DATA{}},
      {"SLOW above button 24 gets its default",
       FileWith([](Bytes& b) { PutI32(b, 36, 0x10000000); }), CONFIG_DATA{}},
      {"AUTOSHOT on the sign bit gets its default",
       FileWith([](Bytes& b) { PutI32(b, 40, 0x80000000); }), CONFIG_DATA{}},
      {"buttons 1 and 24 are kept", FileWith([](Bytes& b) {
         PutI32(b, 28, 0x10);
         PutI32(b, 44, 0x8000000);
       }),
       With([](CONFIG_DATA& c) { c.padBits[4] = 0x8000000; })},
      {"pacing mode and quality are kept as read", FileWith([](Bytes& b) {
         // Neither word is range-checked: 0xFFFFFFFF comes back as the signed value -1, and 9
         // stays 9.
         PutI32(b, 16, 0xFFFFFFFF);
         PutI32(b, 24, 9);
       }),
       With([](CONFIG_DATA& c) {
         c.pacingMode = -1;
         c.graphicsQuality = 9;
       })},
  };
}

// All cases run in one test, so SCOPED_TRACE names the case that failed.
TEST(ConfigFile, RepairsWhatItReads) {
  for (const RepairCase& c : RepairCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(config_file::Decode(c.file), c.expected);
  }
}

// Only the STOP word is invalid here. The padding bytes set at 1, 14 and 23 must survive the
// repair and be written out again.
TEST(ConfigFile, PaddingOfARepairedFileIsWrittenBackUnchanged) {
  Bytes file = kNewFile;
  file[1] = 0x11;
  file[14] = 0x22;
  file[23] = 0x33;
  PutI32(file, 44, 0);  // repaired
  const Bytes written = Encoded(config_file::Decode(file));
  EXPECT_EQ(written[1], 0x11);
  EXPECT_EQ(written[14], 0x22);
  EXPECT_EQ(written[23], 0x33);
  EXPECT_EQ(written[45], 0x10);  // STOP's default 0x1000
}

// Garbage of every length: decoding never fails and always yields a record the game can use.
TEST(ConfigFile, HostileBytesAlwaysDecodeToAUsableRecord) {
  // A fixed seed makes the 5000 random files the same on every run, so a failure can be repeated.
  std::mt19937 generator(20240611);
  for (int round = 0; round < 5000; ++round) {
    // Lengths from 0 to 96 cover empty files, short files, files of exactly 48 bytes and longer
    // ones.
    Bytes file(generator() % 97);
    for (std::uint8_t& byte : file) byte = static_cast<std::uint8_t>(generator());
    const CONFIG_DATA config = config_file::Decode(file);
    ASSERT_GE(config.windowSizeStep, 0);
    ASSERT_LE(config.windowSizeStep, config_file::kMaxWindowSizeStep);
    for (std::int32_t bits : config.padBits) ASSERT_TRUE(config_file::IsPadButtonBitValue(bits));
    // The repaired record must be a fixed point: encoding it and decoding the result changes
    // nothing.
    ASSERT_EQ(config_file::Decode(Encoded(config)), config);
  }
}

}  // namespace
