// The pause and continue menus: both stand over the picture of the game taken when they opened,
// and have no cancel (LOGIN and STOP do nothing here).
#include <memory>

#include "front/ingame/game_link.h"
#include "front/ingame/ingame_menus.h"
#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/scenes/scene_opening.h"
#include "shell/sound/sound.h"

namespace {

constexpr const char* kPauseItems[CL_MENU_STOP::kItemCount] = {"GAMESTART", "RESET", "KEY CONFIG",
                                                               "EXIT"};
constexpr const char* kContinueItems[CL_MENU_CONT::kItemCount] = {"CONTINUE", "EXIT"};
enum PauseItem : int { kGameStart, kReset, kKeyConfig, kExit };
enum ContinueItem : int { kContinue, kContinueExit };
constexpr int kContinuesAllowed = 2;

// The game's picture darkened, and a framed black box for the items.
void DrawSnapshotBackdrop(int boxX, int boxY, int boxSize) {
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::DrawImage(0, 0, g_snapshotScreen, false);
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 125);
  kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, MenuBlack(), true);
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  DrawFrameBox(boxX, boxY, 4, boxSize, boxSize, MenuBlack());
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

// Closes the game's group behind a fade to black that holds the game still.
void CloseGameGroup() {
  RequestCloseSceneGroup();
  StartScreenFade(30, 60, 30, MenuBlack(), 1);
}

}  // namespace

void CL_MENU_STOP::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int k = 0; k < kItemCount; ++k) {
    if (MakeItemSprite(*this, k, 320, 165 + 50 * k) != nullptr) SetCaption(kPauseItems[k]);
  }
  StopBgm();
}

void CL_MENU_STOP::Draw() {
  DrawSnapshotBackdrop(200, 120, 240);
}

void CL_MENU_STOP::Update() {
  if (ready == 1) {
    MoveGridCursor(grid);
    if (CheckGridChoice(grid)) {
      switch (grid.cursorItem) {
        case kGameStart:
          ResumeBgm();  // where it stopped
          ReturnToPreviousScene();
          break;
        case kReset: {
          // The game-mode globals stay: the new game repeats the mode and start stage.
          std::unique_ptr<CL_SEQUENCE_DATA1> game = MakeScene(SceneKind::Game);
          RequestCloseSceneGroup();
          ChangeScene(std::move(game), 0, 0, 1);
          StartScreenFade(30, 60, 30, MenuBlack(), 1);
          break;
        }
        case kKeyConfig:
          ChangeScene(std::make_unique<CL_TITLE_KEY>(), 30, 0, 0);
          break;
        case kExit:
          CloseGameGroup();
          break;
        default:
          break;
      }
    }
  }
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
}

void CL_MENU_CONT::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int k = 0; k < kItemCount; ++k) {
    if (MakeItemSprite(*this, k, 320, 240 + 50 * k) != nullptr) SetCaption(kContinueItems[k]);
  }
  StopBgm();
}

void CL_MENU_CONT::Draw() {
  DrawSnapshotBackdrop(220, 140, 200);
  const GameLink game = LinkRunningGame();
  const int used = game.continuesUsed != nullptr ? *game.continuesUsed : 0;
  DrawBitmapTextCentered(3, 320, 160, 1, "CREDIT:%d", kContinuesAllowed - used);
}

void CL_MENU_CONT::Update() {
  if (ready == 1) {
    MoveGridCursor(grid);
    if (CheckGridChoice(grid)) {
      if (grid.cursorItem == kContinue) {
        ResumeBgm();
        ReturnToPreviousScene();
        const GameLink game = LinkRunningGame();
        if (game.continuesUsed != nullptr) *game.continuesUsed += 1;
        if (game.lives != nullptr) *game.lives = replay_record::kStartLives;
      } else if (grid.cursorItem == kContinueExit) {
        ChangeScene(std::make_unique<CL_MENU_GAMEOVER>(), 120, 120, 0);
        StartScreenFade(30, 30, 0, MenuBlack(), 1);
      }
    }
  }
  DrawHighlightBox(own[grid.cursorItem], frameCounter);
}
