#pragma once
// Ogg Theora clips opened as images that show the frame for the current play time.
namespace kit::movie {

// An image handle (usable with every kit::gfx call), or -1 when the clip does not open.
int Open(const char* path);
void Play(int movie);
void Pause(int movie);
// Play position in milliseconds; 0 for -1.
int PositionMs(int movie);
bool IsPlaying(int movie);

}  // namespace kit::movie
