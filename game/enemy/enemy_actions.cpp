// The enemies' action scripts, chosen by action id. The scripts themselves are still to come: an
// enemy stands where it was sent in and fires nothing until its id has one.
#include "game/enemy/enemy.h"

void CL_ENEMY::RunAction(CL_ENEMY& /*enemy*/) {}
