/*
 * Runs one game as a scene. The constructor wires a Host into the world, and StartGame resets the
 * game's state and hooks it into the globals: g_game, the background link and the replay player.
 * Each Update loads the stage when frameCounter is 0, then draws and steps one frame. EndStage
 * awards the result, then either ends the game or rewinds frameCounter for the next stage.
 * Teardown, shared by Release and the destructor, undoes only those global links that still point
 * at this game.
 */
#include "game/screen/game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/back/back.h"
#include "game/back/back_game_link.h"
#include "kit/base/clock.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/saved/score.h"
#include "shell/scenes/scene_opening.h"
#include "shell/sound/sound.h"
#include "shell/tables/csv_table.h"

namespace {

constexpr int kStartSleepMs = 500;
// The stage CSV is read with 6 header values followed by rows of 12 columns.
constexpr int kStageHeaderValues = 6;
constexpr int kStageColumns = 12;
// For the first 5 frames of each stage all virtual buttons are zeroed before the replay step.
constexpr int kButtonlessFrames = 5;
constexpr int kTabKey = 15;
// The stage opens from black with opacity 255 − 4.25·timer, which reaches 0 at timer 60.
constexpr int kBackgroundFadeFrames = 60;

std::uint32_t Black() {
  return kit::gfx::PackColour(0, 0, 0);
}

// The screen fades in from black over 60 frames.
void FadeInFromBlack(SCENE_OVERLAY& overlay) {
  // Starts from a default overlay so no field of an earlier overlay survives, then covers the
  // whole screen in black at full opacity.
  overlay = SCENE_OVERLAY{};
  overlay.x1 = kScreenWidth;
  overlay.y1 = kScreenHeight;
  overlay.fadeOutEnd = 60;
  overlay.colour = Black();
  overlay.maxOpacity = 255;
  overlay.blendMode = kit::gfx::kBlendAlpha;
}

void BlockingFadeAndClose() {
  StartScreenFade(30, 60, 60, Black(), 1);
  RequestCloseSceneGroup();
}

}  // namespace

// What the world and the backgrounds ask of the running game.
class CL_GAME::Host final : public WorldHost, public BACK_GAME_LINK {
 public:
  explicit Host(CL_GAME& game) : game_(game) {}

  // ---- the world ----
  void SetWarningFlash() override {
    // Replaces whatever overlay is showing with a red one at opacity 140 over the 480×480 field.
    SCENE_OVERLAY& overlay = game_.overlay;
    overlay = SCENE_OVERLAY{};
    overlay.x1 = 480;
    overlay.y1 = 480;
    overlay.fadeInEnd = 10;
    overlay.holdEnd = 10;
    overlay.fadeOutEnd = 40;
    overlay.colour = kit::gfx::PackColour(185, 0, 0);
    overlay.maxOpacity = 140;
    overlay.blendMode = kit::gfx::kBlendAlpha;
  }
  void ShowOverlay(const SCENE_OVERLAY& overlay) override { game_.overlay = overlay; }
  void StartResult() override { game_.resultRunning = 1; }
  int StageIndex() const override { return game_.stageIndex; }
  void SetPauseCountdown(int frames) override { game_.countdown = frames; }
  // The background is null before the first stage and whenever CreateBackground gave none; phase
  // and shake requests are then dropped.
  void SetBackgroundPhase(int phase) override {
    if (game_.background != nullptr) game_.background->SetPhase(phase);
  }
  void ShakeBackground(double magnitude, double decay, double frames) override {
    if (game_.background == nullptr) return;
    game_.background->shakeMagnitude = magnitude;
    game_.background->shakeDecay = decay;
    game_.background->shakeFramesLeft = frames;
  }

