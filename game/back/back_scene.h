#pragma once
// Small steps every stage background takes: the scene set-up, the camera step, the scroll-speed
// change and the filled boxes of the overlays.
#include "game/back/back.h"

// Default light on or off; fog colour black; lighting on; the default light's diffuse, specular
// and ambient colours the same grey with alpha 0.
void SetupBackScene(bool defaultLight, float grey);

struct BACK_VIEW {
  double x, y, z;
  double vertical, horizontal, twist;
  double nearDistance, farDistance;
  double centreX, centreY;
  double fogStart, fogEnd;
};
// Camera position and angles, then near and far, then the centre, then the fog range.
void SetBackView(const BACK_VIEW& view);

// Fills (x1, y1)-(x2, y2) in the current blend mode.
void FillBox(int x1, int y1, int x2, int y2, int red, int green, int blue);
// Blend mode alpha with the parameter truncated toward zero.
void BlendAlpha(double param);

// The scroll-speed change: the change becomes (target - speed) / frames and, for frames not
// negative, the first free of the background's tweens sets it to 0 after that many frames, so
// that frames applications reach the target. No frames at all reaches it at once.
void ChangeScrollSpeed(CL_BACK& back, double speed, double* change, int frames, double target);

// The fill and the two overlays every stage but 0 draws over (0, 0)-(size, size).
void DrawLayerOverlays(int fade, int size);
