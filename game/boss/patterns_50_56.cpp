// Actions 50-56: known to the action table, their patterns still to come. Until then a phase that
// runs one keeps where its glide left it, fires nothing and ends by time or hit points.
#include "game/boss/boss.h"

void CL_BOSS::Act50(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act51(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act52(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act53(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act54(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act55(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act56(CL_BOSS& /*boss*/) {}
