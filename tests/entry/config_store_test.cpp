// "config.dat" on disk: created when missing, repaired when read, and the nine buttons assigned.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "kit/base/log.h"
#include "shell/loop/input.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The bytes a fresh config.dat must hold. They are taken from the codec's encoding of a default
// record rather than written out as a literal.
Bytes DefaultBytes() {
  const config_file::Bytes bytes = config_file::Encode(CONFIG_DATA{});
  return Bytes(bytes.begin(), bytes.end());
}

// Returns the default file with the five pad button words replaced. Word b is written
// little-endian at 28 + 4 * b, so b runs from 0 to 4, in the order of padBits.
Bytes WithPadBits(std::array<std::uint32_t, 5> values) {
  Bytes bytes = DefaultBytes();
  for (int b = 0; b < 5; ++b) {
    for (int i = 0; i < 4; ++i)
      bytes[28 + 4 * b + i] = static_cast<std::uint8_t>(values[b] >> (8 * i));
  }
  return bytes;
}

constexpr std::array<int, kVirtualButtons> kDefaultKeys = {200, 203, 205, 208, 44, 45, 42, 29, 1};
// These are the joypad bits of the nine buttons after loading the defaults. The last five are the
// bit numbers of the default pad words {0x10, 0x20, 0x40, 0x4000, 0x1000}: 4, 5, 6, 14 and 12.
constexpr std::array<int, kVirtualButtons> kDefaultBits = {3, 1, 2, 0, 4, 5, 6, 14, 12};

class ConfigStoreTest : public ::testing::Test {
 protected:
  // Logging is silenced and the record is reset, so each test starts from a blank INPUT_STATE.
  void SetUp() override {
    kit::log::SetQuiet(true);
    record_ = INPUT_STATE{};
  }
  void TearDown() override { kit::log::SetQuiet(false); }

  // The tests open config.dat by its bare name, so this folder has to be the working directory
  // while they run.
  vxo::test::TempDir dir_{vxo::test::TempDir::kEnter};
  INPUT_STATE record_;
};

TEST_F(ConfigStoreTest, AMissingFileIsCreatedWithTheDefaults) {
  LoadConfigFile(record_);
  EXPECT_EQ(vxo::test::ReadFileBytes("config.dat"), DefaultBytes());
  EXPECT_EQ(record_.config, CONFIG_DATA{});
  EXPECT_EQ(record_.vbKey, kDefaultKeys);
  EXPECT_EQ(record_.vbPadBit, kDefaultBits);
}

// The file is windowed, has step 9 and padding byte 0x5A, and is cut to 47 bytes. The record in
// memory must come out repaired, with step 4 and STOP back at 0x1000, while the file on disk stays
// exactly as written.
TEST_F(ConfigStoreTest, AReadFileIsRepairedInMemoryAndLeftAsItIsOnDisk) {
  Bytes file = DefaultBytes();
  file[0] = 0;  // windowed
  file[8] = 9;  // step 9: clamped to 4
  file[1] = 0x5A;
  file.resize(47);  // STOP's last byte missing
  vxo::test::WriteFileBytes("config.dat", file);

  LoadConfigFile(record_);
  EXPECT_EQ(record_.config.fullScreen, 0);
  EXPECT_EQ(record_.config.windowSizeStep, 4);
  EXPECT_EQ(record_.config.padding0[0], 0x5A);
  EXPECT_EQ(record_.config.padBits[4], 0x1000);
  EXPECT_EQ(vxo::test::ReadFileBytes("config.dat"), file) << "reading never rewrites the file";

  // Saving writes a full 48-byte file and keeps the padding byte that was read.
  ASSERT_TRUE(SaveConfigFile(record_.config));
  const Bytes saved = vxo::test::ReadFileBytes("config.dat");
  ASSERT_EQ(saved.size(), 48u);
  EXPECT_EQ(saved[1], 0x5A) << "padding read is written back";
}

