#pragma once
// Stage 0: a city of buildings beside a road under a night sky. The scroll stops for the
// mid-boss and resumes after it; for the main boss the camera drifts down and levels out.
#include "game/back/back_piece.h"
#include "game/back/back_scrolling.h"

// The city's pieces: the buildings and the road tiles a look places and scrolls.
template <int Buildings, int RoadTiles>
class CL_CITY_BACK : public CL_SCROLLING_BACK {
 public:
  static constexpr int kBuildings = Buildings;
  static constexpr int kRoadTiles = RoadTiles;

  BACK_PIECE buildings[kBuildings];
  BACK_PIECE road[kRoadTiles];
};

class CL_BACK0 : public CL_CITY_BACK<35, 49> {
 public:
  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;
};

// The reduced stage 0: fewer buildings, a fixed camera, no sky, a 320 x 240 picture.
class CL_BACK0b : public CL_CITY_BACK<15, 42> {
 public:
  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;
};
