/*
 * Hands the in-game menus pointers into the running game's stage index, replay record and player
 * fields, unless a test has installed a link, which then wins.
 */
#include "front/ingame/game_link.h"

#include "game/screen/game.h"
#include "game/world/object_world.h"

namespace {

std::optional<GameLink>& Installed() {
  static std::optional<GameLink> link;
  return link;
}

}  // namespace

GameLink LinkRunningGame() {
  if (Installed()) return *Installed();
  GameLink link;
  // With no game or world, every pointer stays null and Complete() is false.
  if (g_game == nullptr || g_objectWorld == nullptr) return link;
  CL_PLAYER& player = g_objectWorld->player;
  link.stageIndex = &g_game->stageIndex;
  link.replay = &g_game->replay;
  link.score = &player.score;
  link.lives = &player.Lives();
  link.continuesUsed = &player.continuesUsed;
  return link;
}

void InstallGameLink(std::optional<GameLink> link) {
  Installed() = link;
}
