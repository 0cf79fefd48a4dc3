#include "shell/saved/game_mode.h"

// A plain game from the first stage until a title screen says otherwise.
int g_startStage = 0;
std::uint16_t g_gameMode = kGameModeNormal;
int g_replaySlot = 0;
