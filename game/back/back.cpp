// The shared background: screens, the glow pattern, the layer crossfade of the model textures,
// the shake and the stretched copy into the work screen.
#include "game/back/back.h"

#include <cmath>
#include <numbers>

#include "game/back/back_game_link.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "kit/model.h"
#include "kit/scene.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/tables/resource_handles.h"

namespace gfx = kit::gfx;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kQualityNone = 2;
// The glow particles wrap within -64..192, a period of 256 that the folding of the scratch screen
// into 128 x 128 makes seamless.
constexpr double kGlowLow = -64;
constexpr double kGlowHigh = 192;

// Quality 0 gets a 640 by 480 picture and bilinear model textures; 2 skips all background drawing.
int Quality() {
  return g_input.config.graphicsQuality;
}

}  // namespace

void GLOW_PARTICLE::Move() {
  x += std::cos(direction) * speed;
  y += std::sin(direction) * speed;
  // A particle that passes one end of the -64..192 range reappears at the other.
  if (x < kGlowLow) x = kGlowHigh;
  if (y < kGlowLow) y = kGlowHigh;
  if (x > kGlowHigh) x = kGlowLow;
  if (y > kGlowHigh) y = kGlowLow;
  ++frameCounter;
}

void GLOW_PARTICLE::Step() {
  Move();
  gfx::SetColourMultiplier(red, green, blue);
  gfx::SetBlendMode(blendMode, static_cast<int>(alpha));
  // The 128 offset places the particle's range at 64..320 on the scratch screen.
  gfx::DrawImageRotated(static_cast<float>(x + 128), static_cast<float>(y + 128), scale, angle,
                        graph, true, false);
  gfx::SetColourMultiplier(255, 255, 255);
  gfx::SetBlendMode(gfx::kBlendNone, 255);
}

MODEL_ENTRY::~MODEL_ENTRY() {
  for (int t = 0; t < textureCount; ++t) {
    // Each texture is detached from the model before its draw target is deleted.
    kit::model::SetTexture(model, t, -1, true);
    gfx::DeleteImage(textures[t].screen);
  }
}

void MODEL_ENTRY::Bind(int loadedModel) {
  model = loadedModel;
  textureCount = kit::model::TextureCount(model);
  textures = std::make_unique<TEXTURE_ENTRY[]>(static_cast<std::size_t>(textureCount));
  for (int t = 0; t < textureCount; ++t) {
    TEXTURE_ENTRY& entry = textures[t];
    kit::model::SetTexture(model, t, -1, true);
    entry.graph = kit::model::TextureImage(model, t);
    gfx::GetImageSize(entry.graph, &entry.width, &entry.height);
    // A texture with no size gets no draw target, and the crossfade skips it.
    entry.screen = entry.width > 0 && entry.height > 0
                       ? gfx::MakeDrawTarget(entry.width, entry.height, true)
                       : -1;
    // The model now draws from the crossfade screen; the texture's own image is kept in graph as
    // the source for the crossfade.
    kit::model::SetTexture(model, t, entry.screen, true);
  }
}

CL_BACK::~CL_BACK() {
  gfx::DeleteImage(scratchScreen);
  gfx::DeleteImage(glowScreen);
  gfx::DeleteImage(glowTile);
  gfx::DeleteImage(pictureScreen);
  models.reset();
}

void CL_BACK::Init() {
  shownLayer = 0;
  frameCounter = 0;
  layerFade = 0;
  // The screens are made only on the first Init; later calls reuse them.
  if (pictureScreen < 0) {
    scratchScreen = gfx::MakeDrawTarget(kScratchSize, kScratchSize, true);
    glowScreen = gfx::MakeDrawTarget(kGlowSize, kGlowSize, true);
    glowTile = gfx::MakeDrawTarget(kGlowSize, kGlowSize, true);
    pictureScreen =
        Quality() == 0 ? gfx::MakeDrawTarget(640, 480, true) : gfx::MakeDrawTarget(320, 240, true);
  }
  kit::scene::SetFog(g_input.config.fog != 0);
  ClearTweens(tweens);
  camera.Clear();
  InitGlow();
  // InitGlow runs first, so its draws of the game's generator come before any that Setup makes.
  Setup();
}

