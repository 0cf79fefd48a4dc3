// Reading the kit's devices into the button counters of g_input.
#include "kit/input.h"
#include "shell/loop/input.h"

// Position and wheel are copied as they are; only the three buttons go through the counter rule.
void PollMouse() {
  kit::input::MousePosition(&g_input.mouseX, &g_input.mouseY);
  g_input.wheel = kit::input::MouseWheel();
  const int buttons = kit::input::MouseButtons();
  for (int i = 0; i < kMouseButtons; ++i) {
    StepButtonCounter(g_input.mouse[i], (buttons & (1 << i)) != 0);  // 1 left, 2 right, 4 middle
  }
}

void PollKeyboard() {
  std::uint8_t state[kKeyCodes] = {};
  kit::input::GetKeyState(state);
  for (int code = 0; code < kKeyCodes; ++code)
    StepButtonCounter(g_input.keys[code], state[code] == 1);
  // Taken from the kit's own check, not from the counters.
  g_input.anyInput = kit::input::AnyPressed() ? 1 : 0;
}

void PollJoypads() {
  // Bit k drives pad[k] for bits 0 to 27; higher bits still set padAny.
  const std::uint32_t word = kit::input::Pad1State();
  g_input.padAny = word != 0 ? 1 : 0;
  for (int bit = 0; bit < kPadBitCount; ++bit) {
    StepButtonCounter(g_input.pad[bit], (word & (1u << bit)) != 0);
  }
}
