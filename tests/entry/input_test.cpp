// Button counters, the virtual buttons and their assignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "kit/input.h"
#include "shell/loop/input.h"

namespace {

namespace in = kit::input;

// Each test starts from a zeroed global input state with a fixed nine-button mapping, so expected
// counters and mappings do not depend on earlier tests.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_input = INPUT_STATE{};
    g_input.vbEnabled.fill(1);
    // Entry i is the key of virtual button i; the AssignButton cases below start from this same
    // order.
    g_input.vbKey = {200, 203, 205, 208, 44, 45, 42, 29, 1};
    // Entry i is the pad bit number of button i; bit 4 (mask 0x10) belongs to VB_SHOT, which the
    // key-and-pad test relies on.
    g_input.vbPadBit = {3, 1, 2, 0, 4, 5, 6, 14, 12};
    // Scripted input stays on for the whole test and is paired with ScriptEnd in TearDown.
    in::ScriptBegin();
  }
  void TearDown() override { in::ScriptEnd(); }

  // One shell frame of input.
  static void Frame() {
    PollMouse();
    PollKeyboard();
    PollJoypads();
    // Virtual buttons go last because they are derived from the key and pad states polled just
    // before.
    UpdateVirtualButtons();
  }
};

// A button counter holds the number of frames held, then -1 on the release frame and 0 after.
TEST_F(InputTest, HeldKeyCountsUpAndReleaseGivesMinusOneOnce) {
  std::vector<int> shot;
  for (bool down : {true, true, true, false, false}) {
    in::ScriptKey(in::kZ, down);
    Frame();
    shot.push_back(g_input.vb[VB_SHOT]);
  }
  // Three held frames count 1, 2, 3; the release gives -1 once, and the next frame gives 0.
  EXPECT_EQ(shot, (std::vector<int>{1, 2, 3, -1, 0}));
  EXPECT_EQ(g_input.keys[in::kZ], 0);
}

TEST_F(InputTest, KeyAndPadTogetherCountOnceAndEitherKeepsTheButtonHeld) {
  struct FrameInput {
    bool z;
    std::uint32_t pad;
    int expected;
  };
  const FrameInput frames[] = {
      {true, 0x10, 1},
      {true, 0x10, 2},
      {false, 0x10, 3},
      {false, 0, -1},
      // Held again at once: the counters count up from their -1, so the press shows a frame
      // later (playback rebuilds the counters by the same rule).
      {false, 0x10, 0},
      {false, 0x10, 1},
  };
  for (const FrameInput& f : frames) {
    in::ScriptKey(in::kZ, f.z);
    in::ScriptPad(f.pad);
    Frame();
    EXPECT_EQ(g_input.vb[VB_SHOT], f.expected);
  }
  // The pad and any-input flags reflect bit 4 held on the last frame.
  EXPECT_EQ(g_input.pad[4], 1);
  EXPECT_EQ(g_input.padAny, 1);
  EXPECT_EQ(g_input.anyInput, 1);
}

// Disabled buttons are not written by UpdateVirtualButtons, so values stored in them survive a
// frame even with their keys held; VB_STOP stays enabled and counts its held key.
TEST_F(InputTest, DisabledButtonsKeepWhatTheReplayWrote) {
  for (int i = 0; i < VB_STOP; ++i) {
    g_input.vbEnabled[i] = 0;
    g_input.vb[i] = 40 + i;
  }
  for (int key : {in::kUp, in::kLeft, in::kRight, in::kDown, in::kZ, in::kEsc}) {
    in::ScriptKey(key, true);
  }
  Frame();
  for (int i = 0; i < VB_STOP; ++i) EXPECT_EQ(g_input.vb[i], 40 + i) << i;
  EXPECT_EQ(g_input.vb[VB_STOP], 1);
}

// Mask 1|4 then 4: button 0 is released (-1), button 1 is never pressed (0), and button 2 is held
// for two frames (2). The position follows the latest script.
TEST_F(InputTest, MouseButtonsAndPosition) {
  in::ScriptMouse(320, 240, 1 | 4);
  Frame();
  in::ScriptMouse(10, 20, 4);
  Frame();
  EXPECT_EQ(g_input.mouseX, 10);
  EXPECT_EQ(g_input.mouseY, 20);
  EXPECT_EQ(g_input.mouse, (std::array<int, 3>{-1, 0, 2}));
}

// The mask's set bit is the pad bit taken: 0x20 is bit 5, 0x4000 is bit 14, 0 is bit 0. A key of
// -1 leaves keys alone. In the SLOW case, the key swaps with LOGIN (old holder of key 45) and the
// bit swaps with AUTOSHOT (old holder of bit 14).
TEST_F(InputTest, AssignButtonSwapsWithTheButtonThatHadTheBitOrTheKey) {
  struct Case {
    const char* what;
    int padBitValue, index, key;
    std::array<int, kVirtualButtons> keys;
    std::array<int, kVirtualButtons> bits;
  };
  const Case cases[] = {
      {"SHOT takes LOGIN's bit; the keys stay",
       0x20,
       VB_SHOT,
       -1,
       {200, 203, 205, 208, 44, 45, 42, 29, 1},
       {3, 1, 2, 0, 5, 4, 6, 14, 12}},
      {"STOP on value 0 takes DOWN's bit 0",
       0,
       VB_STOP,
       1,
       {200, 203, 205, 208, 44, 45, 42, 29, 1},
       {3, 1, 2, 12, 4, 5, 6, 14, 0}},
      {"SLOW takes X and AUTOSHOT's bit",
       0x4000,
       VB_SLOW,
       45,
       {200, 203, 205, 208, 44, 42, 45, 29, 1},
       {3, 1, 2, 0, 4, 5, 14, 6, 12}},
      {"an unused bit is simply taken",
       0x8000000,
       VB_LOGIN,
       -1,
       {200, 203, 205, 208, 44, 45, 42, 29, 1},
       {3, 1, 2, 0, 4, 27, 6, 14, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy per case, since AssignButton writes into the record it is given; each case starts
    // from SetUp's mapping.
    INPUT_STATE record = g_input;
    AssignButton(c.padBitValue, c.index, record, c.key);
    EXPECT_EQ(record.vbKey, c.keys);
    EXPECT_EQ(record.vbPadBit, c.bits);
  }
}

}  // namespace
