// Actions 60-66: known to the action table, their patterns still to come. Until then a phase that
// runs one keeps where its glide left it, fires nothing and ends by time or hit points.
#include "game/boss/boss.h"

void CL_BOSS::Act60(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act61(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act62(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act63(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act64(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act65(CL_BOSS& /*boss*/) {}
void CL_BOSS::Act66(CL_BOSS& /*boss*/) {}
