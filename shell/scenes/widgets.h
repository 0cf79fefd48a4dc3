#pragma once
// The widget kit: mouse-driven push buttons, text fields, check boxes, radio buttons, number fields
// and two modal dialogs, drawn with the drawing kit's window frames and the kit's default font.
// They live in fixed pools; DispatchWidgets runs every visible one once per frame from the main
// loop. No screen of the game shows one: an owner would set a widget's position, size, texts and
// visible byte, read its state, checked, changed, value or result, and hide it again.
//
// A modal dialog: its owner asks for a snapshot of the work screen (g_snapshotRequest), sets up
// the dialog and buttons 15 (OK) and 14 (cancel, with two buttons) and, for the second dialog,
// text field 15, makes them visible and sets the modal byte. The main loop then repeats its shell
// frame without stepping the scenes until the dialog closes and clears the byte.
#include <cstdint>
#include <string>

struct WIDGET_POOLS;

// What every widget has. Run updates the widget from this frame's mouse and draws it.
class CL_INPUT_BASE {
 public:
  virtual void Run(WIDGET_POOLS& pools) = 0;

  int x = 0, y = 0;  // top-left corner on the work screen
  int state = 0;
  int shownCounter = 0;  // frames visible so far; see DispatchWidgets
  std::uint8_t visible = 0;

 protected:
  constexpr CL_INPUT_BASE() = default;
  constexpr CL_INPUT_BASE(const CL_INPUT_BASE&) = default;
  constexpr CL_INPUT_BASE& operator=(const CL_INPUT_BASE&) = default;
  constexpr ~CL_INPUT_BASE() = default;
};

// Button states: 1 hover, 2 pressed, 3 clicked (for the one frame after the release inside).
enum ButtonState : int {
  kButtonIdle = 0,
  kButtonHover = 1,
  kButtonPressed = 2,
  kButtonClicked = 3
};

class CL_INPUT_BUTTON : public CL_INPUT_BASE {
 public:
  void Run(WIDGET_POOLS& pools) override;

  int width = 0, height = 0;
  std::string label;
};

// Text field states: 1 pressed, 2 starting to edit, 3 editing, 4 ending the edit (clicked outside).
enum TextFieldState : int {
  kFieldIdle = 0,
  kFieldPressed = 1,
  kFieldStartEdit = 2,
  kFieldEditing = 3,
  kFieldEndEdit = 4
};

// A line of text edited in a kit text-entry field while it has the focus; the text is copied
// back, and changed set, when the input ends.
class CL_INPUT_TEXTFIELD : public CL_INPUT_BASE {
 public:
  void Run(WIDGET_POOLS& pools) override;

  int entry = -1;  // the kit's text-entry handle while editing, else -1
  int width = 0, height = 0;
  int maxLength = 0;  // bytes of UTF-8
  std::string text;
  std::uint8_t numericOnly = 0;
  std::uint8_t activateRequest = 0;  // 1: start editing at the next run
  std::uint8_t changed = 0;
};

class CL_INPUT_CHECK : public CL_INPUT_BASE {
 public:
  void Run(WIDGET_POOLS& pools) override;

  int width = 0, height = 0;
  int textColour = 0;  // a packed screen colour
  std::uint8_t checked = 0;
  std::string label;
};

// Clicking a radio button unchecks every radio button of the pool in its group.
class CL_INPUT_RADIO : public CL_INPUT_BASE {
 public:
  void Run(WIDGET_POOLS& pools) override;

  int width = 0, height = 0;
  int textColour = 0;
  std::uint8_t checked = 0;
  std::uint8_t changed = 0;
  int group = -1;
  std::string label;
};

// A number changed by the mouse wheel while the field is active (state 1); clicking outside ends
// it and sets changed.
class CL_INPUT_COUNT : public CL_INPUT_BASE {
 public:
  void Run(WIDGET_POOLS& pools) override;

  int value = 0;
  int width = 0, height = 0;
  int maximum = 0, minimum = 0;
  std::uint8_t changed = 0;
};

// A message over the snapshot of the screen, closed by button 15 (result 1) or, with two buttons,
// button 14 (result 0).
class CL_INPUT_DIALOG : public CL_INPUT_BASE {
 public:
  void Run(WIDGET_POOLS& pools) override;

  std::string message;
  int width = 0, height = 0;
  std::uint8_t twoButtons = 0;  // 0: OK only; 1: OK and cancel
  std::uint8_t result = 0;      // 1: OK; 0: cancel

 protected:
  // True when one of the dialog's buttons was clicked; the dialog and its buttons are then hidden
  // and the modal byte cleared.
  bool CloseOnClick(WIDGET_POOLS& pools);
  void Draw() const;
};

// The dialog with text field 15 to type into.
class CL_INPUT_DIALOG2 : public CL_INPUT_DIALOG {
 public:
  void Run(WIDGET_POOLS& pools) override;
};

constexpr int kWidgetPoolSize = 16;
constexpr int kDialogOkButton = 15;
constexpr int kDialogCancelButton = 14;
constexpr int kDialogTextField = 15;

struct WIDGET_POOLS {
  std::uint8_t enabled = 0;  // 1: DispatchWidgets runs every frame
  std::uint8_t modal = 0;    // 1: a modal dialog is open; the scene stack is not stepped
  CL_INPUT_BUTTON buttons[kWidgetPoolSize];
  CL_INPUT_TEXTFIELD textFields[kWidgetPoolSize];
  CL_INPUT_CHECK checks[kWidgetPoolSize];
  CL_INPUT_RADIO radios[kWidgetPoolSize];
  CL_INPUT_COUNT counts[kWidgetPoolSize];
  CL_INPUT_DIALOG dialog;
  CL_INPUT_DIALOG2 dialog2;

  constexpr WIDGET_POOLS() = default;
  WIDGET_POOLS(const WIDGET_POOLS&) = delete;
  WIDGET_POOLS& operator=(const WIDGET_POOLS&) = delete;
  ~WIDGET_POOLS();
};

// Built before any code runs; its destruction at exit is FreeWidgetPools.
extern WIDGET_POOLS g_widgetPools;

// Puts every widget of the pools into its constructed state: fields 0, strings empty, text-entry
// handles -1, radio groups -1, invisible. The two switches are left as they are.
void InitWidgetPools(WIDGET_POOLS& pools);
// Releases the widgets' strings, in the reverse order of the pools.
void FreeWidgetPools(WIDGET_POOLS& pools);

// Runs the widgets in the order dialog, second dialog, buttons, text fields, check boxes, radio
// buttons, number fields. A widget is run from its second visible frame on, and a last time on
// the first frame after it has been hidden.
void DispatchWidgets(WIDGET_POOLS& pools);

// True while the main loop must hold the scene stack: the modal byte is set and a dialog that can
// close it is there (the widgets run, the dialog and its OK button are visible). A modal byte left
// set without one holds nothing, so the loop never waits for a close that cannot come.
bool ModalDialogHolds(const WIDGET_POOLS& pools);
