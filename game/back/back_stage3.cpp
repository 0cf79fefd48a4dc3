/*
 * Builds and animates stage 3's background. Setup places the panels as a seven-sided tube, one
 * ring every 256 units along z, and parks the diamonds off to the side. Each Draw call first
 * advances stateCounter and runs one step of the state machine in state: tube flight, unfolding,
 * settling, diamonds in, hold, spin and dip, and whiteout. It then sets the view with this frame's
 * fog, scrolls the panels, steps the diamonds, and lays a dimming box, the layer-fade flash and
 * the whiteout over the picture. SetPhase and the script in Update move the state on, and the
 * reduced class passes fewer panels, a shorter wrap, a smaller centre and its own fog.
 */
#include "game/back/back_stage3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/back/back_scene.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "kit/model.h"
#include "kit/scene.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPanelModel = 0;         // of the model table
constexpr int kChangedPanelModel = 1;  // what the panels come back as after their dip
constexpr int kDiamondLoadedModel = 6;
constexpr double kTubeRadius = 128;
constexpr double kTubeAxisY = 240;
constexpr int kUnfoldFrames = 260;
constexpr int kPanelMoveFrames = 120;

// The angle of place c (0-6) around the tube.
double PlaceAngle(int c) {
  // Places are 2π/7 apart starting at -π/2, so place 0 sits at x = 0, y = 240 - 128 = 112 in
  // SetupShared.
  return c * 2 * kPi / 7 - kPi / 2;
}

// The frame of C at which panel i starts to move: 1, 21, .., 121, in the order given by offset.
int PanelStart(int i, int offset) {
  // Panels sharing i % 7 start together; with offset 4, i = 3 gives (7 % 7) = 0 and starts at 1,
  // while i = 0 gives 4 and starts at 81.
  return 20 * ((i + offset) % 7) + 1;
}

// Spins a panel by the given turns over 120 frames with one profile, skipping axes of no turn.
void SpinPanel(BACK_PIECE& panel, double aboutX, double aboutY, double aboutZ, int easeInOut) {
  // Each non-zero turn is handed to TweenValue with that axis's speed and acceleration, so a zero
  // turn adds nothing to the panel's tween list.
  if (aboutX != 0)
    TweenValue(kPanelMoveFrames, &panel.rotSpeedX, aboutX, easeInOut, easeInOut, &panel.rotAccelX,
               panel.tweens);
  if (aboutY != 0)
    TweenValue(kPanelMoveFrames, &panel.rotSpeedY, aboutY, easeInOut, easeInOut, &panel.rotAccelY,
               panel.tweens);
  if (aboutZ != 0)
    TweenValue(kPanelMoveFrames, &panel.rotSpeedZ, aboutZ, easeInOut, easeInOut, &panel.rotAccelZ,
               panel.tweens);
}

}  // namespace

void CL_BACK3::SetupShared(int panelCount) {
  AllocModelTable(2);
  models[kPanelModel].Bind(g_backModels[7]);
  models[kChangedPanelModel].Bind(g_backModels[8]);
  kit::scene::SetDefaultLight(false);
  kit::scene::SetFogColour(0, 0, 0);
  kit::scene::SetLighting(true);
  kit::scene::SetDefaultLightColours({1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0});
  for (int j = 0; j < kDiamonds; ++j) {
    BACK_PIECE& diamond = diamonds[j];
    diamond.active = 1;
    // Staggers the circling: j = 0, 3, 6 start at frames 0, 80 and 160, which is a third of
    // StepDiamonds' 240-frame circle apart; j = 8 gives 640 / 3 = 213.
    diamond.frameCounter = 80 * j / 3;
    // StepDiamonds sets no x before kDiamondsIn, so they stay out of view at -1000 until they
    // slide in.
    diamond.x = -1000;
    diamond.y = 0;
    diamond.scaleX = diamond.scaleY = diamond.scaleZ = 0.5;
    diamond.rotY = kit::rng::DrawGame(1000) * 2 * kPi / 1000;
    // The diamonds keep their own textures, sharp, and take no part in the crossfade.
    const int model = kit::model::Duplicate(g_backModels[kDiamondLoadedModel]);
    for (int t = 0; t < kit::model::TextureCount(model); ++t)
      kit::model::SetTextureSampling(model, t, kit::gfx::kNearest);
    diamond.SetModel(model);
  }
  for (int i = 0; i < panelCount; ++i) {
    BACK_PIECE& panel = panels[i];
    // c is the place around the tube and i / 7 the ring, so i = 15 is place 1 of ring 2 at z =
    // 512; rotZ turns each panel with its place.
    const int c = i % 7;
    const double a = PlaceAngle(c);
    PlacePiece(*this, panel, kTubeRadius * std::cos(a), kTubeAxisY + kTubeRadius * std::sin(a),
               256 * (i / 7), kPanelModel);
    panel.rotZ = c * 2 * kPi / 7;
  }
  scrollSpeed = scrollChange = 0;
  camera.rotZ = 0;
  // Clearing scriptDone lets every script event run again after a new Setup.
  stateCounter = white = state = 0;
  scriptDone = 0;
}

