#pragma once
// Lifetime of the open movies, driven by kit::Shutdown, and their per-frame service.
namespace kit::movie::internal {

// Releases every movie (their images are released by gfx).
void ReleaseAll();

// Brings every playing movie's image to the frame for the current play time. The kit calls it
// once per frame on the main thread (from kit::ProcessMessages); movies are also brought up to
// date whenever the game asks for their position.
void ServiceFrames();

// Tells the movies that an image was deleted, so a movie shown in it is closed. kit::gfx calls
// it from DeleteImage.
void ForgetImage(int image);

}  // namespace kit::movie::internal