  // ---- the backgrounds ----
  int PlayerLayer() const override { return game_.world.player.layer; }
  int StageTimer() const override { return game_.world.stageTimer; }
  bool BossActive() const override { return game_.world.boss.active != 0; }
  int BossKind() const override { return game_.world.boss.kind; }
  // These values come from the loaded stage header, so they only mean something after StartStage
  // has read the stage CSV.
  int MidBossFrame() const override { return g_loadStage.Header().midBossFrame; }
  int BossFrame() const override { return g_loadStage.Header().bossFrame; }
  int BossMusicTrack() const override { return g_loadStage.Header().bossTrack; }
  double DefenseReal() const override { return game_.world.player.defenseReal; }
  double DefenseVirtual() const override { return game_.world.player.defenseVirtual; }
  void AddLives(int lives) override { game_.world.player.hitPoints += lives; }
  void CancelBullets() override { ::CancelBullets(); }
  void SpawnBonusText(int graph) override {
    // Only graph is replaced; the block's other values stay as the last user of the parameter
    // block left them.
    CL_OBJECT_DATA& block = game_.world.effects.parameterBlock;
    block.graph = graph;
    SpawnEffect(8, game_.world.effects);
  }

 private:
  CL_GAME& game_;
};

CL_GAME::CL_GAME() : host_(std::make_unique<Host>(*this)) {
  // world.host is a plain pointer into host_, which lives as long as this game.
  world.host = host_.get();
}

CL_GAME::~CL_GAME() {
  Teardown();
}

void CL_GAME::Release() {
  Teardown();
}

// Runs twice for a game that is released and then destroyed, so every step tolerates a second run:
// background is nulled after delete, and links are compared before they are cleared.
void CL_GAME::Teardown() {
  // A game started by RESET may already have taken the globals over: only this game's own links
  // are undone.
  world.Detach();
  if (BackGameLink() == host_.get()) SetBackGameLink(nullptr);
  delete background;
  background = nullptr;
  g_input.vbEnabled.fill(1);
  StopBgm();
  g_bgmState.playing = false;
  // The replay player is reset only if it still points into this game's player.
  if (g_replayPlayer.score == &world.player.score) g_replayPlayer = ReplayPlayer{};
  if (g_game == this) g_game = nullptr;
}

void CL_GAME::StartGame() {
  kit::clock::SleepMs(kStartSleepMs);
  delete background;
  background = nullptr;
  resultFinished = 0;
  frameCounter = 0;
  resultRunning = 0;
  stageIndex = g_startStage;
  resultFrame = 0;
  resultStep = 0;
  missionComplete = 1;
  // The high score shown is the table's top entry as the game starts, and it stays fixed during
  // play.
  highScoreShown = g_scoreTable.top[0].score;
  g_game = this;
  // The world is reset before the background link and the replay player are pointed at its fields.
  world.Reset();
  SetBackGameLink(host_.get());
  g_replayPlayer = ReplayPlayer{&world.player.hitPoints, &world.player.score};
  BeginReplay(replay);
  FadeInFromBlack(overlay);
  countdown = 0;
}

void CL_GAME::StartStage() {
  char path[64];
  // Stage 2 reads data/csv/stage/2.csv.
  std::snprintf(path, sizeof path, "data/csv/stage/%d.csv", stageIndex);
  g_loadStage.Read(path, kStageHeaderValues, kStageColumns);
  g_loadStage.Load();
  // Rewinds the row cursor after Load so the stage's rows are consumed from the first.
  g_loadStage.rowCursor = 0;
  world.ValidateStageRows();
  delete background;
  background = CreateBackground(stageIndex);
  if (background != nullptr) background->Init();
  world.ClearAll();
  // After the background: its own draws never move the game's course.
  if (stageIndex >= 0 && stageIndex < kStageCount) {
    // Each stage seeds from its own entry in the replay record, so a recording and its playback
    // draw the same sequence; an index outside 0-3 leaves the generator as it was.
    kit::rng::SeedGame(static_cast<std::uint32_t>(replay.stages[stageIndex].seed));
  }
  // Update decrements countdown each frame, so the pause and leaving a replay are blocked for the
  // first 240 frames of a stage.
  countdown = kStageCountdown;
}

