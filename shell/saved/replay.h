#pragma once
// Recording and playing back games, and the replay files "replay/0.dat".."replay/9.dat" and
// "replay/demo.dat" in the current directory.
//
// A replay repeats its game because every stage reseeds the game's generator from the recorded
// seed and the game reads its input only through virtual buttons 0-7, which playback writes.
#include <string>

#include "shell/codec/replay_record.h"

// What the replay needs of the running player: its lives (the player's hit points) and its score.
// The game links its player when a game starts and unlinks it when the game ends; while a pointer
// is null, the recorder neither reads nor writes that value.
struct ReplayPlayer {
  double* lives = nullptr;
  int* score = nullptr;
};
extern ReplayPlayer g_replayPlayer;

inline constexpr const char* kReplayFolder = "replay";

// "replay/%d.dat" for a slot, "replay/demo.dat" for kDemoReplaySlot.
std::string ReplayFilePath(int slot);

// At game start: recording or playback from g_gameMode, stage from g_startStage. Playback loads
// g_replaySlot, takes buttons 0-7 away from the keyboard and joypad (STOP stays live) and gives
// the player the lives and score the start stage was recorded with.
void BeginReplay(REPLAY_DATA& record);

// Once per stage frame, after the game has zeroed the buttons of a stage's first frames.
// Recording appends the held buttons 0-7 and rebuilds their counters from that byte exactly as
// playback will; playback writes the counters from the recorded byte. Past a stage's last
// recorded frame playback repeats that frame; a stage with none plays no buttons.
void StepReplayFrame(REPLAY_DATA& record);

// After a stage's result: moves to the next stage. Recording stores the frame count of the stage
// just ended and the player's lives and score at the next one's start; playback restores them.
void NextReplayStage(REPLAY_DATA& record);

// Writes a replay of the game just ended: the score table's current entry as the header, then the
// four stages. Creates "replay/" when missing. False when nothing could be written; an old file of
// the slot is then left whole.
bool SaveReplayFile(const REPLAY_DATA& record, int slot);

// Reads a replay into record (header and stages). False, with the record untouched, when the file
// is missing, unreadable, truncated, too long or inconsistent.
bool LoadReplayFile(REPLAY_DATA& record, int slot);