void CL_BACK3::Setup() {
  SetupShared(kPanels);
}

void CL_BACK3b::Setup() {
  SetupShared(kReducedPanels);
}

void CL_BACK3::SetPhase(int newPhase) {
  if (!EnterPhase(newPhase)) return;
  switch (newPhase) {
    case 3:
      SetScrollSpeed(1, 0);  // the scroll stops at once
      state = kUnfolding;
      break;
    case 4:
      // Launches the next diamond upwards; 5 is recorded so that the next call acts again.
      for (BACK_PIECE& diamond : diamonds) {
        if (!diamond.active) continue;
        diamond.speed = 12;
        diamond.yaw = kPi / 2;
        diamond.pitch = kPi / 2;
        phase = 5;
        // Only the first active diamond is launched per call; with none active, phase is not set
        // to 5.
        break;
      }
      break;
    default:
      break;
  }
}

void CL_BACK3::StepUnfolding(int panelCount) {
  // DrawShared raises stateCounter before calling this, and tube flight held it at 0, so the first
  // unfolding frame sees count 1, the first panel start.
  const int n = frameCounter;
  const int count = stateCounter;
  for (int i = 0; i < panelCount; ++i) {
    BACK_PIECE& panel = panels[i];
    const int t = PanelStart(i, 4);
    const int c = i % 7;
    const double a = PlaceAngle(c);
    if (count == t) {
      PlaySoundEffect(SE_GORO, 0);
      SpinPanel(panel, (i % 5) * kPi, (i % 8) * kPi, -(i % 7) * 2 * kPi / 7, 1);
    }
    if (count == t + kPanelMoveFrames) PlaySoundEffect(SE_SET, 0);
    // Over frames t+1 to t+120 each step adds 1/120 of the way from the tube place to the floor
    // slot, so the panel lands exactly; column (i + 3) % 7 - 3 runs from -3 to 3, e.g. i = 4 lands
    // at x = -768.
    if (count > t && count <= t + kPanelMoveFrames) {
      // From its place in the tube to a flat floor at y = 0, seven panels wide.
      panel.x += (256 * ((i + 3) % 7 - 3) - kTubeRadius * std::cos(a)) / kPanelMoveFrames;
      panel.y += (0 - (kTubeAxisY + kTubeRadius * std::sin(a))) / kPanelMoveFrames;
    }
  }
  // Over 260 frames these carry the camera from tube flight's x 18, z 200 down to the 0, 0 that
  // settling then holds.
  camera.baseX -= 18.0 / kUnfoldFrames;
  camera.baseZ -= 200.0 / kUnfoldFrames;
  // The twist's swing shrinks in a straight line from π/8 at count 0 to nothing at 260.
  camera.rotZ = kPi / 8 * std::sin(n * 2 * kPi / 1000) * (kUnfoldFrames - count) / kUnfoldFrames;
  // Counts 1 to 59 only: the camera tips down by 59π/1440 and rises by about 197.
  if (count < 60) {
    camera.rotX += kPi / 1440;
    camera.baseY += 10.0 / 3;
  }
  // Called on every frame from count 201 to 260.
  if (count > 200) SetPhase(0);  // the scroll resumes
  if (count >= kUnfoldFrames) {
    stateCounter = 0;
    state = kSettling;
    kit::scene::SetDefaultLight(true);
  }
}

void CL_BACK3::StepSpinAndDip(int panelCount, bool switchLightOff) {
  const int count = stateCounter;
  for (int i = 0; i < panelCount; ++i) {
    BACK_PIECE& panel = panels[i];
    const int t = PanelStart(i, 3);
    if (count == t) {
      PlaySoundEffect(SE_GORO, 0);
      SpinPanel(panel, (i % 5) * kPi, (i % 8) * kPi, (i % 11) * kPi, 0);
    }
    // At t + 60 the dip is deepest, y = -600, so the model is swapped out of sight.
    if (count == t + 60) panel.SetModel(DuplicateModel(kChangedPanelModel));
    if (count == t + kPanelMoveFrames) PlaySoundEffect(SE_SET, 0);
    // Half a sine: y is 0 at t, -600 at t + 60 and 0 again at t + 120; the last start, 121, ends
    // at 241.
    if (count > t && count <= t + kPanelMoveFrames)
      panel.y = -600 * std::sin((count - t) * kPi / kPanelMoveFrames);
  }
  if (count > 260) {
    stateCounter = 0;
    state = kHoldAfterSpin;
    if (switchLightOff) kit::scene::SetDefaultLight(false);
  }
}