void CL_GAME::Update() {
  // A finished result screen uses up a whole frame: EndStage runs and nothing is drawn.
  if (resultFinished != 0) {
    resultFinished = 0;
    EndStage();
    return;
  }
  if (frameCounter == 0) StartStage();
  if (frameCounter < kButtonlessFrames) g_input.vb.fill(0);
  StepReplayFrame(replay);

  kit::gfx::SetClipRect(0, 0, 480, 480);
  const int timer = world.stageTimer;
  // Timer 0 is the stage's first world frame, and the stage track starts there.
  if (timer == 0) PlayBgm(g_loadStage.Header().stageTrack);
  if (timer >= 0) {
    if (background != nullptr) background->Run();
    if (timer <= kBackgroundFadeFrames) {
      // At timer 0 the opacity is 255, at 30 it is 127 (127.5 truncated), and at 60 it is 0.
      kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, static_cast<int>(255 - 4.25 * timer));
      kit::gfx::DrawBox(0, 0, 480, 480, Black(), true);
      kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
    }
  }
  world.Run();
  // The world was clipped to the 480×480 field; the HUD and result screen need the full screen
  // back.
  kit::gfx::SetClipRect(0, 0, kScreenWidth, kScreenHeight);

  DrawHud();
  DrawStageBanner();
  world.RunItems();
  if (resultRunning == 1) UpdateResult();

  const bool playback = IsPlaybackMode(g_gameMode);
  // The pause opens only when every guard holds: STOP reads 1, the countdown is over, this is not
  // playback, the player is not in game over, the game is ready, no screen fade is running and no
  // shake is left.
  if (g_input.vb[VB_STOP] == 1 && countdown <= 0 && !playback &&
      world.player.state != kPlayerGameOver && ready == 1 && g_frameCounter >= g_screenFade.end &&
      g_screenShake.framesLeft <= 0) {
    g_snapshotRequest = 1;
    std::unique_ptr<CL_SEQUENCE_DATA1> pause = MakeScene(SceneKind::Pause);
    if (pause != nullptr) ChangeScene(std::move(pause), 0, 1, 0);
  }
  if (frameCounter >= kStageCountdown && countdown <= 0 && playback &&
      (g_input.anyInput != 0 || g_input.padAny != 0)) {
    BlockingFadeAndClose();
    StopBgm();
  }
  // The countdown keeps going below zero; only its sign is tested.
  --countdown;
  if (g_input.keys[kTabKey] == 1) {
    g_input.config.dimOtherLayer = g_input.config.dimOtherLayer == 0 ? 1 : 0;
  }
}

void CL_GAME::EndStage() {
  // Practice plays a single stage and closes without awarding a result.
  if (IsPracticeMode(g_gameMode)) {
    BlockingFadeAndClose();
    return;
  }
  CL_PLAYER& player = world.player;
  if (missionComplete == 1)
    player.hitPoints += ExtraLives(player.defenseReal, player.defenseVirtual);
  // The total point is added whatever the verdict.
  player.AddScore(
      TotalPoint(player.timeBonus, player.item, player.defenseReal, player.defenseVirtual));
  ++stageIndex;
  resultRunning = 0;
  NextReplayStage(replay);
  if (IsPlaybackMode(g_gameMode)) {
    // stageIndex has already been incremented here, so playback ends after the last stage, or
    // after two stages from the demo slot.
    if (stageIndex == kStageCount || (stageIndex >= 2 && g_replaySlot == kDemoReplaySlot)) {
      BlockingFadeAndClose();
      return;
    }
  } else if (stageIndex == kStageCount) {
    // stageIndex reaches 4 only after the last stage, and the clear scene then replaces this one.
    std::unique_ptr<CL_SEQUENCE_DATA1> clear = MakeScene(SceneKind::GameClear);
    if (clear != nullptr) ChangeScene(std::move(clear), 120, 120, 0);
    return;
  }
  // Update reloads a stage when frameCounter reads 0.
  frameCounter = -1;
  resultFrame = 0;
  resultStep = 0;
  missionComplete = 1;
  FadeInFromBlack(overlay);
}

void RegisterGameScenes() {
  RegisterSceneFactory(SceneKind::Game, [] { return std::make_unique<CL_GAME>(); });
}
