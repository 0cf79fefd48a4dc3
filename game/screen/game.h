#pragma once
// The scene of one game, from its first stage to its end. It owns the object world, the stage
// background and the replay record; its Update runs one stage frame (stage load at frame 0, the
// buttons into or out of the replay, the background, the world, the HUD, the banner, the items,
// the result screen and the pause), and EndStage moves on after a result screen.
#include <cstdint>
#include <memory>

#include "game/world/object_world.h"
#include "shell/codec/replay_record.h"
#include "shell/scenes/scene.h"

class CL_BACK;

inline constexpr int kStageCount = 4;
inline constexpr int kStageCountdown = 240;

class CL_GAME : public CL_SEQUENCE_DATA1 {
 public:
  // Draws the four stage seeds from the game's generator (the replay record).
  CL_GAME();
  ~CL_GAME() override;

  void Update() override;
  void Release() override;
  void Init() override { StartGame(); }

  void StartGame();
  void EndStage();
  // The panel, the stage banner and the result screen, in that order after the world.
  void DrawHud();
  void DrawStageBanner();
  void UpdateResult();

  // The result screen's TOTAL POINT: trunc((TIME BONUS + ITEM) × DEFENSE REAL × DEFENSE VIRTUAL),
  // computed in 64 bits and clamped to the int range.
  static int TotalPoint(int timeBonus, int item, double defenseReal, double defenseVirtual);
  // Lives for the thresholds 60, 70, 80, 90, 100 that both ratings reach.
  static int ExtraLives(double defenseReal, double defenseVirtual);

  std::uint8_t resultFinished = 0;
  int resultRunning = 0;
  int stageIndex = 0;  // 0-3 while playing; 4 after the last stage
  int highScoreShown = 0;
  std::uint8_t missionComplete = 1;
  int resultFrame = 0;
  int resultStep = 0;
  int countdown = 0;  // while above 0 the pause cannot open and a replay cannot be left
  REPLAY_DATA replay;
  OBJECT_WORLD world;
  CL_BACK* background = nullptr;  // owned

 private:
  void Teardown();
  void StartStage();
  class Host;
  std::unique_ptr<Host> host_;
};

// The running game; null when none.
extern CL_GAME* g_game;

// Registers the game screen's maker for SceneKind::Game (the program's main, before the entry).
void RegisterGameScenes();
