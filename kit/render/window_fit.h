#pragma once
// The scale of a window: the one asked for, lowered to fit the display.

namespace kit::render {

// The largest of scale, scale - 0.5, scale - 1, ... at which a 640 x 480 window fits in a usable
// area of usableWidth x usableHeight pixels; 1.0 when none from 1.0 up does (a display smaller than
// the game's screen), and scale itself when it is below 1.0 or the area is not known (<= 0).
double FitWindowScale(double scale, int usableWidth, int usableHeight);

}  // namespace kit::render
