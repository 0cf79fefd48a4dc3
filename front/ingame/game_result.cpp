// What game over and game clear record of the game just ended.
#include <algorithm>

#include "front/ingame/game_link.h"
#include "front/ingame/ingame_menus.h"
#include "shell/saved/score.h"

void RecordGameResult(int stageValue, int recordedStage) {
  const GameLink game = LinkRunningGame();
  if (!game.Complete()) return;
  SCORE_ENTRY& player = g_scoreTable.player;
  const bool raised = stageValue > player.stage;
  player.stage = std::max(player.stage, stageValue);
  FillScoreEntry(g_scoreTable, *game.score, stageValue);
  // A new highest stage is progress the practice choice depends on: it is kept on disk even when
  // the score does not enter the top ten (which is what writes the file otherwise).
  if (!InsertScore(g_scoreTable) && raised) SaveScoreFile(g_scoreTable);
  if (recordedStage >= 0 && recordedStage < replay_record::kStages) {
    game.replay->stages[recordedStage].frameCount = game.replay->frameIndex;
  }
}

int FadeBoxOpacity(int reveal, int fadeIn, int cover, int fadeOut) {
  const double shown = fadeIn > 0 ? 255.0 * reveal / fadeIn : 255.0;
  const double covered = fadeOut > 0 ? 255.0 * cover / fadeOut : 0.0;
  return static_cast<int>(255.0 - shown + covered);
}
