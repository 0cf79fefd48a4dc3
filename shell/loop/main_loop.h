#pragma once
// The program's spine: start-up, the main loop (one shell frame, then one step of the scene stack),
// frame pacing, the frames-per-second meter and shutdown.

// The program entry: -1 when start-up failed, else 0 after the loop and the kit's shutdown.
int WinMain();
// Reads "config.dat", starts the kit in the configured mode and opens the first scene. 0, or -1
// when the kit fails to start.
int InitGame();
// One shell frame: messages, input, sound, movies, widgets, composition and pacing. 0 when the
// pass finished, -1 when the program must end.
int RunFrame();
// Loads the resources and the score file and opens the title in a new group.
void BootToTitle();
// Frames per second over windows of 60 calls (0 until the first window is complete).
int MeasureFps();
// The body of frame-pacing mode 2.
void PaceFrameHighRes();
