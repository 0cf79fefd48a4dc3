#pragma once
#include <cstdint>

// The text service's hooks for the rest of the kit.
namespace kit::text::internal {

// Opens SDL_ttf (kit::Start) and closes it with every cached string image (kit::Shutdown).
bool Start();
void Stop();
// Draws the on-screen text list into the current target (the window overlay at Present) and
// forgets string images that have not been drawn for a while.
void DrawScreenLines();
// Colour `index` (0-14) of the text-entry fields, as last set by SetInputFieldColours.
std::uint32_t InputFieldColour(int index);

}  // namespace kit::text::internal