// Whatever the file says and whatever was assigned before, the nine buttons end on nine
// different joypad bits.
TEST_F(ConfigStoreTest, NoTwoButtonsEverShareAJoypadBit) {
  // values holds the five pad words written to the file; bits holds the expected joypad bit of
  // each of the nine buttons after loading.
  struct Case {
    const char* what;
    std::array<std::uint32_t, 5> values;
    std::array<int, kVirtualButtons> bits;
  };
  // Where pad words collide or are invalid, the nine bits still differ. For example, with all five
  // words on 0x10, the last five buttons end on 5, 6, 14, 12 and 4.
  const Case cases[] = {
      {"defaults", {0x10, 0x20, 0x40, 0x4000, 0x1000}, kDefaultBits},
      {"SHOT and LOGIN on one bit",
       {0x20, 0x20, 0x40, 0x4000, 0x1000},
       {3, 1, 2, 0, 4, 5, 6, 14, 12}},
      {"all five on button 1", {0x10, 0x10, 0x10, 0x10, 0x10}, {3, 1, 2, 0, 5, 6, 14, 12, 4}},
      {"a rotation", {0x20, 0x40, 0x10, 0x1000, 0x4000}, {3, 1, 2, 0, 5, 6, 4, 12, 14}},
      {"STOP on no bit and SLOW on down", {0x10, 0x20, 0x1, 0x4000, 0}, kDefaultBits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vxo::test::WriteFileBytes("config.dat", WithPadBits(c.values));
    // Twice: the key configuration loads again after saving, over the previous assignment.
    for (int load = 0; load < 2; ++load) {
      // The second load goes into the same record, so its result must not depend on the assignment
      // left by the first.
      LoadConfigFile(record_);
      EXPECT_EQ(record_.vbPadBit, c.bits);
      EXPECT_EQ(record_.vbKey, kDefaultKeys);
      EXPECT_EQ(std::set<int>(record_.vbPadBit.begin(), record_.vbPadBit.end()).size(),
                static_cast<std::size_t>(kVirtualButtons));
    }
  }
}

// Opening a FIFO for reading normally blocks until a writer appears. The load must detect the FIFO
// instead, report it on stderr, keep the defaults and leave the FIFO in place.
TEST_F(ConfigStoreTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo("config.dat", 0600), 0);
  // A non-default value is set first, so the comparison shows that the load reset the record
  // rather than leaving it untouched.
  record_.config.fullScreen = 7;
  // The quiet mode set in SetUp is turned off here because the message itself is checked.
  kit::log::SetQuiet(false);
  testing::internal::CaptureStderr();
  LoadConfigFile(record_);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(record_.config, CONFIG_DATA{});
  EXPECT_EQ(record_.vbPadBit, kDefaultBits);
  EXPECT_TRUE(fs::is_fifo("config.dat")) << "left alone";
  EXPECT_NE(said.find("cannot read config.dat: it is a FIFO"), std::string::npos) << said;
}

TEST_F(ConfigStoreTest, UnreadableOrUnwritableFilesKeepTheDefaultsAndNeverCrash) {
  fs::create_directory("config.dat");  // opens, but reads nothing
  record_.config.fullScreen = 7;
  LoadConfigFile(record_);
  EXPECT_EQ(record_.config, CONFIG_DATA{});
  EXPECT_EQ(record_.vbPadBit, kDefaultBits);
  EXPECT_TRUE(fs::is_directory("config.dat"));
  // Saving fails because a directory stands where the file would go.
  EXPECT_FALSE(SaveConfigFile(record_.config));

  // A working directory that is gone: the file is missing and cannot be created.
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove("../gone");
  record_ = INPUT_STATE{};
  LoadConfigFile(record_);
  EXPECT_EQ(record_.config, CONFIG_DATA{});
  EXPECT_EQ(record_.vbKey, kDefaultKeys);
  EXPECT_EQ(record_.vbPadBit, kDefaultBits);
  // Returns to the temporary folder, since the deleted one cannot serve as the working directory
  // for what follows.
  fs::current_path(dir_.path());
}

}  // namespace
