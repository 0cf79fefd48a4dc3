#pragma once
// Input: the mouse, the keyboard and the first joypad read once per frame into button counters,
// the nine virtual buttons that all game and menu logic reads, and the configuration record kept
// in "config.dat".
//
// Button counter rule (every mouse button, key, joypad bit and virtual button): while held, +1 each
// frame (1 on the first frame); on the first frame not held, -1 if it was above 0, else 0. So 1 is
// "pressed this frame", above 1 "held", -1 "released this frame", 0 "up".
#include <array>
#include <cstdint>

#include "shell/codec/config_file.h"

// The virtual buttons, indices into INPUT_STATE::vb and its companions.
enum VirtualButton : int {
  VB_UP = 0,
  VB_LEFT = 1,
  VB_RIGHT = 2,
  VB_DOWN = 3,
  VB_SHOT = 4,
  VB_LOGIN = 5,
  VB_SLOW = 6,
  VB_AUTOSHOT = 7,
  VB_STOP = 8,
};
constexpr int kVirtualButtons = 9;
constexpr int kKeyCodes = 256;    // set-1 scan codes
constexpr int kPadBitCount = 28;  // bit 0 down, 1 left, 2 right, 3 up, 4-27 buttons 1-24
constexpr int kMouseButtons = 3;  // left, right, middle

struct INPUT_STATE {
  int mouseX = 0, mouseY = 0;  // 640 x 480 screen units
  std::array<int, kMouseButtons> mouse{};
  int wheel = 0;  // wheel movement of this frame
  std::array<int, kKeyCodes> keys{};
  std::uint8_t anyInput = 0;  // anything at all pressed this frame
  std::uint8_t padAny = 0;    // any bit of the first joypad set this frame
  std::array<int, kPadBitCount> pad{};
  // 1 = derive the button from its key and joypad bit; 0 = leave its counter to its owner (replay
  // playback writes the counters itself).
  std::array<std::uint8_t, kVirtualButtons> vbEnabled{};
  std::array<int, kVirtualButtons> vb{};
  std::array<int, kVirtualButtons> vbKey{};     // scan code of each virtual button
  std::array<int, kVirtualButtons> vbPadBit{};  // joypad bit index (0-27) of each virtual button
  CONFIG_DATA config;
};

extern INPUT_STATE g_input;

// The counter rule above.
inline void StepButtonCounter(int& counter, bool held) {
  if (held) {
    ++counter;
  } else {
    counter = counter > 0 ? -1 : 0;
  }
}

// Once per shell frame, in this order, before any scene runs.
void PollMouse();
void PollKeyboard();
void PollJoypads();
void UpdateVirtualButtons();

// Gives virtual button index the joypad bit of padBitValue (a single-bit value 2^k; values below 2
// give bit 0) and, unless key is -1, the key, swapping with whichever button had either, so no two
// buttons share a key or a joypad bit.
void AssignButton(int padBitValue, int index, INPUT_STATE& record, int key);

// The configuration file, in the current directory.
inline constexpr const char* kConfigFileName = "config.dat";

// Reads "config.dat" into record.config (creating it with the defaults when missing) and assigns
// the nine virtual buttons. A file that cannot be read keeps the defaults (or what was read).
void LoadConfigFile(INPUT_STATE& record);
// Writes the whole record to "config.dat" (atomically). False when it could not be written; the
// old file is then left whole.
bool SaveConfigFile(const CONFIG_DATA& config);
