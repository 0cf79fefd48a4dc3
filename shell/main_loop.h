#pragma once
// The program's spine: start-up, the main loop (one shell frame, then one step of the scene stack),
// frame pacing, the frames-per-second meter and shutdown.

int WinMain();
int InitGame();
int RunFrame();
void BootToTitle();
int MeasureFps();
void PaceFrameHighRes();
