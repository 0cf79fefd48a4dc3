/*
 * Reads the keyboard, the first game controller and the mouse through SDL, and turns them into the
 * kit's set-1 scan codes, pad word and 640 x 480 mouse units. While a script is active, it serves
 * the scripted device instead. All state lives in one InputState that is never destroyed: the open
 * controller, the wheel total for the current frame, and the script. Each frame, BeginFrame must
 * run before that frame's events reach HandleEvent: it zeroes the wheel and, under a script, plays
 * the next queued frame and passes on its wheel and typing. Typed text and key presses go to the
 * text-entry service from real events or from the script, never both at once.
 */
#include "kit/input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "kit/gfx/service.h"
#include "kit/input/input_service.h"
#include "kit/input/scancodes.h"
#include "kit/text/text_entry_service.h"

namespace kit::input {
namespace {

// A stick pushed past half way counts as the direction, as a digital pad would report it.
constexpr Sint16 kStickThreshold = 16384;

// Joypad buttons 1-24 (state bits 4-27) in the order a pad numbers them; the triggers are read
// as buttons 7 and 8.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID,  // triggers
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// Typing waiting for the next pump: a text, or the press of an editing key.
struct ScriptedTyping {
  std::string text;
  // -1 marks a text entry; 0-255 is a scan code whose press is delivered instead of the text.
  int key = -1;
};

struct ScriptState {
  bool active = false;
  // Copied whole by GetKeyState while the script is active.
  std::uint8_t keys[256] = {};
  std::uint32_t pad = 0;
  int x = 0, y = 0, buttons = 0;
  int wheel = 0;  // for the next pump
  std::vector<ScriptedTyping> typing;
  // Run one per BeginFrame, oldest first.
  std::deque<std::function<void()>> frames;
};

struct InputState {
  SDL_GameController* pad = nullptr;
  // The sum of this frame's real wheel events, or the script's wheel moved in at BeginFrame;
  // MouseWheel reports it.
  int wheel = 0;
  ScriptState script;
};

InputState& State() {
  static InputState& state = *new InputState;  // never destroyed, like the rest of the kit's state
  return state;
}

void OpenFirstPad(InputState& s) {
  // Does nothing while a pad is open or when SDL's controller subsystem is not running, so at most
  // one controller is ever open.
  if (s.pad != nullptr || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // If opening fails, s.pad is left null and the search goes on to the next index.
    if (SDL_IsGameController(i) && (s.pad = SDL_GameControllerOpen(i)) != nullptr) return;
  }
}

void ClosePad(InputState& s) {
  if (s.pad != nullptr) SDL_GameControllerClose(s.pad);
  s.pad = nullptr;
}

std::uint32_t ReadPad(SDL_GameController* pad) {
  if (pad == nullptr) return 0;
  auto held = [pad](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad, b) != 0;
  };
  const Sint16 sx = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const Sint16 sy = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  std::uint32_t word = 0;
  // Example: the stick at y = 20000 is past 16384, so bit 0 (value 1) is set, just as d-pad down
  // would set it.
  if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || sy > kStickThreshold) word |= 1u << 0;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || sx < -kStickThreshold) word |= 1u << 1;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || sx > kStickThreshold) word |= 1u << 2;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_UP) || sy < -kStickThreshold) word |= 1u << 3;
  for (int i = 0; i < static_cast<int>(std::size(kPadButtons)); ++i) {
    bool down = false;
    // Table slots 6 and 7 are placeholders; the trigger axes count as pressed once they pass the
    // same half-way threshold.
    if (i == 6) {
      down = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStickThreshold;
    } else if (i == 7) {
      down = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStickThreshold;
    } else {
      down = held(kPadButtons[i]);
    }
    // Example: A is index 0, giving bit 4 (value 16); START is index 9, giving bit 13.
    if (down) word |= 1u << (4 + i);
  }
  return word;
}

// A linear search of the table; -1 for SDL codes with no set-1 entry, which HandleEvent then
// drops.
int Set1Code(SDL_Scancode code) {
  for (const detail::ScanCodePair& pair : detail::ScanCodeTable()) {
    if (pair.sdl == code) return pair.set1;
  }
  return -1;
}

// The scripted frame due at this pump, then its wheel and typing.
void PlayScriptFrame(InputState& s) {
  if (!s.script.frames.empty()) {
    // The frame is taken out of the deque before it runs, so ScriptQueueFrame or ScriptEnd called
    // inside it can change the deque without touching the running frame.
    std::function<void()> frame = std::move(s.script.frames.front());
    s.script.frames.pop_front();
    frame();
  }
  // Read after the frame has run, so wheel and typing queued by that frame count at this same
  // pump; exchange leaves 0 for the next one.
  s.wheel = std::exchange(s.script.wheel, 0);
  const std::vector<ScriptedTyping> typing = std::exchange(s.script.typing, {});
  for (const ScriptedTyping& t : typing) {
    if (t.key >= 0) {
      // Scripted presses always arrive as first presses, never as repeats.
      text::internal::EntryKeyPressed(t.key, false);
    } else {
      text::internal::EntryTyped(t.text.c_str());
    }
  }
}

