#pragma once
// The menus that open over a running game, inside the game's scene group: pause, continue, game
// over, game clear, the question "SAVE REPLAY ?" and the replay-slot chooser. Every way back to
// the title ends by closing the game's group.
#include "front/menu/menu_base.h"
#include "shell/codec/replay_record.h"

// GAMESTART, RESET, KEY CONFIG, EXIT over the picture of the paused game.
class CL_MENU_STOP : public CL_MENU_BASE {
 public:
  static constexpr int kItemCount = 4;
  void Draw() override;
  void Update() override;
  void Init() override;
};

// CONTINUE (ten lives, one continue more) or EXIT (game over), with the credits left.
class CL_MENU_CONT : public CL_MENU_BASE {
 public:
  static constexpr int kItemCount = 2;
  void Draw() override;
  void Update() override;
  void Init() override;
};

// "GAME OVER" out of black; records the result once faded in.
class CL_MENU_GAMEOVER : public CL_MENU_BASE {
 public:
  void Draw() override;
  void Update() override;
  void Init() override;
};

// The letter rain and "GAME CLEAR" locking letter by letter; records the result on frame 240.
class CL_MENU_GAMECLEAR : public CL_MENU_BASE {
 public:
  static constexpr int kRecordFrame = 240;
  void Draw() override;
  void Update() override;
  void Init() override;
};

// "SAVE REPLAY ?" YES / NO.
class CL_MENU_REPLAY : public CL_MENU_BASE {
 public:
  static constexpr int kItemCount = 2;
  void Draw() override;
  void Update() override;
  void Init() override;
};

// The ten slots; the chosen one takes the game's replay.
class CL_MENU_REPLAYSAVE : public CL_MENU_BASE {
 public:
  static constexpr int kItemCount = 10;
  void Draw() override;
  void Update() override;
  void Init() override;

  REPLAY_DATA replay;  // each slot is read into it in turn
};

// The end of a game, shared by game over and game clear: the progress, the score entry and the
// frame count of the stage that was running. stageValue is the stages cleared minus one.
void RecordGameResult(int stageValue, int recordedStage);

// The opacity of a full-screen black box that lifts while the scene fades in and falls again as
// it fades out.
int FadeBoxOpacity(int reveal, int fadeIn, int cover, int fadeOut);