void CL_BACK::Run() {
  Update();
  StepTweens(tweens);
  camera.Step();
  // Unless the layer is fixed, the background follows the player's layer.
  if (!fixedLayer) shownLayer = static_cast<std::uint8_t>(BackPlayerLayer());
  // The fade moves one step a frame toward kFadeFrames in layer 1, or toward 0 otherwise.
  if (shownLayer == 1) {
    if (layerFade < kFadeFrames) ++layerFade;
  } else if (layerFade > 0) {
    --layerFade;
  }
  // Here the layer fade has already moved, but no particle moves, no texture is repainted and the
  // frame counter does not advance.
  if (Quality() == kQualityNone) return;

  // The glow tile must be painted before the crossfade, which tiles it into the model textures
  // before Draw renders the scene.
  DrawGlow();
  CrossfadeTextures();
  gfx::SelectDrawTarget(pictureScreen);
  Draw();
  gfx::SelectDrawTarget(g_workScreen);
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  StepShake();
  const double m = shakeMagnitude;
  gfx::SetSampling(gfx::kBilinear);
  // 640 + 3m by 480 + 3m: the whole work screen stays covered for every offset within -m..m.
  gfx::DrawImageStretched(static_cast<int>(shakeX - m), static_cast<int>(shakeY - m),
                          static_cast<int>(shakeX + 640 + 2 * m),
                          static_cast<int>(shakeY + 480 + 2 * m), pictureScreen, true);
  gfx::SetSampling(gfx::kNearest);
  ++frameCounter;
}

void CL_BACK::AllocModelTable(int n) {
  if (n < 0) n = 0;
  // A new table replaces the old one, whose entries' destructors detach and delete their texture
  // screens.
  models = std::make_unique<MODEL_ENTRY[]>(static_cast<std::size_t>(n));
  modelCount = n;
}

int CL_BACK::DuplicateModel(int index) {
  if (index < 0 || index >= modelCount) return -1;
  const MODEL_ENTRY& entry = models[index];
  // The duplicate is given the original's crossfade screens, so every copy shows the same layer
  // fade.
  const int duplicate = kit::model::Duplicate(entry.model);
  const int sampling = Quality() == 0 ? gfx::kBilinear : gfx::kNearest;
  for (int t = 0; t < kit::model::TextureCount(duplicate); ++t)
    kit::model::SetTextureSampling(duplicate, t, sampling);
  for (int t = 0; t < entry.textureCount; ++t)
    kit::model::SetTexture(duplicate, t, entry.textures[t].screen, false);
  return duplicate;
}

void CL_BACK::InitGlow() {
  for (int i = 0; i < kGlowParticleCount; ++i) {
    GLOW_PARTICLE& p = glow[i];
    p.active = 1;
    p.red = p.green = p.blue = 255;
    p.blendMode = gfx::kBlendAdd;
    p.alpha = 255;
    p.scale = 1;
    p.frameCounter = 0;
    // One draw per statement: the order of the draws is fixed.
    p.x = kit::rng::DrawGame(128);
    p.y = kit::rng::DrawGame(128);
    // The heading is a multiple of a quarter turn.
    p.speed = kit::rng::DrawGame(60) / 10.0 + 2;
    p.direction = kit::rng::DrawGame(3) * kPi / 2;
    // Of every ten consecutive particles, one uses each spark image and the other eight use the
    // streak.
    switch (i % 10) {
      case 0:
        p.graph = g_backGlowSparks[0];
        p.angle = p.direction + kPi / 2;
        break;
      case 1:
        p.graph = g_backGlowSparks[1];
        p.angle = p.direction + kPi / 2;
        break;
      default:
        p.graph = g_backGlowStreak;
        p.angle = p.direction - kPi / 2;
        break;
    }
  }
}

