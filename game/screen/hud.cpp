// The side panel. Its values, gauges and banners are still to come; the panel stays empty.
#include "game/screen/game.h"

void CL_GAME::DrawHud() {}
