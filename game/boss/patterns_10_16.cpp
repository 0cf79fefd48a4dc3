// Actions 10-16: known to the action table, their patterns still to come. Until then a phase that
// runs one keeps where its glide left it, fires nothing and ends by time or hit points.
#include "game/boss/boss.h"

void CL_BOSS::Act10(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act11(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act12(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act13(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act14(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act15(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act16(CL_BOSS& /*boss*/) {}
