// Actions 1004 and 1005: the reflecting laser swoops of action 50 with faster lasers, and the
// laser bits with curling rings of action 51 with faster turns and wider, longer rings.
#include "game/boss/boss.h"
#include "game/boss/boss_shared_patterns.h"

using namespace boss_patterns;

void CL_BOSS::Act1004(CL_BOSS& boss) {
  LaserSwoops(boss, 10);
}

void CL_BOSS::Act1005(CL_BOSS& boss) {
  BeamBitsAndCurlingRings(boss, {0.02617993877991494, 16, 5, 18});  // π/120, π/8 apart
}
