// LoadResources: everything the program loads once, in this order: the music table and tracks,
// the sound effects, the background models, the images and the first two animation sets, the
// type tables with their animation sets, the laser images, the movie paths.
#include "shell/tables/resources.h"

#include <cstdio>

#include "kit/gfx.h"
#include "kit/model.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"
#include "shell/loop/input.h"
#include "shell/tables/resource_handles.h"
#include "shell/sound/sound.h"

namespace {

// Path i fills g_backModels[i] in LoadBackModels, so reordering this list changes which model each
// slot holds.
constexpr const char* kBackModelPaths[kBackModelCount] = {
    "data/img/back/0/building.mqo", "data/img/back/0/road.mqo",  "data/img/back/1/wall.mqo",
    "data/img/back/1/rail.mqo",     "data/img/back/1/rock.mqo",  "data/img/back/2/zimen.mqo",
    "data/img/back/3/dia.mqo",      "data/img/back/3/zimen.mqo", "data/img/back/3/zimen2.mqo",
    "data/img/back/1/zimen.mqo",
};

constexpr int kPlayerSet = 0;
constexpr int kEffectSheetSet = 1;
// The cell size is passed as both the width and the height to RegisterSheetAnimSet for both
// sheets.
constexpr int kSheetCell = 64;

// headerCount and columnCount go straight to Read. The tables here all use 0 headers and either 1
// column (Bgm) or 6.
void ReadAndLoad(CL_CSV& table, const char* path, int headerCount, int columnCount) {
  table.Read(path, headerCount, columnCount);
  table.Load();  // also after a failed read: the old rows give the same records again
}

// Coordinates are in the source image: Cut(g_backEffectImage, 16, 0, 23, 49) takes the 23 by 49
// region that starts at x 16, y 0.
int Cut(int image, int x, int y, int width, int height) {
  return kit::gfx::MakeSubImage(image, x, y, width, height);
}

// Full quality samples the model textures bilinear; the reduced settings keep them sharp.
void LoadBackModels() {
  const int sampling =
      g_input.config.graphicsQuality == 0 ? kit::gfx::kBilinear : kit::gfx::kNearest;
  for (int i = 0; i < kBackModelCount; ++i) {
    g_backModels[i] = kit::model::Load(kBackModelPaths[i]);
    // The texture count is asked per model, so a model with no textures skips the inner loop.
    const int textures = kit::model::TextureCount(g_backModels[i]);
    for (int t = 0; t < textures; ++t) kit::model::SetTextureSampling(g_backModels[i], t, sampling);
  }
}

void LoadBackgroundImages() {
  g_backEffectImage = kit::gfx::LoadImage("data/img/back/ef.png");
  g_backGlowStreak = Cut(g_backEffectImage, 0, 0, 16, 64);
  g_backSkyImage = kit::gfx::LoadImage("data/img/back/0/back.png");
  // The two sparks sit side by side right of the 16-wide streak: x 16 to 38, then x 39 to 61.
  g_backGlowSparks[0] = Cut(g_backEffectImage, 16, 0, 23, 49);
  g_backGlowSparks[1] = Cut(g_backEffectImage, 39, 0, 23, 49);
}

void LoadHudImages() {
  g_infoImage = kit::gfx::LoadImage("data/img/info/info.png");
  // Ten labels are stacked 14 rows apart: label k starts at y = 14k, so label 9 spans y 126 to
  // 139.
  for (int k = 0; k < 10; ++k) g_infoLabels[k] = Cut(g_infoImage, 0, 14 * k, 105, 14);
  g_infoPanelImage = kit::gfx::LoadImage("data/img/info/back.png");
  g_infoBossImage = kit::gfx::LoadImage("data/img/info/boss.png");
  for (int k = 0; k < 2; ++k) g_infoBossLabels[k] = Cut(g_infoBossImage, 0, 14 * k, 42, 14);
  g_infoStateImage = kit::gfx::LoadImage("data/img/info/state.png");
  // Two 120 by 20 strips are taken from column 0, and two 20 by 20 squares from x 200, each pair
  // at y 0 and y 20.
  g_infoStatePieces[0] = Cut(g_infoStateImage, 0, 0, 120, 20);
  g_infoStatePieces[1] = Cut(g_infoStateImage, 0, 20, 120, 20);
  g_infoStatePieces[2] = Cut(g_infoStateImage, 200, 0, 20, 20);
  g_infoStatePieces[3] = Cut(g_infoStateImage, 200, 20, 20, 20);
}

// Animation 0 and 3 still, 1, 2, 4 and 5 a 10-frame turn that holds its last frame and runs
// back before handing over.
void LoadPlayerSet() {
  g_playerSheet = kit::gfx::LoadImage("data/img/player.png");
  RegisterSheetAnimSet(kPlayerSet, g_playerSheet, 1, kSheetCell, kSheetCell, 0);
  // LoadAnimSetEntry takes no set number, so entries are added only when g_lastAnimSet shows that
  // this registration left set 0 as the last one. Otherwise set 0 gets no entries.
  if (g_lastAnimSet != kPlayerSet) return;
  LoadAnimSetEntry(0, 1, 0, 0);
  LoadAnimSetEntry(1, 10, 1, 1);
  LoadAnimSetEntry(2, 10, 1, 1);
  LoadAnimSetEntry(3, 1, 0, 0);
  LoadAnimSetEntry(4, 10, 1, 1);
  LoadAnimSetEntry(5, 10, 1, 1);
}

void LoadEffectImages() {
  for (int n = 0; n < 12; ++n) {
    char path[32];
    // The longest path, "data/img/efect/11.png", is 21 characters and fits the 32-byte buffer.
    std::snprintf(path, sizeof path, "data/img/efect/%d.png", n);
    g_effectImages[n] = kit::gfx::LoadImage(path);
  }
  g_effectSheet = kit::gfx::LoadImage("data/img/efect/efect.png");
  RegisterSheetAnimSet(kEffectSheetSet, g_effectSheet, 2, kSheetCell, kSheetCell, 0);
  // The same check as in LoadPlayerSet: the single 30-frame entry is added only if set 1 was the
  // last one registered.
  if (g_lastAnimSet == kEffectSheetSet) LoadAnimSetEntry(0, 30, 0, 0);
}

// Set 0 (player) is registered before set 1 (effects), so the first two animation sets come in
// number order, ahead of the sets the type tables register.
void LoadImages() {
  LoadBackgroundImages();
  g_titleImage = kit::gfx::LoadImage("data/img/title.png");
  g_warningImage = kit::gfx::LoadImage("data/img/warning.png");
  g_laserAImage = kit::gfx::LoadImage("data/img/laser/a.png");
  g_loginImage = kit::gfx::LoadImage("data/img/login.png");
  g_loginHalves[0] = Cut(g_loginImage, 0, 0, 320, 64);
  g_loginHalves[1] = Cut(g_loginImage, 0, 64, 320, 64);
  g_telopImage = kit::gfx::LoadImage("data/img/telop0.png");
  // Four stage titles, 144 rows apart, each with two 64-high strips. Stage 2, for example, uses y
  // 288 and y 354, leaving 2 rows between the strips.
  for (int k = 0; k < 4; ++k) {
    g_stageTitles[k][0] = Cut(g_telopImage, 0, 144 * k, 354, 64);
    g_stageTitles[k][1] = Cut(g_telopImage, 0, 144 * k + 66, 354, 64);
  }
  g_effectLaserBImage = kit::gfx::LoadImage("data/img/laser/b.png");
  LoadHudImages();
  g_itemImage = kit::gfx::LoadImage("data/img/item1.png");
  g_playerShotImage = kit::gfx::LoadImage("data/img/p_shot.png");
  // Piece 1 spans x 14 to 61, which includes piece 2's span at x 28 to 41.
  g_playerShotPieces[0] = Cut(g_playerShotImage, 0, 0, 14, 48);
  g_playerShotPieces[1] = Cut(g_playerShotImage, 14, 0, 48, 48);
  g_playerShotPieces[2] = Cut(g_playerShotImage, 28, 0, 14, 48);
  LoadPlayerSet();
  LoadEffectImages();
  g_bossPartSheet = kit::gfx::LoadImage("data/img/boss/boss3.png");
  // Five 50 by 50 parts run along the top row at x 0 to 249. The sixth, 80 by 80, lies below them
  // at y 50.
  for (int k = 0; k < 5; ++k) g_bossPartGraphs[k] = Cut(g_bossPartSheet, 50 * k, 0, 50, 50);
  g_bossPartGraphs[5] = Cut(g_bossPartSheet, 0, 50, 80, 80);
}

void LoadLaserImages() {
  g_laserImage = kit::gfx::LoadImage("data/img/laser/laser.png");
  g_laserGlowImage = kit::gfx::LoadImage("data/img/laser/c.png");
  // The same file as g_effectLaserBImage in LoadImages, loaded again into a handle of its own.
  g_laserBImage = kit::gfx::LoadImage("data/img/laser/b.png");
  g_laserEffectImage = kit::gfx::LoadImage("data/img/laser/efect.png");
}

}  // namespace

void LoadResources() {
  // The music table comes first, before the sound effects are loaded.
  ReadAndLoad(g_loadBgm, "data/csv/Bgm.csv", 0, 1);
  LoadSoundEffects();
  LoadBackModels();
  LoadImages();
  // Bosses first: their rows decide where the enemy sets start, and the enemies where the
  // bullet sets start.
  ReadAndLoad(g_loadBoss, "data/csv/boss.csv", 0, 6);
  ReadAndLoad(g_loadEnemy, "data/csv/Enemy.csv", 0, 6);
  ReadAndLoad(g_loadBullet, "data/csv/Bullet.csv", 0, 6);
  LoadLaserImages();
  // Only paths are set here, for slots 0 and 1; nothing is opened.
  SetMovieSlotPath(0, "data3/movie/stage.ogv");
  SetMovieSlotPath(1, "data3/movie/boss.ogv");
}