void CL_BACK::DrawGlow() {
  // With the pattern unseen, the particles still move, so the pattern picks up where it would have
  // been once it shows again.
  if (!glowInPicture && layerFade == 0) {
    // Nothing shows the pattern this frame: its three screens are left as they are, and the
    // drawing state ends as the drawing would leave it.
    bool moved = false;
    for (GLOW_PARTICLE& p : glow) {
      if (!p.active) continue;
      p.Move();
      moved = true;
    }
    if (moved) gfx::SetColourMultiplier(255, 255, 255);
    gfx::SetBlendMode(gfx::kBlendNone, 255);
    gfx::SelectDrawTarget(g_workScreen);
    return;
  }
  gfx::SelectDrawTarget(scratchScreen);
  // The scratch screen is redrawn from empty each frame.
  gfx::ClearDrawTarget();
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  for (GLOW_PARTICLE& p : glow) {
    if (p.active) p.Step();
  }
  // The nine 128 x 128 cells of the scratch screen folded onto one another.
  gfx::SelectDrawTarget(glowScreen);
  gfx::ClearDrawTarget();
  gfx::SetBlendMode(gfx::kBlendAdd, 255);
  // Because the cells are added together, a particle near a cell edge continues seamlessly into
  // the 128 by 128 pattern.
  for (int sy = 0; sy < kScratchSize; sy += kGlowSize)
    for (int sx = 0; sx < kScratchSize; sx += kGlowSize)
      gfx::DrawImageRegion(0, 0, sx, sy, kGlowSize, kGlowSize, scratchScreen, true);
  gfx::SelectDrawTarget(glowTile);
  gfx::ClearDrawTarget();
  gfx::SetBlendMode(gfx::kBlendAdd, 155);
  // The tile holds the folded pattern plus a copy turned a quarter turn, both added at 155.
  gfx::DrawImageRotated(64, 64, 1, 0, glowScreen, true, false);
  gfx::DrawImageRotated(64, 64, 1, kPi / 2, glowScreen, true, false);
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  gfx::SelectDrawTarget(g_workScreen);
}

void CL_BACK::CrossfadeTextures() {
  const int f = layerFade;
  for (int m = 0; m < modelCount; ++m) {
    const MODEL_ENTRY& entry = models[m];
    for (int t = 0; t < entry.textureCount; ++t) {
      TEXTURE_ENTRY& texture = entry.textures[t];
      if (texture.screen < 0) continue;                  // its draws would land on another target
      if (f == 0 && texture.paintedFade == 0) continue;  // the REAL look, already there
      // A texture keeps being repainted every frame while the fade is above zero. When the fade
      // returns to 0 it is repainted plain once more, and then left alone.
      texture.paintedFade = f;
      gfx::SelectDrawTarget(texture.screen);
      gfx::ClearDrawTarget();
      if (f != 0) {
        // The two opacities always add up to 255; the integer division rounds the glow's share
        // down.
        gfx::SetBlendMode(gfx::kBlendAlpha, f * 255 / kFadeFrames);
        // The tile is repeated far enough to cover the texture; a width of 200 needs two columns.
        for (int i = 0; i <= (texture.width - 1) / kGlowSize; ++i)
          for (int j = 0; j <= (texture.height - 1) / kGlowSize; ++j)
            gfx::DrawImage(kGlowSize * i, kGlowSize * j, glowTile, true);
      }
      // At full fade the texture's own image is left out entirely.
      if (f != kFadeFrames) {
        gfx::SetBlendMode(gfx::kBlendAlpha, 255 - f * 255 / kFadeFrames);
        gfx::DrawImage(0, 0, texture.graph, true);
      }
      gfx::SetBlendMode(gfx::kBlendNone, 255);
    }
  }
}

void CL_BACK::StepShake() {
  if (shakeFramesLeft <= 0) {
    // A finished shake leaves zero offsets, so the stretched copy above is not displaced.
    shakeX = shakeY = shakeMagnitude = 0;
    return;
  }
  // The magnitude drops by a fixed amount each frame. The two axes swing with periods of 7.5 and
  // 5.5 frames, so the motion does not trace a fixed line.
  shakeMagnitude -= shakeDecay;
  shakeFramesLeft -= 1;
  const double c = frameCounter;
  shakeX = std::cos(c * 4 * kPi / 15) * shakeMagnitude;
  shakeY = std::cos(c * 4 * kPi / 11) * shakeMagnitude;
}
