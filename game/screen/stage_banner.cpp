// The stage banner: the stage movie and title over the first 240 frames of a stage, while the ship
// is held back below the field until it flies in at frame 210.
#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"

namespace {
constexpr int kBannerFrames = 240;
constexpr int kHoldShipFrames = 150;

int FadingOut(int f) {
  return static_cast<int>(255 - (f - 210) * 8.5);
}
}  // namespace

void CL_GAME::DrawStageBanner() {
  const int f = frameCounter;
  if (f >= kBannerFrames) return;
  if (f == 0) {
    PlaySoundEffect(SE_SG, 0);
    StartMovieSlot(0);
  }
  if (f < 210) {
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  } else {
    kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, FadingOut(f));
  }
  kit::gfx::DrawImage(0, 0, g_movieSlots[0].image, true);
  const int titleOpacity = f < 170 ? 0 : f < 210 ? 20 * f - 3400 : FadingOut(f);
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, titleOpacity);
  if (stageIndex >= 0 && stageIndex < kStageCount) {
    kit::gfx::DrawImageRotated(320, 237, 1, 0, g_stageTitles[stageIndex][0], true, false);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  if (f < kHoldShipFrames) {
    CL_PLAYER& player = world.player;
    player.state = kPlayerHit;
    player.frameCounter = 0;
    player.baseY += 100;
  }
}
