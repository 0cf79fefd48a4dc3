// The action table: every action number a boss table or an enemy can give, and its pattern. A
// number without an entry (7-9, 17-49, 57-59, 67-999, above 1008, negative) runs nothing: that
// phase keeps still, fires nothing and ends by time or hit points like any other.
#include <algorithm>
#include <array>

#include "game/boss/boss.h"

namespace {

using Pattern = void (*)(CL_BOSS&);

struct ActionEntry {
  int action;
  Pattern pattern;
};

// Sorted by action number.
constexpr std::array kActions = {
    ActionEntry{0, CL_BOSS::Act0},       ActionEntry{1, CL_BOSS::Act1},
    ActionEntry{2, CL_BOSS::Act2},       ActionEntry{3, CL_BOSS::Act3},
    ActionEntry{4, CL_BOSS::Act4},       ActionEntry{5, CL_BOSS::Act5},
    ActionEntry{6, CL_BOSS::Act6},       ActionEntry{10, CL_BOSS::Act10},
    ActionEntry{11, CL_BOSS::Act11},     ActionEntry{12, CL_BOSS::Act12},
    ActionEntry{13, CL_BOSS::Act13},     ActionEntry{14, CL_BOSS::Act14},
    ActionEntry{15, CL_BOSS::Act15},     ActionEntry{16, CL_BOSS::Act16},
    ActionEntry{50, CL_BOSS::Act50},     ActionEntry{51, CL_BOSS::Act51},
    ActionEntry{52, CL_BOSS::Act52},     ActionEntry{53, CL_BOSS::Act53},
    ActionEntry{54, CL_BOSS::Act54},     ActionEntry{55, CL_BOSS::Act55},
    ActionEntry{56, CL_BOSS::Act56},     ActionEntry{60, CL_BOSS::Act60},
    ActionEntry{61, CL_BOSS::Act61},     ActionEntry{62, CL_BOSS::Act62},
    ActionEntry{63, CL_BOSS::Act63},     ActionEntry{64, CL_BOSS::Act64},
    ActionEntry{65, CL_BOSS::Act65},     ActionEntry{66, CL_BOSS::Act66},
    ActionEntry{1000, CL_BOSS::Act1000}, ActionEntry{1001, CL_BOSS::Act1001},
    ActionEntry{1002, CL_BOSS::Act1002}, ActionEntry{1003, CL_BOSS::Act1003},
    ActionEntry{1004, CL_BOSS::Act1004}, ActionEntry{1005, CL_BOSS::Act1005},
    ActionEntry{1006, CL_BOSS::Act1006}, ActionEntry{1007, CL_BOSS::Act1007},
    ActionEntry{1008, CL_BOSS::Act1008},
};

static_assert(std::ranges::is_sorted(kActions, {}, &ActionEntry::action));

Pattern FindPattern(int action) {
  const auto* it = std::ranges::lower_bound(kActions, action, {}, &ActionEntry::action);
  return it != kActions.end() && it->action == action ? it->pattern : nullptr;
}

}  // namespace

void CL_BOSS::RunAction(CL_BOSS& boss) {
  if (const Pattern pattern = FindPattern(boss.actionNumber)) pattern(boss);
}

bool CL_BOSS::HasPattern(int actionNumber) {
  return FindPattern(actionNumber) != nullptr;
}
