#pragma once
// Scenes that open scenes of a higher library. The title opens the game, the game opens the
// pause, continue, game-over and game-clear menus, the pause menu opens a new game and the key
// configuration; none of them may include the library that builds the scene it opens. Each kind
// of scene is made by a function that its own library registers at start-up (the program's
// main(), or a test with its stand-ins); a scene asks this table for the scene it opens.
#include <functional>
#include <memory>

#include "shell/scenes/scene.h"

enum class SceneKind {
  Title,  // the title menu (front)
  Game,   // the game screen for g_startStage / g_gameMode / g_replaySlot (game)
  Pause,  // the in-game menus (front)
  Continue,
  GameOver,
  GameClear,
  ReplayQuestion,  // "SAVE REPLAY ?"
  ReplaySave,      // the replay-slot chooser
  KeyConfig,
  Count
};

using SceneFactory = std::function<std::unique_ptr<CL_SEQUENCE_DATA1>()>;

// Registers (or, with an empty function, removes) the maker of one kind.
void RegisterSceneFactory(SceneKind kind, SceneFactory factory);
// Makes a new scene of that kind; null (and a log line) when no maker is registered.
std::unique_ptr<CL_SEQUENCE_DATA1> MakeScene(SceneKind kind);
// Forgets every maker (tests start from a clean table).
void ClearSceneFactories();
