#pragma once
// Lifetime of the open movies, driven by kit::Shutdown.
namespace kit::movie::internal {

// Stops every decode thread and releases every movie (their images are released by gfx).
void ReleaseAll();

}  // namespace kit::movie::internal
