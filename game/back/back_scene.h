#pragma once
// Small steps every stage background takes: the scene set-up, the camera step, the scroll-speed
// change and the filled boxes of the overlays.
#include "game/back/back.h"
#include "game/back/back_piece.h"

// Default light on or off; fog colour black; lighting on; the default light's diffuse, specular
// and ambient colours the same grey with alpha 0.
void SetupBackScene(bool defaultLight, float grey);

// The tilt of the stages that look down on the scroll from above and behind.
inline constexpr double kBackLookDown = 0.9519977738150889;

// The camera's base at (x, y, 0), tipped down by kBackLookDown and not turned otherwise.
void LookDownFrom(CL_CAMERA& camera, double x, double y);

// Makes a piece active at (x, y, z), wearing its own duplicate of the model table's entry model.
void PlacePiece(CL_BACK& back, BACK_PIECE& piece, double x, double y, double z, int model);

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
