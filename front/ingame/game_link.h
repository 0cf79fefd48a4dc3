#pragma once
// What the in-game menus read and change of the game they stand over: the stage index and the
// replay record of the game screen, and the player's score, lives and continues used.
#include <optional>

#include "shell/codec/replay_record.h"

struct GameLink {
  int* stageIndex = nullptr;  // 0-3 while a stage runs, 4 after the last one
  REPLAY_DATA* replay = nullptr;
  int* score = nullptr;
  double* lives = nullptr;
  int* continuesUsed = nullptr;

  bool Complete() const {
    return stageIndex != nullptr && replay != nullptr && score != nullptr && lives != nullptr &&
           continuesUsed != nullptr;
  }
};

// The running game (g_game and its world's player), or what a test has installed. Incomplete
// when no game runs: the menus then record and change nothing.
GameLink LinkRunningGame();

// Tests stand in a game of their own; nullopt goes back to the running game.
void InstallGameLink(std::optional<GameLink> link);
