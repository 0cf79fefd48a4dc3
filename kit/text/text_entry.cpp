// Text-entry fields: the active field takes the typing the pump (or a script) delivers.
#include "kit/text_entry.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "kit/gfx.h"
#include "kit/input.h"
#include "kit/text.h"
#include "kit/text/text_entry_service.h"
#include "kit/text/text_service.h"
#include "kit/text/utf8.h"

namespace kit::text {
namespace {

// Set-1 codes of the editing keys.
constexpr int kBackspace = 0x0E;
constexpr int kKeypadEnter = 0x9C;
constexpr int kHome = 0xC7;
constexpr int kEnd = 0xCF;
constexpr int kDelete = 0xD3;

// Indices into the entry colours set by SetInputFieldColours.
constexpr int kTextColour = 0;
constexpr int kCaretColour = 1;

// Insert and SetEntryFieldText keep text.size() at most maxBytes. Every edit moves caret by whole
// characters as utf8::CharLength counts them, so it stays within 0..text.size().
struct EntryField {
  std::size_t maxBytes = 0;
  bool numericOnly = false;
  std::string text;
  std::size_t caret = 0;  // a byte offset between two characters
  int state = kEntryOpen;
};

struct EntryFields {
  std::map<int, EntryField> fields;
  int nextHandle = 0;  // handles are not reused, so a stale one finds nothing
  // -1 for none. SetActiveEntryField stores only -1 or a handle present in fields.
  int active = -1;
};

// A function-local static made on first use; ReleaseEntryFields replaces it with a fresh one.
EntryFields& Fields() {
  static EntryFields fields;
  return fields;
}

// Returns a pointer into the map node, which stays valid until that handle is erased.
EntryField* Find(int field) {
  auto found = Fields().fields.find(field);
  return found == Fields().fields.end() ? nullptr : &found->second;
}

// The active field while it still takes typing.
EntryField* TypingTarget() {
  // A field that ended with Return or Esc gets neither typing nor editing keys until
  // SetEntryFieldText reopens it.
  EntryField* field = Find(Fields().active);
  return field != nullptr && field->state == kEntryOpen ? field : nullptr;
}

// SDL sends text events only between these two; without a window there is nothing to switch.
void SwitchSystemTextInput(bool on) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// A numeric-only field takes one-byte ASCII digits alone, so a multi-byte character is refused.
// Other fields refuse single-byte control characters, such as a tab from a script.
bool Takes(const EntryField& field, std::string_view character) {
  if (field.numericOnly) return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
  // Control characters are the editing keys' business, never text.
  return !(character.size() == 1 &&
           (static_cast<unsigned char>(character[0]) < 0x20u || character[0] == 0x7F));
}

void Insert(EntryField& field, std::string_view typed) {
  // Walks by CharLength so each character goes in whole; a stray byte counts as one character.
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t length = utf8::CharLength(typed, at);
    const std::string_view character = typed.substr(at, length);
    at += length;
    if (!Takes(field, character)) continue;
    // A character too long to fit is skipped, but later ones may still fit: with maxBytes 5 and
    // "abcd", typing "éx" drops the 2-byte é and takes x.
    if (field.text.size() + character.size() > field.maxBytes) continue;
    field.text.insert(field.caret, character);
    field.caret += character.size();
  }
}

}  // namespace

int MakeEntryField(int maxLength, bool numericOnly) {
  EntryFields& all = Fields();
  const int handle = all.nextHandle++;
  EntryField& field = all.fields[handle];
  // A negative maximum becomes 0, so the field refuses every character.
  field.maxBytes = static_cast<std::size_t>(std::max(maxLength, 0));
  field.numericOnly = numericOnly;
  return handle;
}

void DeleteEntryField(int field) {
  EntryFields& all = Fields();
  // erase returns 0 for an unknown handle, and then nothing changes.
  if (all.fields.erase(field) == 0) return;
  // Goes through SetActiveEntryField so SDL text input is switched off as well.
  if (all.active == field) SetActiveEntryField(-1);
}

void SetActiveEntryField(int field) {
  EntryFields& all = Fields();
  // An unknown handle counts as -1; an unchanged choice returns early without touching SDL text
  // input.
  const int wanted = Find(field) != nullptr ? field : -1;
  if (wanted == all.active) return;
  all.active = wanted;
  SwitchSystemTextInput(wanted != -1);
}

int ActiveEntryField() {
  return Fields().active;
}

void SetEntryFieldText(int field, std::string_view utf8) {
  EntryField* f = Find(field);
  if (f == nullptr) return;
  // Not filtered by numericOnly. With maxBytes 3, "aé b" keeps "aé" (1 + 2 bytes), since the space
  // would make 4.
  f->text.assign(utf8.substr(0, utf8::PrefixThatFits(utf8, f->maxBytes)));
  f->caret = f->text.size();
  f->state = kEntryOpen;
}

std::string EntryFieldText(int field) {
  const EntryField* f = Find(field);
  return f != nullptr ? f->text : std::string();
}

int EntryFieldState(int field) {
  const EntryField* f = Find(field);
  return f != nullptr ? f->state : kEntryOpen;
}

void DrawEntryField(int field, int x, int y) {
  const EntryField* f = Find(field);
  if (f == nullptr) return;
  DrawString(x, y, f->text.c_str(), internal::InputFieldColour(kTextColour), 0);
  if (Fields().active != field || f->state != kEntryOpen) return;
  // The caret's x is the width of the text before it in the same font; DrawString gets edge 0, so
  // no edge shifts the text away from that x.
  const int caretX = x + StringWidth(f->text.substr(0, f->caret).c_str());
  gfx::DrawBox(caretX, y, caretX + 1, y + LineHeight(), internal::InputFieldColour(kCaretColour),
               true);
}

namespace internal {

void EntryTyped(const char* utf8) {
  EntryField* field = TypingTarget();
  if (field == nullptr || utf8 == nullptr) return;
  Insert(*field, utf8);
}

void EntryKeyPressed(int scanCode, bool repeat) {
  EntryField* field = TypingTarget();
  if (field == nullptr) return;
  // Each case reads this view only before it changes field->text.
  const std::string_view text = field->text;
  switch (scanCode) {
    case input::kReturn:
    case kKeypadEnter:
      // Auto-repeat cannot end the input. Once the state changes, TypingTarget returns null and
      // later keys are ignored.
      if (!repeat) field->state = kEntryReturned;
      break;
    case input::kEsc:
      if (!repeat) field->state = kEntryEscaped;
      break;
    case kBackspace:
      if (field->caret > 0) {
        const std::size_t start = utf8::PreviousCharStart(text, field->caret);
        field->text.erase(start, field->caret - start);
        field->caret = start;
      }
      break;
    case kDelete:
      // At the end of the text CharLength is 0, so nothing is erased; likewise Right adds 0 there.
      field->text.erase(field->caret, utf8::CharLength(text, field->caret));
      break;
    case input::kLeft:
      field->caret = utf8::PreviousCharStart(text, field->caret);
      break;
    case input::kRight:
      field->caret += utf8::CharLength(text, field->caret);
      break;
    case kHome:
      field->caret = 0;
      break;
    case kEnd:
      field->caret = text.size();
      break;
    default:
      break;
  }
}

void ReleaseEntryFields() {
  // Deactivates first so SDL text input is stopped. The reset then empties the map and restarts
  // handles at 0.
  SetActiveEntryField(-1);
  Fields() = EntryFields{};
}

}  // namespace internal
}  // namespace kit::text
