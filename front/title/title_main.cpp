// The title menu: seven items kept in the group's shared sprites (so they lie over the sub-screens
// too), the title image, and the demo after 600 idle frames.
#include <memory>

#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/scenes/scene_opening.h"
#include "shell/tables/resource_handles.h"

namespace {

// The order must match TitleItem, since index k is both the item's sprite slot and the grid item
// that Update's switch tests.
constexpr const char* kTitleItems[CL_TITLE_MAIN::kItemCount] = {
    "GAME START", "PRACTICE", "SCORE", "REPLAY", "KEY CONFIG", "NAME ENTRY", "EXIT"};
constexpr int kTitleItemFont = 1;

enum TitleItem : int { kGameStart, kPractice, kScore, kReplay, kKeyConfig, kNameEntry, kExit };

// The last argument is 0 here but 1 in StartGameFromTitle, which the header describes as opening a
// new group; sub-screens stay in the title's group.
template <typename Screen>
void OpenSubScreen() {
  ChangeScene(std::make_unique<Screen>(), 30, 30, 0);
}

}  // namespace

void StartGameFromTitle(int stage, std::uint16_t mode, int replaySlot) {
  g_startStage = stage;
  g_gameMode = mode;
  g_replaySlot = replaySlot;
  ChangeScene(MakeScene(SceneKind::Game), 30, 30, 1);
  StartScreenFade(28, 3, 0, MenuBlack(), 0);
}

void CL_TITLE_MAIN::Init() {
  BuildSelectGrid(grid, 1, kItemCount);
  for (int k = 0; k < kItemCount; ++k) {
    // With shared set the sprite lands in the group's shared slots, so the fades and Draw reach it
    // through shared rather than own; a refused slot stays null and every loop skips it.
    if (CL_SEQUENCE_OBJECT* item = MakeItemSprite(*this, k, 320, 200 + 36 * k, true)) {
      // Captions go straight through MakeTextGraph in font 1 instead of SetCaption, whose title
      // form uses font 3.
      GiveOwnedGraph(*item, MakeTextGraph(kTitleItemFont, 1, "%s", kTitleItems[k]));
    }
  }
  // The background never follows a player's layer: it fades to its VIRTUAL look and stays.
  background.reset(CreateBackground(-1));
  if (background) {
    background->Init();
    background->fixedLayer = 1;
    background->shownLayer = 1;
  }
  idleCounter = 0;
}

void CL_TITLE_MAIN::FadeInItems() {
  if (shared == nullptr) return;
  for (int k = 0; k < kItemCount; ++k) {
    // A delay of 2 * k starts item 0 at once and item 6 after 12 frames; with 14-frame fades the
    // last is opaque 26 frames in.
    if ((*shared)[k] != nullptr) FadeInItem(*(*shared)[k], 2 * k);
  }
}

void CL_TITLE_MAIN::FadeOutItems() {
  if (shared == nullptr) return;
  for (int k = 0; k < kItemCount; ++k) {
    if ((*shared)[k] != nullptr) FadeOutItem(*(*shared)[k], 2 * k);
  }
}

void CL_TITLE_MAIN::Draw() {
  if (background) {
    background->PreRun();
    background->Run();
  }
  // The title image's light is added twice; it fades out as a sub-screen covers the title.
  kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, 5 * reveal - 10 * cover);
  kit::gfx::DrawImageRotated(320, 100, 1.0, 0.0, g_titleImage, false, false);
  kit::gfx::DrawImageRotated(320, 100, 1.0, 0.0, g_titleImage, false, false);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  if (shared != nullptr) DrawHighlightBands(*shared, kItemCount, grid.cursorItem, frameCounter);
}

void CL_TITLE_MAIN::Update() {
  // Any nonzero up or down state resets the idle count, even while not ready; other buttons reset
  // it only through a choice.
  if (g_input.vb[VB_UP] != 0 || g_input.vb[VB_DOWN] != 0) idleCounter = 0;
  if (ready == 1) {
    MoveGridCursor(grid);
    if (CheckGridChoice(grid)) {
      idleCounter = 0;
      switch (grid.cursorItem) {
        case kGameStart:
          StartGameFromTitle(0, kGameModeNormal, 0);
          break;
        case kPractice:
          OpenSubScreen<CL_TITLE_PRA>();
          break;
        case kScore:
          OpenSubScreen<CL_TITLE_SCORE>();
          break;
        case kReplay:
          OpenSubScreen<CL_TITLE_REPLAY>();
          break;
        case kKeyConfig:
          OpenSubScreen<CL_TITLE_KEY>();
          break;
        case kNameEntry:
          OpenSubScreen<CL_TITLE_NAME>();
          break;
        case kExit:
          RequestCloseSceneGroup();
          StartScreenFade(28, 3, 0, MenuBlack(), 0);
          break;
        default:
          break;
      }
    }
  }
  // The counter advances every frame, ready or not; on the 600th since a reset the demo starts and
  // the count restarts.
  if (++idleCounter == kIdleFramesBeforeDemo) {
    idleCounter = 0;
    StartGameFromTitle(0, kGameModePlayback, kDemoReplaySlot);
  }
}
