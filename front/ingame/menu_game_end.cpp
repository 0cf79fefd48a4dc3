// Game over and game clear: each records the result, then asks "SAVE REPLAY ?" when the game was
// played without a continue, or closes the game's group.
#include <memory>

#include "front/ingame/game_link.h"
#include "front/ingame/ingame_menus.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"

namespace {

constexpr const char kClearText[] = "GAME CLEAR";
constexpr int kClearLetters = sizeof kClearText - 1;
constexpr int kRainRows = 15;
constexpr int kRainColumns = 20;
// The letters of the rain and the unlocked title: 0-9 and A-Z.
constexpr int kRainCharMax = 35;

void DrawFullScreenBlack(int opacity) {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, opacity);
  kit::gfx::DrawBox(0, 0, kScreenWidth, kScreenHeight, MenuBlack(), true);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

// After the result is recorded: the question when no continue was used, else back to the title.
void AskOrClose(int questionFadeIn) {
  const GameLink game = LinkRunningGame();
  if (game.continuesUsed != nullptr && *game.continuesUsed != 0) {
    RequestCloseSceneGroup();
  } else {
    ChangeScene(std::make_unique<CL_MENU_REPLAY>(), questionFadeIn, 1, 0);
  }
}

int StageIndex() {
  const GameLink game = LinkRunningGame();
  return game.stageIndex != nullptr ? *game.stageIndex : 0;
}

}  // namespace

void CL_MENU_GAMEOVER::Init() {
  fadeOut = 180;
  StopBgm();
}

void CL_MENU_GAMEOVER::Draw() {
  DrawFullScreenBlack(255);
  DrawBitmapTextCentered(2, 320, 220, 1, "GAME OVER");
  DrawFullScreenBlack(FadeBoxOpacity(reveal, fadeIn, cover, fadeOut));
}

void CL_MENU_GAMEOVER::Update() {
  if (reveal == 1) PlaySoundEffect(SE_GAMEOVER, 0);
  if (ready != 1) return;  // once: the scene leaves at once
  const int stage = StageIndex();
  RecordGameResult(stage - 1, stage);
  AskOrClose(fadeOut);
}

void CL_MENU_GAMECLEAR::Init() {
  fadeOut = 120;
  StopBgm();
}

void CL_MENU_GAMECLEAR::Draw() {
  const int f = frameCounter;
  DrawFullScreenBlack(255);
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, 255);
  if (f == 0) {
    // The whole picture at opacity 60 for the next 360 frames.
    g_finalFade.counter = 0;
    g_finalFade.fallFrames = 0;
    g_finalFade.holdFrames = 360;
    g_finalFade.returnFrames = 0;
    g_finalFade.minOpacity = 60;
  }
  // The rain jitters as a whole.
  const int x0 = kit::rng::DrawGame(7) - 3;
  const int y0 = kit::rng::DrawGame(7) - 3;
  for (int r = 0; r < kRainRows; ++r) {
    for (int c = 0; c < kRainColumns; ++c) {
      kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, static_cast<int>(((f - r + 25) % 60) * 0.5 + 90));
      const char letter = g_bitmapFonts.chars[kit::rng::DrawGame(kRainCharMax)];
      const int font = kit::rng::DrawGame(3);
      DrawBitmapTextCentered(font, x0 + 32 * c, y0 + 32 * r, 1, "%c", letter);
    }
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::rng::SeedGame(static_cast<std::uint32_t>(kit::rng::NextStd() % 1000));

  char title[kClearLetters + 1] = {};
  for (int i = 0; i < kClearLetters; ++i) {
    const int lockFrame = 60 + 7 * i;
    if (lockFrame > f) {
      title[i] = g_bitmapFonts.chars[kit::rng::DrawGame(kRainCharMax)];
    } else {
      title[i] = kClearText[i];
    }
    if (lockFrame == f) {
      PlaySoundEffect(i + 1 < kClearLetters ? SE_GAMECLEAR : SE_CLEAR_BRIGHT, 0);
    }
  }
  DrawBitmapTextCentered(3, 320, 220, 1, "%s", title);
  DrawFullScreenBlack(FadeBoxOpacity(reveal, fadeIn, cover, fadeOut));
}

void CL_MENU_GAMECLEAR::Update() {
  if (frameCounter != kRecordFrame) return;
  const int stage = StageIndex();
  RecordGameResult(stage - 1, stage - 1);
  AskOrClose(fadeOut);
}