void CL_BACK3::StepDiamonds() {
  for (int j = 0; j < kDiamonds; ++j) {
    BACK_PIECE& diamond = diamonds[j];
    if (!diamond.active) continue;
    // Even diamonds turn one way and odd ones the other, a full turn every 360 frames.
    diamond.rotY += j % 2 == 0 ? kPi / 180 : -kPi / 180;
    // One turn of the circle every 240 frames.
    const double a = diamond.frameCounter * kPi / 120;
    // z circles from 300 to 800 about 550.
    diamond.z = 550 + 250 * std::cos(a);
    if (state >= kHold) {
      diamond.x = 250 * std::sin(a);
    } else if (state == kDiamondsIn) {
      // The added slide goes from -1000 at count 0 to 0 at count 200, the frame kDiamondsIn hands
      // over to kHold.
      diamond.x = 250 * std::sin(a) + 1000 * std::sin(stateCounter * kPi / 400) - 1000;
    }
    if (diamond.y > 1000) diamond.active = 0;  // still drawn this frame
    diamond.Step();
  }
}

void CL_BACK3::FogRange(double* start, double* end) const {
  const int f = layerFade;
  if (state == kTubeFlight) {
    *start = 200 + f * 950.0 / 30;
    *end = 1200;
  } else {
    *start = 200 + f * 1150.0 / 30;
    *end = 1400;
  }
}

void CL_BACK3b::FogRange(double* start, double* end) const {
  *start = 200 + layerFade * 25.0;
  *end = 1000;
}

void CL_BACK3::DrawShared(int panelCount, double wrap, double centre, bool switchLightOff) {
  // Raised before the states run, so each state sees counts from 1.
  ++stateCounter;
  scrollSpeed += scrollChange;
  switch (state) {
    case kTubeFlight:
      camera.baseX = 18;
      camera.baseY = 190;
      camera.baseZ = 200;
      camera.rotX = kPi / 8;
      camera.rotZ = kPi / 8 * std::sin(frameCounter * 2 * kPi / 1000);
      // Held at 0 so the unfolding starts from count 1.
      stateCounter = 0;
      break;
    case kUnfolding:
      StepUnfolding(panelCount);
      break;
    case kSettling:
      camera.baseX = 0;
      camera.baseZ = 0;
      camera.rotZ = 0;
      camera.baseY -= 4.0 / 9;
      if (stateCounter >= 180) {
        state = kDiamondsIn;
        stateCounter = 0;
      }
      break;
    case kDiamondsIn:
      if (stateCounter >= 200) {
        state = kHold;
        stateCounter = 0;
      }
      break;
    case kHold:
      // Held at 0 so the spin started by the script starts from count 1.
      stateCounter = 0;
      white = 0;
      break;
    case kSpinAndDip:
      StepSpinAndDip(panelCount, switchLightOff);
      break;
    case kWhiteout:
      white += 2;
      break;
    default:
      break;
  }
  FillBox(0, 0, 480, 480, 0, 0, 0);
  double fogStart = 0, fogEnd = 0;
  FogRange(&fogStart, &fogEnd);
  SetBackView({camera.baseX, camera.baseY, camera.baseZ, camera.rotX, camera.rotY, camera.rotZ, 50,
               2000, centre, centre, fogStart, fogEnd});
  ScrollPieces(panels, panelCount, scrollSpeed, wrap);
  StepDiamonds();
  BlendAlpha(120);
  FillBox(0, 0, 480, 480, 0, 0, 0);
  // The white flash follows half a sine of layerFade: 0 at 0 and 30, alpha 40 at 15.
  BlendAlpha(40 * std::sin(layerFade * kPi / 30));
  FillBox(0, 0, 480, 480, 255, 255, 255);
  if (white > 0) {
    // white rises by 2 each frame, so the picture is fully white after 90 frames, at white 180.
    BlendAlpha(std::min(white * 255 / 180, 255));
    FillBox(0, 0, 480, 480, 255, 255, 255);
  }
}

void CL_BACK3::Draw() {
  // Wrap 1792 is seven rings of 256; the reduced 1536 is its six rings, 42 / 7.
  DrawShared(kPanels, 1792, 240, false);
}

void CL_BACK3b::Draw() {
  DrawShared(kReducedPanels, 1536, 120, true);
}
