// The stage table's enemy rows, sent in as the world timer reaches them.
#include <climits>
#include <numbers>

#include "game/boss/boss.h"
#include "game/world/object_world.h"
#include "game/world/spawn.h"
#include "kit/base/log.h"
#include "kit/base/random.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"

namespace {

// A position of 1000 or more means random: the value seeds the std generator, and each member then
// draws its own position.
constexpr int kRandomPosition = 1000;
constexpr int kSentinelType = 5;
constexpr int kRockType = 7;

// -(member × delay), kept within the int range however large the file's values are.
int MemberDelay(int member, int delay) {
  const long long frames = -static_cast<long long>(member) * delay;
  if (frames < INT_MIN + 1LL) return INT_MIN + 1;
  if (frames > INT_MAX) return INT_MAX;
  return static_cast<int>(frames);
}

double MemberPosition(int first, int member, int step) {
  // A random position lies in 20 to 459. Otherwise first 100, step 30 and member 2 give 160; the
  // multiplication is done in double, so it cannot overflow an int.
  if (first >= kRandomPosition) return kit::rng::NextStd() % 440 + 20;
  return first + static_cast<double>(member) * step;
}

}  // namespace

void OBJECT_WORLD::ValidateStageRows() {
  const auto rows = g_loadStage.Rows();
  const int typeCount = static_cast<int>(g_loadEnemy.Rows().size());
  // The flags are resized to the new table on each call, so no flag from an earlier stage
  // survives.
  skippedRows.assign(rows.size(), 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int type = rows[i].type;
    // A row passes only if its type has a row in the enemy table and its animation set index lies
    // below kAnimSetCount.
    if (type >= 0 && type < typeCount && g_firstEnemySet + type < kAnimSetCount) continue;
    skippedRows[i] = 1;
    kit::log::Writef(
        "%s: row %zu names enemy type %d, which has no type row or animation set; "
        "the row is skipped\n",
        g_loadStage.Path().c_str(), i, type);
  }
}

void OBJECT_WORLD::SpawnStageEnemies() {
  const auto rows = g_loadStage.Rows();
  const int rowCount = static_cast<int>(rows.size());
  // The cursor lives in the loaded stage, so each call resumes where the last one stopped. Rows
  // whose frame is already past are stepped over, and the loop ends at the first row due later, so
  // every row at frame t spawns in one call.
  int& cursor = g_loadStage.rowCursor;
  const int t = stageTimer;
  while (true) {
    if (cursor >= rowCount) return;
    while (rows[static_cast<std::size_t>(cursor)].frame < t) {
      if (++cursor >= rowCount) return;
    }
    const int rowIndex = cursor;
    const STAGE_ENEMY_ROW& row = rows[static_cast<std::size_t>(rowIndex)];
    if (row.frame != t) return;
    ++cursor;
    // Seeding happens before the count and skip checks, so the std sequence follows the table even
    // for rows that spawn nothing. When both x and y are 1000 or more, the y seed is the one in
    // force.
    if (row.x >= kRandomPosition) kit::rng::SeedStd(static_cast<std::uint32_t>(row.x));
    if (row.y >= kRandomPosition) kit::rng::SeedStd(static_cast<std::uint32_t>(row.y));
    if (row.count < 1) continue;
    if (static_cast<std::size_t>(rowIndex) < skippedRows.size() && skippedRows[rowIndex] != 0) {
      continue;
    }
    for (int i = 0; i < row.count; ++i) {
      CL_ENEMY* enemy = enemies.Take();
      // A full pool drops the rest of this row, and the cursor has already moved past it.
      if (enemy == nullptr) return;
      enemy->random1 = kit::rng::DrawGame(1000);
      enemy->random2 = kit::rng::DrawGame(1000);
      enemy->active = 1;
      enemy->frameCounter = MemberDelay(i, row.delay);
      enemy->baseX = MemberPosition(row.x, i, row.xStep);
      enemy->baseY = MemberPosition(row.y, i, row.yStep);
      enemy->type = row.type;
      enemy->actionId = row.action;
      enemy->hitPoints = row.hp;
      enemy->initialHitPoints = row.hp;
      // Any nonzero layer becomes 1.
      enemy->layer = row.layer != 0 ? 1 : 0;
      enemy->memberIndex = i;
      enemy->holdFlag = row.holdsTimer != 0 ? 1 : 0;
      enemy->groupCount = row.count;
      // The spawn point counts as inside only within 0 to 480 on both axes, edges included.
      enemy->insideField =
          enemy->baseX >= 0 && enemy->baseX <= 480 && enemy->baseY >= 0 && enemy->baseY <= 480 ? 1
                                                                                               : 0;
      ApplyEnemyType(*enemy, row.type);
      if (row.type == kSentinelType) {
        // The sentinel enemy is handed to the boss and switches the background to phase 4.
        CL_BOSS::SpawnFromEnemy(*enemy, boss);
        if (host != nullptr) host->SetBackgroundPhase(4);
      } else if (row.type == kRockType) {
        PlaySoundEffect(SE_GORO, 0);
        if (host != nullptr) host->ShakeBackground(20, 1.0 / 3, 60);
        // The rock gets a random start angle in 1000 steps of a full turn. Its spin speed is (200
        // to 499)·π/45000 rad per frame, about 0.8° to 2°, with a random sign.
        enemy->angle = (kit::rng::NextStd() % 1000) * 2 * std::numbers::pi / 1000;
        enemy->angleSpeed = (kit::rng::NextStd() % 300 + 200) * std::numbers::pi / 45000;
        if (kit::rng::NextStd() % 2 == 0) enemy->angleSpeed = -enemy->angleSpeed;
      }
    }
  }
}
