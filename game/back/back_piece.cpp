/*
 * Owns each piece's model duplicate and advances it once per frame: tweens first, then position
 * along its speed and angles, then rotation with acceleration, then the transforms pushed to the
 * model before drawing.
 */
#include "game/back/back_piece.h"

#include <cmath>

#include "kit/model.h"

BACK_PIECE::~BACK_PIECE() {
  kit::model::Delete(model);
}

void BACK_PIECE::SetModel(int duplicate) {
  // Setting the same duplicate again must not delete it, since the piece goes on using it.
  if (duplicate != model) kit::model::Delete(model);
  model = duplicate;
}

void BACK_PIECE::Step() {
  StepTweens(tweens);
  x += speed * (std::cos(yaw) * std::sin(pitch));
  y += speed * (std::sin(yaw) * std::sin(pitch));
  z += speed * std::cos(pitch);
  rotSpeedX += rotAccelX;
  rotSpeedY += rotAccelY;
  rotSpeedZ += rotAccelZ;
  rotX += rotSpeedX;
  rotY += rotSpeedY;
  rotZ += rotSpeedZ;
  kit::model::SetRotation(model, rotX, rotY, rotZ);
  kit::model::SetPosition(model, x, y, z);
  kit::model::SetScale(model, scaleX, scaleY, scaleZ);
  kit::model::Draw(model);
  ++frameCounter;
}

void ScrollPieces(BACK_PIECE* pieces, int count, double amount, double wrap) {
  for (int i = 0; i < count; ++i) {
    BACK_PIECE& piece = pieces[i];
    if (!piece.active) continue;
    piece.z -= amount;
    if (piece.z < -128) piece.z += wrap;
    piece.Step();
  }
}
