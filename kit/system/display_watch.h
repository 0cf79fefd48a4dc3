#pragma once
// What the kit does when its display goes away under it (the X server ended, a remote display
// dropped): the program ends at once with one line on stderr and a non-zero status. Nothing is
// closed on the way out: every call into the display would wait forever on the dead connection,
// and the files the game writes are always complete on disk.

namespace kit::internal {

constexpr int kDisplayLostStatus = 1;

// Called once the video system has started, before the window opens; does nothing unless SDL runs
// on an X11 display. The line names the program as programName.
void WatchDisplayConnection(const char* programName);

}  // namespace kit::internal
