#pragma once
// Text-entry fields: a line of text the user types into. Only the active field takes typing:
// characters go in at the caret, Backspace and Delete remove whole characters, Left, Right, Home
// and End move the caret, and Return or Esc end the input. A field whose input has ended takes no
// more typing until its text is set again.
//
// Texts are UTF-8. The maximum length counts bytes, and a character that would not fit whole is
// refused, so a text is never cut inside a character. A numeric-only field takes the digits 0-9
// alone from typing (a text set by the program is kept as given, cut to the maximum length).
#include <string>
#include <string_view>

namespace kit::text {

// How a field's input ended; every value but kEntryOpen means it has ended.
enum EntryState : int { kEntryOpen = 0, kEntryReturned = 1, kEntryEscaped = 2 };

// A new empty, open field (not active). A negative maximum takes nothing, as 0 does. kit::Shutdown
// deletes every field.
int MakeEntryField(int maxLength, bool numericOnly);
// Deleting the active field leaves no field active.
void DeleteEntryField(int field);
// The field that takes typing from now on; -1 (or a deleted field) for none.
void SetActiveEntryField(int field);
int ActiveEntryField();
// Replaces the text (cut to the maximum length at a character boundary), puts the caret at its
// end and opens the input again.
void SetEntryFieldText(int field, std::string_view utf8);
std::string EntryFieldText(int field);
// kEntryOpen while the input goes on (and for -1 or a deleted field).
int EntryFieldState(int field);
// The text at (x, y) in the default font, in entry colour 0; the caret, while the field is active
// and open, as a line in entry colour 1 (the colours of SetInputFieldColours).
void DrawEntryField(int field, int x, int y);

}  // namespace kit::text
