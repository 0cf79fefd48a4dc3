#pragma once
// Stage 0: a city of buildings beside a road under a night sky. The scroll stops for the
// mid-boss and resumes after it; for the main boss the camera drifts down and levels out.
#include "game/back/back_piece.h"
#include "game/back/back_scrolling.h"

class CL_BACK0 : public CL_SCROLLING_BACK {
 public:
  static constexpr int kBuildings = 35;
  static constexpr int kRoadTiles = 49;

  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;

  BACK_PIECE buildings[kBuildings];
  BACK_PIECE road[kRoadTiles];
};

// The reduced stage 0: fewer buildings, a fixed camera, no sky, a 320 x 240 picture.
class CL_BACK0b : public CL_SCROLLING_BACK {
 public:
  static constexpr int kBuildings = 15;
  static constexpr int kRoadTiles = 42;

  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;

  BACK_PIECE buildings[kBuildings];
  BACK_PIECE road[kRoadTiles];
};
