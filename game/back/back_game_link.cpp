#include "game/back/back_game_link.h"

namespace {
BACK_GAME_LINK* g_link = nullptr;
}

BACK_GAME_LINK* BackGameLink() {
  return g_link;
}

void SetBackGameLink(BACK_GAME_LINK* link) {
  g_link = link;
}
