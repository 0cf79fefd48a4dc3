#include "game/back/back_stage0.h"

#include <cmath>
#include <numbers>

#include "game/back/back_game_link.h"
#include "game/back/back_scene.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/tables/resource_handles.h"

namespace gfx = kit::gfx;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBuildingModel = 0;  // of the background's model table
constexpr int kRoadModel = 1;
constexpr float kLightGrey = 0.2F;

void BindStage0Models(CL_BACK& back) {
  back.AllocModelTable(2);
  back.models[kBuildingModel].Bind(g_backModels[0]);
  back.models[kRoadModel].Bind(g_backModels[1]);
  SetupBackScene(true, kLightGrey);
}

// A building of random height, 1.0 to 1.5 times its model's.
void PlaceBuilding(CL_BACK& back, BACK_PIECE& piece, double x, double z) {
  PlacePiece(back, piece, x, 0, z, kBuildingModel);
  piece.scaleY = 1 + kit::rng::DrawGame(100) / 200.0;
}

// Seven tiles across, from x -528.
void PlaceRoad(CL_BACK& back, BACK_PIECE* road, int count) {
  for (int k = 0; k < count; ++k)
    PlacePiece(back, road[k], 256 * (k % 7) - 528, 0, 256 * (k / 7), kRoadModel);
}

// Phases 1 and 2 of both looks: the scroll stops for a boss and picks up again.
void ScrollForPhase(CL_SCROLLING_BACK& back, int phase) {
  switch (phase) {
    case 1:
      back.SetScrollSpeed(110, 0);
      break;
    case 2:
      back.SetScrollSpeed(120, 12);
      break;
    default:
      break;
  }
}

double FogStart(int fade) {
  return 200 + fade * 1150.0 / 30;
}

// The REAL look darker, a faint white veil half way through the crossfade.
void DrawStage0Overlays(int fade, int width, int height) {
  BlendAlpha(120 * std::cos(fade * kPi / 60));
  FillBox(0, 0, width, height, 0, 0, 0);
  BlendAlpha(40 * std::sin(fade * kPi / 30));
  FillBox(0, 0, width, height, 255, 255, 255);
}

}  // namespace

// ---- full ---------------------------------------------------------------------------------------

void CL_BACK0::Setup() {
  BindStage0Models(*this);
  LookDownFrom(camera, 240, 1040);
  for (int k = 0; k < kBuildings; ++k)
    PlaceBuilding(*this, buildings[k], 256 * (k % 5) - 272, 256 * (k / 5));
  PlaceRoad(*this, road, kRoadTiles);
  scrollSpeed = scrollChange = 0;
}

void CL_BACK0::Update() {
  if (phase == -1) SetPhase(0);
  if (BackBossActive()) SetPhase(BackBossKind() == 1 ? 3 : 1);
  if (BackStageTimer() >= BackMidBossFrame()) {
    if (camera.baseY > 640) camera.baseY -= 0.35;
    if (!BackBossActive() && BackBossKind() == 0) SetPhase(2);
  }
}

void CL_BACK0::SetPhase(int newPhase) {
  if (!EnterPhase(newPhase)) return;
  if (newPhase != 3) {
    ScrollForPhase(*this, newPhase);
    return;
  }
  // Rates, not angles: the direction of motion turns every frame, so the camera sinks while
  // rocking back and forth in z.
  camera.speed = 2;
  camera.yawTurnRate = 3 * kPi / 2;
  camera.pitchTurnRate = kPi / 2;
  AddTween(camera.tweens, &camera.speed, 0, kTweenDouble, 140);
  camera.rotSpeedX = (0 - camera.rotX) / 150;
  AddTween(camera.tweens, &camera.rotSpeedX, 0, kTweenDouble, 150);
}

void CL_BACK0::Draw() {
  const int f = layerFade;
  scrollSpeed += scrollChange;
  // The sky, with a slow additive pulse of itself; black over it as VIRTUAL fades in.
  const int skyY = static_cast<int>(-300 * camera.rotX);
  BlendAlpha(255 - f * 255 / 30);
  gfx::DrawImage(0, skyY, g_backSkyImage, false);
  gfx::SetBlendMode(gfx::kBlendAdd,
                    static_cast<int>(60 + 60 * std::cos(camera.frameCounter * kPi / 120)));
  gfx::DrawImage(0, skyY, g_backSkyImage, false);
  BlendAlpha(f * 255 / 30);
  FillBox(0, 0, 480, 480, 0, 0, 0);
  SetBackView({camera.x, camera.y, camera.z, camera.rotX, camera.rotY, camera.rotZ, 15, 2000, 240,
               240, FogStart(f), 1400});
  ScrollPieces(buildings, kBuildings, scrollSpeed, 1792);
  ScrollPieces(road, kRoadTiles, scrollSpeed, 1792);
  DrawStage0Overlays(f, 640, 480);
}

// ---- reduced ------------------------------------------------------------------------------------

void CL_BACK0b::Setup() {
  BindStage0Models(*this);
  for (int k = 0; k < kBuildings; ++k)
    PlaceBuilding(*this, buildings[k], 256 * (k % 3) - 16, 256 * (k / 3));
  PlaceRoad(*this, road, kRoadTiles);
  scrollSpeed = scrollChange = 0;
}

void CL_BACK0b::Update() {
  if (phase == -1) SetPhase(0);
  if (BackBossActive()) SetPhase(1);
  // Whatever the boss's kind: the scroll resumes after the main boss too.
  if (BackStageTimer() >= BackMidBossFrame() && !BackBossActive()) SetPhase(2);
}

void CL_BACK0b::SetPhase(int newPhase) {
  if (!EnterPhase(newPhase)) return;
  ScrollForPhase(*this, newPhase);
}

void CL_BACK0b::Draw() {
  const int f = layerFade;
  scrollSpeed += scrollChange;
  FillBox(0, 0, 320, 240, 0, 0, 0);
  SetBackView({240, 540, 0, kBackLookDown, 0, 0, 15, 2000, 120, 120, FogStart(f), 1400});
  ScrollPieces(buildings, kBuildings, scrollSpeed, 1280);
  ScrollPieces(road, kRoadTiles, scrollSpeed, 1536);
  DrawStage0Overlays(f, 320, 240);
}
