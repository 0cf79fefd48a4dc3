#pragma once
// The text-entry service's hooks for the pump, the scripted input and kit::Shutdown.
namespace kit::text::internal {

// Text typed on the keyboard (or by a script), for the active field.
void EntryTyped(const char* utf8);
// An editing key pressed (a set-1 scan code); repeat is true for the keyboard's auto-repeat.
void EntryKeyPressed(int scanCode, bool repeat);
// Deletes every field.
void ReleaseEntryFields();

}  // namespace kit::text::internal
