#pragma once
// The text service's hooks for the rest of the kit.
namespace kit::text::internal {

// Opens SDL_ttf (kit::Start) and closes it with every cached string image (kit::Shutdown).
bool Start();
void Stop();
// Draws the on-screen text list into the current target (the window overlay at Present) and
// forgets string images that have not been drawn for a while.
void DrawScreenLines();

}  // namespace kit::text::internal
