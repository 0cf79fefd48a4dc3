#pragma once
// Stage 1: a rail track between rocks. For the mid-boss the scroll stops and walls rise ahead;
// after it the ground and rocks run out while the camera tips down and turns a full circle.
#include "game/back/back_piece.h"
#include "game/back/back_scrolling.h"

// What both versions of stage 1 share: the phases and the script of Update.
class CL_BACK1 : public CL_SCROLLING_BACK {
 public:
  static constexpr int kGroundTiles = 35;
  static constexpr int kRails = 14;
  static constexpr int kRocks = 14;
  static constexpr int kWalls = 7;

  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;

  int clearing = 0;  // 1 once the ground and rocks run out
  BACK_PIECE ground[kGroundTiles];
  BACK_PIECE rails[kRails];
  BACK_PIECE rocks[kRocks];
  BACK_PIECE walls[kWalls];

 protected:
  // The pieces the reduced version keeps, and the camera.
  void SetupShared(bool withRocks);
  void DrawShared(int size, double centre, bool withRocks);
};

// The reduced stage 1: no rocks, a 320 x 240 picture.
class CL_BACK1b : public CL_BACK1 {
 public:
  void Draw() override;
  void Setup() override;
};
