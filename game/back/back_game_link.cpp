/*
 * Keeps the one installed game link in a file-local pointer and answers the backgrounds' queries
 * through it, each falling back to 0 or false when none is installed.
 */
#include "game/back/back_game_link.h"

namespace {
BACK_GAME_LINK* g_link = nullptr;
}

BACK_GAME_LINK* BackGameLink() {
  return g_link;
}

// Passing null uninstalls the link.
void SetBackGameLink(BACK_GAME_LINK* link) {
  g_link = link;
}

int BackPlayerLayer() {
  return g_link != nullptr ? g_link->PlayerLayer() : 0;
}

int BackStageTimer() {
  return g_link != nullptr ? g_link->StageTimer() : 0;
}

bool BackBossActive() {
  return g_link != nullptr && g_link->BossActive();
}

int BackBossKind() {
  return g_link != nullptr ? g_link->BossKind() : 0;
}

int BackMidBossFrame() {
  return g_link != nullptr ? g_link->MidBossFrame() : 0;
}

int BackBossFrame() {
  return g_link != nullptr ? g_link->BossFrame() : 0;
}
