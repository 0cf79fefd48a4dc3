// The CSV tables, defined here in their start-up order so that C++ destroys them in the exit
// order (the reverse). See global_objects.h for the order of all the global objects.
#include "shell/loop/global_objects.h"

#include "shell/tables/csv_table.h"
#include "shell/sound/sound.h"

constinit CL_LOAD_BGM g_loadBgm;
constinit CL_LOAD_ENEMY g_loadEnemy;
constinit CL_LOAD_BOSS g_loadBoss;
constinit CL_LOAD_BULLET g_loadBullet;
constinit CL_LOAD_STAGE g_loadStage;
constinit CL_LOAD_BOSSACT g_loadBossAct;

void ConstructDataTables() {
  g_loadBgm.Clear();
  g_loadEnemy.Clear();
  g_loadBoss.Clear();
  g_loadBullet.Clear();
  g_loadStage.Clear();
  g_loadBossAct.Clear();
}

void StaticInitCsvTables() {
  ConstructDataTables();
}
void StaticInitSeTable() {
  ResetSeTable();
}
void StaticInitBgmState() {
  ResetBgmState();
}
void StaticInitMovieSlots() {
  ResetMovieSlots();
}

void StaticExitCsvTables() {
  g_loadBossAct.Clear();
  g_loadStage.Clear();
  g_loadBullet.Clear();
  g_loadBoss.Clear();
  g_loadEnemy.Clear();
  g_loadBgm.Clear();
}
