// Actions 1000-1008: known to the action table, their patterns still to come. Until then a phase
// that runs one keeps where its glide left it, fires nothing and ends by time or hit points.
#include "game/boss/boss.h"

void CL_BOSS::Act1000(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1001(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1002(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1003(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1004(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1005(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1006(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1007(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act1008(CL_BOSS& /*boss*/) {}
