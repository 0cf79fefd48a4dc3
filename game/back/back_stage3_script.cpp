// Stage 3's script: events by stage-timer frame, run by the background's Update.
#include <cstdio>

#include "game/back/back_game_link.h"
#include "game/back/back_stage3.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"

namespace {

constexpr int kBonusFont = 3;
constexpr int kBonusTextAdditive = 1;
constexpr int kMusicFadeFrames = 60;
constexpr int kFlashFrames = 30;
constexpr double kShakeMagnitude = 20;
constexpr double kShakeFrames = 260;

// A 60-frame fade into silence.
void FadeOutMusic() {
  // Sets the shared music state to fade over 60 frames and then stop.
  g_bgmState.fadeCounter = 0;
  g_bgmState.fadeLength = kMusicFadeFrames;
  g_bgmState.next = kBgmNextStop;
}

void WhiteFlash() {
  StartScreenFade(0, 0, kFlashFrames, kit::gfx::PackColour(255, 255, 255), 0);
}

}  // namespace

int LifeBonusCount(double defenseReal, double defenseVirtual) {
  int n = 0;
  // Both percentages must reach a threshold, so the lower one decides: real 85 and virtual 72 pass
  // 60 and 70 and give 2 lives.
  for (const double threshold : {60.0, 70.0, 80.0, 90.0, 100.0}) {
    if (defenseReal >= threshold && defenseVirtual >= threshold) ++n;
  }
  return n;
}

void CL_BACK3::GiveLifeBonus() {
  BACK_GAME_LINK* link = BackGameLink();
  // Without a link n stays 0, so no lives are added and no bullets are cancelled.
  const int n = link != nullptr ? LifeBonusCount(link->DefenseReal(), link->DefenseVirtual()) : 0;
  if (link != nullptr) link->AddLives(n);
  PlaySoundEffect(SE_BRIGHT, 0);
  if (link != nullptr) link->CancelBullets();
  // Shown even when no life is added.
  const int graph = MakeTextGraph(kBonusFont, kBonusTextAdditive, "LIFE BONUS +%d", n);
  if (link != nullptr) {
    link->SpawnBonusText(graph);
  } else {
    // With no link to take the text image, it is deleted here.
    kit::gfx::DeleteImage(graph);
  }
}

void CL_BACK3::StartPhaseChange() {
  FadeOutMusic();
  WhiteFlash();
  shakeMagnitude = kShakeMagnitude;
  shakeDecay = 0;
  shakeFramesLeft = kShakeFrames;
}

void CL_BACK3::Update() {
  // A phase of -1 is turned into phase 0 before the script runs.
  if (phase == -1) SetPhase(0);
  RunScript();
}

void CL_BACK3::RunScript() {
  const int timer = BackStageTimer();
  // Each event once per stage, even if the timer stands still on its frame.
  auto due = [this, timer](int frame, int bit) {
    // The bit is set only on the event's own frame, so each of the five bits fires at most once
    // per Setup.
    if (timer != frame || (scriptDone & (1u << bit)) != 0) return false;
    scriptDone = static_cast<std::uint8_t>(scriptDone | (1u << bit));
    return true;
  };
  if (due(kLifeBonusFrame, 0)) GiveLifeBonus();
  if (due(kUnfoldFrame, 1)) {
    SetPhase(3);
    StartPhaseChange();
  }
  if (due(kBossMusicFrame, 2)) {
    BACK_GAME_LINK* link = BackGameLink();
    if (link != nullptr) PlayBgm(link->BossMusicTrack() - 1);
  }
  if (due(kSpinFrame, 3)) {
    state = kSpinAndDip;
    StartPhaseChange();
  }
  if (due(kWhiteoutFrame, 4)) {
    // The whiteout ramps up from 0.
    white = 0;
    state = kWhiteout;
  }
}