int ReadMouseButtons() {
  const Uint32 mask = SDL_GetMouseState(nullptr, nullptr);
  int buttons = 0;
  if (mask & SDL_BUTTON_LMASK) buttons |= 1;
  if (mask & SDL_BUTTON_RMASK) buttons |= 2;
  if (mask & SDL_BUTTON_MMASK) buttons |= 4;
  return buttons;
}

}  // namespace

void GetKeyState(std::uint8_t out[256]) {
  const InputState& s = State();
  if (s.script.active) {
    std::memcpy(out, s.script.keys, 256);
    return;
  }
  std::memset(out, 0, 256);
  int count = 0;
  const Uint8* sdl = SDL_GetKeyboardState(&count);
  for (const detail::ScanCodePair& pair : detail::ScanCodeTable()) {
    // Only scan codes in the table can be set; the count check skips entries beyond the array SDL
    // reports.
    if (pair.sdl < count && sdl[pair.sdl]) out[pair.set1] = 1;
  }
}

bool AnyPressed() {
  const InputState& s = State();
  if (s.script.active) {
    return s.script.pad != 0 || s.script.buttons != 0 ||
           std::any_of(std::begin(s.script.keys), std::end(s.script.keys),
                       [](std::uint8_t k) { return k != 0; });
  }
  int count = 0;
  const Uint8* sdl = SDL_GetKeyboardState(&count);
  // Counts every SDL key, including keys with no set-1 code.
  return std::any_of(sdl, sdl + count, [](Uint8 k) { return k != 0; }) || ReadPad(s.pad) != 0 ||
         ReadMouseButtons() != 0;
}

std::uint32_t Pad1State() {
  const InputState& s = State();
  return s.script.active ? s.script.pad : ReadPad(s.pad);
}

void MousePosition(int* x, int* y) {
  const InputState& s = State();
  int mx = 0, my = 0;
  if (s.script.active) {
    mx = s.script.x;
    my = s.script.y;
  } else {
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    gfx::service::WindowToScreen(wx, wy, &mx, &my);
  }
  if (x) *x = mx;
  if (y) *y = my;
}

int MouseButtons() {
  const InputState& s = State();
  return s.script.active ? s.script.buttons : ReadMouseButtons();
}

int MouseWheel() {
  return State().wheel;
}

void ScriptBegin() {
  ScriptState& script = State().script;
  // Resets keys, queued frames and typing, so nothing from an earlier script carries over.
  script = ScriptState{};
  script.active = true;
}

void ScriptKey(int scanCode, bool down) {
  if (scanCode < 0 || scanCode > 255) return;
  State().script.keys[scanCode] = down ? 1 : 0;
}

void ScriptPad(std::uint32_t word) {
  State().script.pad = word;
}

void ScriptMouse(int x, int y, int buttons) {
  ScriptState& script = State().script;
  script.x = x;
  script.y = y;
  script.buttons = buttons;
}

void ScriptWheel(int delta) {
  State().script.wheel += delta;
}

void ScriptType(const char* utf8) {
  if (utf8 != nullptr) State().script.typing.push_back({.text = utf8});
}

void ScriptKeyPress(int scanCode) {
  if (scanCode >= 0 && scanCode <= 255)
    State().script.typing.push_back({.text = {}, .key = scanCode});
}

void ScriptQueueFrame(std::function<void()> frame) {
  if (frame) State().script.frames.push_back(std::move(frame));
}

void ScriptEnd() {
  // Drops queued frames and undelivered typing; the real devices are read again.
  State().script = ScriptState{};
}

namespace internal {

void Start() {
  OpenFirstPad(State());
}

void Stop() {
  InputState& s = State();
  ClosePad(s);
  // Also ends any active script.
  s = InputState{};
}

void BeginFrame() {
  InputState& s = State();
  // Zeroed every frame, so the wheel counts for one frame only.
  s.wheel = 0;
  if (s.script.active) PlayScriptFrame(s);
}

void HandleEvent(const SDL_Event& event) {
  InputState& s = State();
  switch (event.type) {
    case SDL_MOUSEWHEEL:
      if (s.script.active) break;
      // Example: y = 1 with the flipped direction adds -1, so the sign means the same direction
      // either way.
      s.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    case SDL_TEXTINPUT:
      if (!s.script.active) text::internal::EntryTyped(event.text.text);
      break;
    case SDL_KEYDOWN:
      if (!s.script.active) {
        const int code = Set1Code(event.key.keysym.scancode);
        if (code >= 0) text::internal::EntryKeyPressed(code, event.key.repeat != 0);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstPad(s);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Only the removal of the open pad matters; the next available controller then takes its
      // place.
      if (s.pad != nullptr &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.pad)) == event.cdevice.which) {
        ClosePad(s);
        OpenFirstPad(s);
      }
      break;
    default:
      break;
  }
}

}  // namespace internal
}  // namespace kit::input
