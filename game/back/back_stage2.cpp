/*
 * Stage 2 scrolls layers of floor tiles, several in the full look and one in the reduced, while
 * the view's x sways about 240. Near the boss frame, once the sway is centred, the tiles split
 * sideways by column, the camera base moves on in y and z, and the tilt rises toward pi/2. Each
 * Draw runs in order: view, split camera, tiles, overlays.
 */
#include "game/back/back_stage2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/back/back_game_link.h"
#include "game/back/back_scene.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kLightGrey = 0.9F;
constexpr double kWrap = 1792;
// How far the halves of each layer move apart per frame once split (layer 0 fastest).
constexpr double kSplitStep[CL_BACK2::kLayers] = {12, 8, 4};

void PlaceTile(CL_BACK& back, BACK_PIECE& tile, int k, double y) {
  PlacePiece(back, tile, 256 * (k % 7) - 656, y, 256 * (k / 7), 0);
}

// Columns 0-3 move left, 4-6 right.
void SplitTile(BACK_PIECE& tile, int k, double step) {
  tile.x += k % 7 <= 3 ? -step : step;
}

void WrapAndStep(BACK_PIECE& tile) {
  if (tile.z < -128) tile.z += kWrap;
  tile.Step();
}

}  // namespace

void CL_BACK2::SetScrollSpeed(double target) {
  ChangeScrollSpeed(*this, scrollSpeed, &scrollChange, 60, target);
}

void CL_BACK2::Setup() {
  AllocModelTable(1);
  models[0].Bind(g_backModels[5]);
  SetupBackScene(true, kLightGrey);
  LookDownFrom(camera, 0, 640);
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int k = 0; k < kTilesPerLayer; ++k) {
      // The upper layers have every third tile left out.
      if (layer > 0 && (50 * layer + k) % 3 == 0) continue;
      // Each layer sits 100 higher in y than the one below it, starting at 0.
      PlaceTile(*this, tiles[layer][k], k, 100 * layer);
    }
  }
  split = 0;
  swayCounter = 0;
  scrollSpeed = scrollChange = 0;
}

void CL_BACK2b::Setup() {
  AllocModelTable(1);
  models[0].Bind(g_backModels[5]);
  SetupBackScene(true, kLightGrey);
  LookDownFrom(camera, 0, 640);
  for (int k = 0; k < kTilesPerLayer; ++k) PlaceTile(*this, tiles[0][k], k, 150);
  split = 0;
  swayCounter = 0;
  scrollSpeed = scrollChange = 0;
}

void CL_BACK2::Update() {
  if (phase == -1) SetPhase(0);
  // The split waits for the sway to pass the centre.
  if (BackStageTimer() >= BackBossFrame() - 270 && swayCounter % 100 == 0) SetPhase(1);
}

void CL_BACK2::SetPhase(int newPhase) {
  if (newPhase == phase) return;
  phase = newPhase;
  switch (newPhase) {
    case 0:
      SetScrollSpeed(12);
      break;
    case 1:
      split = 1;
      PlaySoundEffect(SE_OPEN3STAGE, 0);
      break;
    default:
      break;
  }
}

void CL_BACK2::DrawView(double centre) {
  const int f = layerFade;
  scrollSpeed += scrollChange;
  FillBox(0, 0, 480, 480, 0, 0, 0);
  // The sway advances only before the split and while the speed exceeds 1, so it stays frozen at
  // the centre where the split began.
  if (split == 0 && std::abs(scrollSpeed) > 1) ++swayCounter;
  SetBackView({240 + 80 * std::sin(swayCounter * kPi / 100), camera.y, camera.z, camera.rotX, 0, 0,
               100, 2000, centre, centre, 200 + f * 1150.0 / 30, 1400});
}

void CL_BACK2::StepSplitCamera() {
  if (split != 1) return;
  camera.baseY = std::min(camera.baseY + 4, 1040.0);
  camera.baseZ += 8;
  // Starting from kBackLookDown, the tilt reaches pi/2 after 90 steps, and the min holds it there.
  camera.rotX = std::min(camera.rotX + (kPi / 2 - kBackLookDown) / 90, kPi / 2);
}

void CL_BACK2::Draw() {
  DrawView(240);
  StepSplitCamera();
  // Upper layers pass faster.
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int k = 0; k < kTilesPerLayer; ++k) {
      BACK_PIECE& tile = tiles[layer][k];
      if (!tile.active) continue;
      // Layer 0 moves at 2/3 of the scroll speed, layer 1 at the full speed and layer 2 at 4/3; at
      // speed 12 that is 8, 12 and 16 per frame.
      tile.z -= (layer + 2) * scrollSpeed / 3;
      // Once split, the tiles keep drifting sideways every frame, and nothing brings them back.
      if (split == 1) SplitTile(tile, k, kSplitStep[layer]);
      WrapAndStep(tile);
    }
  }
  DrawLayerOverlays(layerFade, 480);
}

void CL_BACK2b::Draw() {
  DrawView(120);
  StepSplitCamera();
  for (int k = 0; k < kTilesPerLayer; ++k) {
    BACK_PIECE& tile = tiles[0][k];
    if (!tile.active) continue;
    tile.z -= scrollSpeed;
    if (split == 1) SplitTile(tile, k, 4);
    WrapAndStep(tile);
  }
  DrawLayerOverlays(layerFade, 480);
}
