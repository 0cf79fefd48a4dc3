/*
 * Storage for the game-wide pointers and the volley counter, starting as null and zero.
 */
#include "game/actors/shot.h"
#include "game/screen/game.h"
#include "game/world/object_world.h"

CL_GAME* g_game = nullptr;
OBJECT_WORLD* g_objectWorld = nullptr;
int g_volleyCount = 0;
