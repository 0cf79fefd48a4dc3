#include "game/boss/boss.h"

#include "game/enemy/enemy.h"
#include "game/world/object_world.h"

void CL_BOSS::Spawn(int kind, CL_BOSS& boss, int /*bossNumber*/) {
  boss.kind = static_cast<std::uint8_t>(kind);
  if (g_objectWorld != nullptr) ++g_objectWorld->stageTimer;
}

void CL_BOSS::SpawnFromEnemy(CL_ENEMY& enemy, CL_BOSS& boss) {
  boss.kind = kMidBoss;
  enemy.active = 0;
}
