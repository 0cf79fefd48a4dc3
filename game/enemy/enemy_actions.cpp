// The dispatch from an enemy's action id to its script: three runs of ids (0-13, 50-58,
// 100-106) in one table; any other id, negative ones included, has no script.
#include <array>

#include "game/enemy/enemy.h"

namespace {

using Script = void (*)(CL_ENEMY&);

// This is one past the highest scripted id, 106.
constexpr int kScriptIdLimit = 107;

constexpr std::array<Script, kScriptIdLimit> BuildScriptTable() {
  // Value-initialised, so ids 14-49 and 59-99 stay null and have no script.
  std::array<Script, kScriptIdLimit> table{};
  constexpr Script kFirst[] = {
      &CL_ENEMY::Act0,  &CL_ENEMY::Act1,  &CL_ENEMY::Act2,  &CL_ENEMY::Act3, &CL_ENEMY::Act4,
      &CL_ENEMY::Act5,  &CL_ENEMY::Act6,  &CL_ENEMY::Act7,  &CL_ENEMY::Act8, &CL_ENEMY::Act9,
      &CL_ENEMY::Act10, &CL_ENEMY::Act11, &CL_ENEMY::Act12, &CL_ENEMY::Act13};
  constexpr Script kMiddle[] = {&CL_ENEMY::Act50, &CL_ENEMY::Act51, &CL_ENEMY::Act52,
                                &CL_ENEMY::Act53, &CL_ENEMY::Act54, &CL_ENEMY::Act55,
                                &CL_ENEMY::Act56, &CL_ENEMY::Act57, &CL_ENEMY::Act58};
  constexpr Script kLast[] = {&CL_ENEMY::Act100, &CL_ENEMY::Act101, &CL_ENEMY::Act102,
                              &CL_ENEMY::Act103, &CL_ENEMY::Act104, &CL_ENEMY::Act105,
                              &CL_ENEMY::Act106};
  // The counts 14, 9 and 7 must match the lengths of the three lists.
  for (int i = 0; i < 14; ++i) table[i] = kFirst[i];
  for (int i = 0; i < 9; ++i) table[50 + i] = kMiddle[i];
  for (int i = 0; i < 7; ++i) table[100 + i] = kLast[i];
  return table;
}

constexpr std::array<Script, kScriptIdLimit> kScripts = BuildScriptTable();

}  // namespace

void CL_ENEMY::RunAction(CL_ENEMY& enemy) {
  const int id = enemy.actionId;
  // The bounds check comes before indexing. For example, -1 or 107 returns without running
  // anything.
  if (id < 0 || id >= kScriptIdLimit) return;
  if (Script script = kScripts[static_cast<std::size_t>(id)]) script(enemy);
}

bool CL_ENEMY::HasScript(int actionId) {
  // This is the same test RunAction makes, so it is true exactly when RunAction would call a
  // script.
  return actionId >= 0 && actionId < kScriptIdLimit &&
         kScripts[static_cast<std::size_t>(actionId)] != nullptr;
}
