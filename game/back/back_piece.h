#pragma once
// One piece of background scenery: its own duplicate of a loaded model, moved, turned and drawn
// once per frame by its background.
#include <cstdint>

#include "shell/sprites/sprite_object.h"

struct BACK_PIECE {
  BACK_PIECE() = default;
  ~BACK_PIECE();  // deletes the model duplicate
  BACK_PIECE(const BACK_PIECE&) = delete;
  BACK_PIECE& operator=(const BACK_PIECE&) = delete;

  // Takes model as the piece's own; the previous duplicate is deleted.
  void SetModel(int duplicate);
  // Tweens, motion and turning, then the model drawn with the current camera, lights and fog.
  void Step();

  int frameCounter = 0;
  std::uint8_t active = 0;
  int model = -1;
  double x = 0, y = 0, z = 0;
  double speed = 0, yaw = 0, pitch = 0;  // velocity: speed (cos yaw sin pitch, sin yaw sin pitch,
                                         // cos pitch)
  double scaleX = 1, scaleY = 1, scaleZ = 1;
  double rotX = 0, rotY = 0, rotZ = 0;
  double rotSpeedX = 0, rotSpeedY = 0, rotSpeedZ = 0;
  double rotAccelX = 0, rotAccelY = 0, rotAccelZ = 0;
  TWEEN_SLOT tweens[kTweenSlotCount] = {};
};

// Scrolls the active pieces towards the camera: z -= amount, a piece below -128 moves forward by
// the wrap length, then each steps.
void ScrollPieces(BACK_PIECE* pieces, int count, double amount, double wrap);
