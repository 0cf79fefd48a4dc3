#pragma once
// Keyboard, first joypad and mouse, read once per frame by the game after ProcessMessages.
#include <cstdint>
#include <functional>

namespace kit::input {

// Set-1 scan codes of the keys the game names (the table covers all 256).
enum ScanCode : int {
  kEsc = 1,
  kTab = 15,
  kReturn = 28,
  kLeftCtrl = 29,
  kLeftShift = 42,
  kZ = 44,
  kX = 45,
  kSpace = 57,
  kUp = 200,
  kLeft = 203,
  kRight = 205,
  kDown = 208,
};

// One byte per scan code, 1 while pressed.
void GetKeyState(std::uint8_t out[256]);
// Anything at all pressed: any key, joypad button or mouse button.
bool AnyPressed();
// Joypad 1 as one word: bit 0 down, 1 left, 2 right, 3 up, bits 4-27 buttons 1-24.
std::uint32_t Pad1State();
// Mouse in 640 x 480 units; buttons: bit value 1 left, 2 right, 4 middle; wheel since last frame.
void MousePosition(int* x, int* y);
int MouseButtons();
int MouseWheel();

// A scripted device for tests and headless play: while a script is active, its keys, pad word,
// mouse, wheel and typing replace the real devices.
void ScriptBegin();
void ScriptKey(int scanCode, bool down);
void ScriptPad(std::uint32_t word);
void ScriptMouse(int x, int y, int buttons);
// Wheel movement and typing reach the game at the next pump, as the real devices' do: the wheel
// counts for that frame only, the text and the key presses go to the active text-entry field.
void ScriptWheel(int delta);
void ScriptType(const char* utf8);
void ScriptKeyPress(int scanCode);
// One frame of a script, for loops a test cannot step into: each pump runs the next queued frame
// (which calls the Script functions above) before it delivers the frame's input; when the queue
// is empty the script stays as it is.
void ScriptQueueFrame(std::function<void()> frame);
void ScriptEnd();

}  // namespace kit::input
