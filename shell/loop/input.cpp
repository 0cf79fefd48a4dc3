/*
 * Turns key and joypad counters into the nine virtual button counters each frame, and moves keys
 * and joypad bits between buttons so that none is shared.
 */
#include "shell/loop/input.h"

#include <utility>

constinit INPUT_STATE g_input;

namespace {

// A key or joypad counter by index; an index outside the table is never held.
int CounterAt(const int* counters, int count, int index) {
  return index >= 0 && index < count ? counters[index] : 0;
}

}  // namespace

void UpdateVirtualButtons() {
  for (int i = 0; i < kVirtualButtons; ++i) {
    // A disabled button's counter is left to whatever writes it, such as replay playback.
    if (g_input.vbEnabled[i] == 0) continue;
    const bool held = CounterAt(g_input.keys.data(), kKeyCodes, g_input.vbKey[i]) > 0 ||
                      CounterAt(g_input.pad.data(), kPadBitCount, g_input.vbPadBit[i]) > 0;
    StepButtonCounter(g_input.vb[i], held);
  }
}

void AssignButton(int padBitValue, int index, INPUT_STATE& record, int key) {
  if (index < 0 || index >= kVirtualButtons) return;
  int bit = 0;
  // Takes the floor of log2: 16 gives bit 4, 24 also gives 4, and 0 or 1 give 0.
  for (int value = padBitValue; value > 1; value /= 2) ++bit;

  for (int j = 0; j < kVirtualButtons; ++j) {
    if (j == index) continue;
    // The swap hands the button that held the key this button's old one, so the nine keys stay
    // distinct.
    if (record.vbKey[j] == key) std::swap(record.vbKey[j], record.vbKey[index]);
    if (record.vbPadBit[j] == bit) std::swap(record.vbPadBit[j], record.vbPadBit[index]);
  }
  if (key != -1) record.vbKey[index] = key;
  record.vbPadBit[index] = bit;
}
