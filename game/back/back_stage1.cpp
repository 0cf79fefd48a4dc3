#include "game/back/back_stage1.h"

#include <cmath>
#include <numbers>

#include "game/back/back_game_link.h"
#include "game/back/back_scene.h"
#include "shell/tables/resource_handles.h"

namespace {

constexpr double kPi = std::numbers::pi;
// A little more than a full turn (2.01 pi), so the twist comes to rest just past level.
constexpr double kFullTurn = 6.314601233715483;
enum Stage1Model { kWall = 0, kRail = 1, kRock = 2, kGround = 3 };

// Scrolls like ScrollPieces, but while the ground is clearing a piece that falls behind the
// camera is gone for good instead of coming round again (it is still drawn this frame).
void ScrollClearing(BACK_PIECE* pieces, int count, double amount, bool clearing) {
  for (int i = 0; i < count; ++i) {
    BACK_PIECE& piece = pieces[i];
    if (!piece.active) continue;
    piece.z -= amount;
    if (piece.z < -128) {
      if (clearing) {
        piece.active = 0;
      } else {
        piece.z += 1792;
      }
    }
    piece.Step();
  }
}

}  // namespace

void CL_BACK1::SetupShared(bool withRocks) {
  AllocModelTable(4);
  models[kWall].Bind(g_backModels[2]);
  models[kRail].Bind(g_backModels[3]);
  models[kRock].Bind(g_backModels[4]);
  models[kGround].Bind(g_backModels[9]);
  SetupBackScene(false, 1.0F);
  LookDownFrom(camera, 240, 640);
  for (int k = 0; k < kGroundTiles; ++k)
    PlacePiece(*this, ground[k], 256 * (k % 5) - 272, 0, 256 * (k / 5), kGround);
  for (int k = 0; k < kRails; ++k) {
    PlacePiece(*this, rails[k], k % 2 == 0 ? 130 : 350, 3, 256 * (k / 2), kRail);
    rails[k].rotY = kPi / 2;
  }
  if (withRocks) {
    for (int k = 0; k < kRocks; ++k)
      PlacePiece(*this, rocks[k], k % 2 == 0 ? -185 : 665, 3, 256 * (k / 2), kRock);
  }
  for (int k = 0; k < kWalls; ++k) {
    PlacePiece(*this, walls[k], 240, 0, 2000 + 256 * k, kWall);
    walls[k].scaleX = 0.5;
    walls[k].scaleY = 0.5;
    walls[k].active = 0;  // they rise for the mid-boss
  }
  clearing = 0;
  scrollSpeed = scrollChange = 0;
}

void CL_BACK1::Setup() {
  SetupShared(true);
}

void CL_BACK1b::Setup() {
  SetupShared(false);
}

void CL_BACK1::Update() {
  if (phase == -1) SetPhase(0);
  if (BackBossActive()) {
    if (camera.baseZ < 300) camera.baseZ += 1;
    SetPhase(BackBossKind() == 1 ? 3 : 1);
  }
  // Once past the mid-boss the scroll closes in on 12 every frame, whatever the phases ask.
  if (BackStageTimer() > BackMidBossFrame() + 160) {
    scrollChange = (12 - scrollSpeed) / 60;
    AddTween(tweens, &scrollChange, 0, kTweenDouble, 60);
  }
  if (BackStageTimer() > BackMidBossFrame() + 1) {
    if (camera.baseY > 100) camera.baseY -= 3;
    if (!BackBossActive()) {
      if (BackBossKind() == 0) {
        SetPhase(2);
      } else if (BackBossKind() == 1) {
        SetPhase(0);
      }
    }
  }
}

void CL_BACK1::SetPhase(int newPhase) {
  if (!EnterPhase(newPhase)) return;
  switch (newPhase) {
    case 1:
      SetScrollSpeed(180, 0);
      for (BACK_PIECE& wall : walls) wall.active = 1;
      break;
    case 2:
      clearing = 1;
      TweenValue(180, &camera.rotSpeedZ, kFullTurn, 1, 0, &camera.rotAccelZ, camera.tweens);
      AddTween(camera.tweens, &camera.rotSpeedZ, 0, kTweenDouble, 180);
      // Tip to look straight down, hold, tip back.
      camera.rotSpeedX = (kPi / 2 - camera.rotX) / 30;
      AddTween(camera.tweens, &camera.rotSpeedX, 0, kTweenDouble, 30);
      AddTween(camera.tweens, &camera.rotSpeedX, -kPi / 160, kTweenDouble, 140);
      AddTween(camera.tweens, &camera.rotSpeedX, 0, kTweenDouble, 220);
      break;
    case 3:
      SetScrollSpeed(120, 0);
      break;
    default:
      break;
  }
}

void CL_BACK1::DrawShared(int size, double centre, bool withRocks) {
  const int f = layerFade;
  scrollSpeed += scrollChange;
  FillBox(0, 0, size, size, 0, 0, 0);
  // The fog draws in as the camera moves forward for the boss.
  const double b = camera.baseZ;
  SetBackView({camera.x, camera.y, camera.z, camera.rotX, camera.rotY, camera.rotZ, 15, 2000,
               centre, centre, 200 + f * (1150 - b) / 30, 1400 - b});
  if (withRocks) ScrollClearing(rocks, kRocks, scrollSpeed, clearing == 1);
  ScrollClearing(ground, kGroundTiles, scrollSpeed, clearing == 1);
  ScrollPieces(rails, kRails, scrollSpeed, 1792);
  ScrollPieces(walls, kWalls, scrollSpeed, 1792);
  DrawLayerOverlays(f, size);
}

void CL_BACK1::Draw() {
  DrawShared(480, 240, true);
}

void CL_BACK1b::Draw() {
  DrawShared(240, 120, false);
}
