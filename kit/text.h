#pragma once
// Text with the kit's default font (IPAGothic through SDL_ttf, standing in for the face the game
// asks for) and the on-screen text list drawn over every presented frame.
#include <cstdint>
#include <string>
#include <vector>

namespace kit::text {

// face is accepted for the record; the kit always renders with its stand-in face at that size.
void SetDefaultFont(const char* face, int size, int thickness, int charset);
void DrawString(int x, int y, const char* text, std::uint32_t colour, std::uint32_t edgeColour);
int StringWidth(const char* text);
// The height of a line of the default font (0 when the font cannot be opened).
int LineHeight();
// The colours of the kit's text-entry fields (used only by the widget kit); -1 leaves one as is.
void SetInputFieldColours(const int colours[15]);

// The on-screen list. AddScreenLine appends text (a "\n" ends a line); the list is drawn over
// every presented frame, top left, until cleared.
void AddScreenLine(const char* text);
void ClearScreenLines();
const std::vector<std::string>& ScreenLines();

}  // namespace kit::text
