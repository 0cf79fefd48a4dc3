#pragma once
// The title menu and its sub-screens, all in the title's scene group: the title menu, the
// practice stage choice, the score list, the replay list and its stage choice, the key
// configuration and the name entry.
#include <cstdint>
#include <memory>

#include "front/menu/menu_base.h"
#include "game/back/back.h"
#include "shell/codec/replay_record.h"
#include "shell/codec/score_record.h"

// Sets the game-mode globals and opens the game in a new group with the title's fade to black.
void StartGameFromTitle(int stage, std::uint16_t mode, int replaySlot);

// The first scene of the program and the one every game returns to: seven items, the demo after
// 600 idle frames.
class CL_TITLE_MAIN : public CL_TITLE_BASE {
 public:
  static constexpr int kItemCount = 7;
  static constexpr int kIdleFramesBeforeDemo = 600;

  void Draw() override;
  void Update() override;
  void Init() override;
  void Enter() override { FadeInItems(); }
  void Leave() override { FadeOutItems(); }
  void Close() override { FadeOutItems(); }
  void Resume() override { FadeInItems(); }

  void FadeInItems();
  void FadeOutItems();

  // The animated background, held in its VIRTUAL look; null when none could be made.
  std::unique_ptr<CL_BACK> background;
  // Frames of Update since the last up/down input or choice.
  int idleCounter = 0;
};

// Practice: stage 1, and each later stage once a normal game has cleared the stages before it.
class CL_TITLE_PRA : public CL_TITLE_BASE {
 public:
  static constexpr int kItemCount = 4;
  void Draw() override;
  void Update() override;
  void Init() override;
  void Enter() override;
  void Close() override;
};

// The top ten, left with SHOT or LOGIN.
class CL_TITLE_SCORE : public CL_TITLE_BASE {
 public:
  static constexpr int kItemCount = score_record::kTopCount;
  void Draw() override;
  void Update() override;
  void Init() override;
  void Enter() override;
  void Leave() override { FadeOutItems(); }
  void Close() override { FadeOutItems(); }
  void FadeOutItems();
};

// The ten replay slots; a slot with data opens the stage choice.
class CL_TITLE_REPLAY : public CL_TITLE_BASE {
 public:
  static constexpr int kItemCount = 10;
  void Draw() override;
  void Update() override;
  void Init() override;
  void Enter() override;
  void Close() override;
  void LockSlotIfItNoLongerLoads(int slot);

  REPLAY_DATA replay;  // each slot is read into it in turn
};

// The stages the chosen replay reached; a choice plays it back from there.
class CL_TITLE_REPLAY2 : public CL_TITLE_BASE {
 public:
  static constexpr int kItemCount = 4;
  void Draw() override;
  void Update() override;
  void Init() override;

  REPLAY_DATA replay;
};

// Joypad buttons for SHOT, LOGIN, SLOW, AUTOSHOT and STOP; "OK" saves them to "config.dat".
class CL_TITLE_KEY : public CL_TITLE_BASE {
 public:
  static constexpr int kItemCount = 6;
  static constexpr int kOkItem = 5;
  void Draw() override;
  void Update() override;
  void Init() override;
  void Enter() override;
  void Leave() override { FadeOutItems(); }
  void Close() override { FadeOutItems(); }
  void FadeOutItems();

 private:
  void SaveAssignment();
};

// The player's name, typed on a grid of the font's characters; the last blank ends the entry.
class CL_TITLE_NAME : public CL_TITLE_BASE {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kMaxEntryPosition = 9;  // the name holds at most 10 characters
  void Draw() override;
  void Update() override;
  void Init() override;
  void Enter() override;
  void Leave() override { FadeOutItems(); }
  void Close() override { FadeOutItems(); }
  void FadeOutItems();

  int rowCount = 0;
  int entryPosition = 0;

 private:
  void DrawCursor();
  // The name as it was when the screen opened, put back when the entry is cancelled.
  char nameOnEntry_[score_record::kNameSize] = {};
};
