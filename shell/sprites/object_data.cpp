/*
 * Gives game objects their per-frame step and layer-aware drawing. Step runs the links even during
 * a spawn delay, then Update, the tweens, the value channels, Move and PostUpdate, and only then
 * Draw. Draw chooses the graph, the alternate graph or the animation frame according to whether
 * the object is in the player's layer. It asks the installed LayerWorld for that layer; the world
 * pointer is shared by every object and is not owned here.
 */
#include "shell/sprites/object_data.h"

#include "kit/gfx.h"
#include "shell/loop/input.h"

namespace {
LayerWorld* g_layerWorld = nullptr;

// With no world running (menus, tests) every object counts as being in the player's layer.
bool InPlayersLayer(int layer) {
  return g_layerWorld == nullptr || g_layerWorld->PlayerLayer() == layer;
}
}  // namespace

void InstallLayerWorld(LayerWorld* world) {
  g_layerWorld = world;
}
LayerWorld* InstalledLayerWorld() {
  return g_layerWorld;
}

// Reached through the base Clear, which has already reset angleSpeed, scaleSpeed, alphaSpeed and
// ownsGraph; the animation player is not touched here.
void CL_OBJECT_DATA::Init() {
  x = y = prevX = prevY = baseX = baseY = 0;
  offsetX = offsetY = 0;
  speed = direction = turnRate = accel = accelDirection = 0;
  orbitRadius = orbitRadiusSpeed = orbitRadiusAccel = 0;
  orbitAngle = orbitAngleSpeed = orbitAngleAccel = 0;
  angle = 0;
  graph = -1;
  altGraph = -1;
  active = 0;
  frameCounter = 0;
  layer = 0;
  visible = 1;
  faceMovement = 0;
  width = height = 0;
  blendMode = 1;
  noCollision = 0;
  scale = 1.0;
  red = green = blue = alpha = 255.0;
  hitPoints = 1.0;
  hitRadius = 0.0;
  ClearTweens(tweens);
  ClearLinks(links);
  for (int i = 0; i < kValueChannels; ++i) {
    channelValue[i] = channelSpeed[i] = channelAccel[i] = 0;
  }
}

void CL_OBJECT_DATA::Step() {
  StepLinks(links);
  // A negative counter is a spawn delay. A counter of -3 skips three steps (-3 to -2, -2 to -1, -1
  // to 0), and Update first runs on the fourth.
  if (frameCounter < 0) {
    ++frameCounter;
    return;
  }
  Update();
  // When Update sets the counter below -40, the step ends here: no tweens, channels, motion or
  // drawing, and the counter is not advanced.
  if (frameCounter < -40) return;
  StepTweens(tweens);
  for (int i = 0; i < kValueChannels; ++i) {
    channelSpeed[i] += channelAccel[i];
    channelValue[i] += channelSpeed[i];
  }
  Move();
  if (PostUpdate() == 1) return;
  if (visible != 0) Draw();
  ++frameCounter;
}

void CL_OBJECT_DATA::DrawImageAtCentre(int image) const {
  kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale, angle, image,
                             true, false);
}

void CL_OBJECT_DATA::Draw() {
  kit::gfx::SetBlendMode(blendMode, static_cast<int>(alpha));
  kit::gfx::SetColourMultiplier(static_cast<int>(red), static_cast<int>(green),
                                static_cast<int>(blue));
  // Worked out once here and used by both the graph branch and the animation branch.
  const bool otherLayer = !InPlayersLayer(layer);
  if (graph != -1) {
    if (otherLayer && altGraph != -1) {
      if (g_input.config.dimOtherLayer == 1) {
        // The dimmed pass uses a third of the alpha, so 255 draws at 85.
        kit::gfx::SetBlendMode(blendMode, static_cast<int>(alpha / 3));
      }
      DrawImageAtCentre(altGraph);
    } else {
      DrawImageAtCentre(graph);
    }
  } else if (otherLayer && anim.current >= 0 && anim.current <= 2) {
    // Outside the player's layer a moving animated object shows only as its afterimage; the
    // player still advances, so its animation keeps time.
    StepAnimPlayer(anim);
    if (g_layerWorld != nullptr) g_layerWorld->SpawnAfterimage(*this);
  } else {
    DrawImageAtCentre(StepAnimPlayer(anim));
  }
  // Puts blend and colour back to neutral so the next thing drawn is not tinted.
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}
