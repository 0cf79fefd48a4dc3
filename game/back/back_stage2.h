#pragma once
// Stage 2: floor tiles stacked in three layers, the camera swaying from side to side. Before the
// boss the field splits apart down the middle while the camera rises and tips to look down.
#include "game/back/back.h"
#include "game/back/back_piece.h"

class CL_BACK2 : public CL_BACK {
 public:
  static constexpr int kLayers = 3;
  static constexpr int kTilesPerLayer = 49;

  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;
  // Always over 60 frames.
  void SetScrollSpeed(double target);

  double scrollSpeed = 0, scrollChange = 0;
  int split = 0;        // 1 once the field splits
  int swayCounter = 0;  // advances while the tiles scroll, until the split
  BACK_PIECE tiles[kLayers][kTilesPerLayer];

 protected:
  // The shared first half of Draw: the speed, the fill, the sway and the camera.
  void DrawView(double centre);
  // The camera's rise and tilt once the field has split.
  void StepSplitCamera();
};

// The reduced stage 2: one layer of tiles, a 320 x 240 picture.
class CL_BACK2b : public CL_BACK2 {
 public:
  void Draw() override;
  void Setup() override;
};
