// The real tables keep every rule and reach every script and boss action; each rule fails when a
// copy of the real tables is broken in just that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>

#include "tests/levels/level_tables.h"

namespace levels {
namespace {

// Read once on first use and shared by every test; tests that change the tables first copy it, as
// in LevelSet set = RealTables().
const LevelSet& RealTables() {
  static const LevelSet set = ReadLevelSet(VXO_LEVEL_CSV_DIR);
  return set;
}

// One violation per line, for failure messages.
std::string Describe(const std::vector<Violation>& found) {
  std::string text;
  for (const Violation& v : found) text += "  [" + v.rule + "] " + v.what + "\n";
  return text;
}

// Matches the rule name only, so any other violations a breakage also causes do not matter.
bool Breaks(const std::vector<Violation>& found, const std::string& rule) {
  for (const Violation& v : found) {
    if (v.rule == rule) return true;
  }
  return false;
}

// Both ends are included; first > last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// An empty list means every rule holds; otherwise Describe prints each violation.
TEST(LevelTables, TheRealTablesKeepEveryRule) {
  const LevelSet& set = RealTables();
  ASSERT_EQ(set.stages.size(), 4u);
  const auto found = CheckRules(set);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

// Scripts 0-13, 50-58 and 100-106 make 14 + 9 + 7 = 30 ids; boss actions are the seven of each
// main boss type starting at 0, 10, 50 and 60, then 1000-1008 for mid-bosses.
TEST(LevelTables, EveryEnemyScriptAndEveryBossActionIsReached) {
  const Reached reached = ReachedActions(RealTables());
  std::vector<int> scripts = Range(0, 13);
  for (int id : Range(50, 58)) scripts.push_back(id);
  for (int id : Range(100, 106)) scripts.push_back(id);
  ASSERT_EQ(scripts.size(), 30u);
  for (int id : scripts) EXPECT_TRUE(reached.scripts.contains(id)) << "script " << id;

  std::vector<int> actions;
  for (int first : {0, 10, 50, 60}) {
    for (int id : Range(first, first + 6)) actions.push_back(id);
  }
  for (int id : Range(1000, 1008)) actions.push_back(id);
  for (int id : actions) EXPECT_TRUE(reached.bossActions.contains(id)) << "boss action " << id;
}

// A copy of the real tables broken one way, and the rule that must catch it.
struct BrokenCase {
  const char* name;
  // The rule name Breaks looks for; edge cases leave it empty, since they expect no violation at
  // all.
  const char* rule;
  // Changes a copy of the real tables in place.
  std::function<void(LevelSet&)> breakIt;
};

// at() makes a row index beyond the real table throw instead of reading past it; the stage index
// is not checked.
std::vector<int>& Row(LevelSet& set, int stage, std::size_t row) {
  return set.stages[static_cast<std::size_t>(stage)].rows.at(row);
}
std::vector<int>& Header(LevelSet& set, int stage) {
  return set.stages[static_cast<std::size_t>(stage)].header;
}
// Follows the stage header's mid-boss or boss table number; at() throws if no boss file has that
// number.
IntTable& BossTable(LevelSet& set, int stage, bool mainBoss) {
  return set.bosses.at(Header(set, stage)[mainBoss ? kBossTable : kMidTable]);
}

// Each case changes one value, or one value across rows, in the real tables. Frames are set
// relative to the header: a row at boss frame - 180 sits exactly on the warning, and a mid-boss at
// boss frame - 181 leaves the timer at mid + 1, which is the warning.
const BrokenCase kBrokenCases[] = {
    {"a row listed after a later one", "row order",
     [](LevelSet& s) { Row(s, 0, 3)[kFrame] = Row(s, 0, 2)[kFrame] - 1; }},
    {"a second row listed before the first", "row order",
     [](LevelSet& s) { Row(s, 1, 1)[kFrame] = Row(s, 1, 0)[kFrame] - 1; }},
    {"a row at the mid-boss frame", "mid-boss frame",
     [](LevelSet& s) { s.stages[1].rows.back()[kFrame] = Header(s, 1)[kMidFrame]; }},
    {"a row at the boss warning", "rows before warning",
     [](LevelSet& s) { s.stages[2].rows.back()[kFrame] = Header(s, 2)[kBossFrame] - 180; }},
    {"a row before the timer starts", "rows before warning",
     [](LevelSet& s) { Row(s, 0, 0)[kFrame] = -1; }},
    {"a mid-boss that leaves the timer at the warning", "mid-boss before warning",
     [](LevelSet& s) { Header(s, 3)[kMidFrame] = Header(s, 3)[kBossFrame] - 181; }},
    {"a stage in REAL alone", "both layers",
     [](LevelSet& s) {
       // Layer 0 in every row leaves the other layer empty.
       for (auto& row : s.stages[2].rows) row[kLayer] = 0;
     }},
    {"a stage in VIRTUAL alone", "both layers",
     [](LevelSet& s) {
       // Layer 1 counts as the nonzero layer, so layer 0 is left empty.
       for (auto& row : s.stages[0].rows) row[kLayer] = 1;
     }},
    {"the lantern as a mid-boss", "mid-boss type",
     [](LevelSet& s) { BossTable(s, 1, false).header[0] = 2; }},
    {"the orrery as a mid-boss", "mid-boss type",
     [](LevelSet& s) { BossTable(s, 2, false).header[0] = 3; }},
    {"a mid-boss running past action 1008", "boss actions",
     [](LevelSet& s) { BossTable(s, 3, false).header[1] = 1007; }},
    {"a main boss running another type's actions", "boss actions",
     [](LevelSet& s) { BossTable(s, 1, true).header[1] = 50; }},
    {"a main boss with six phases", "boss actions",
     [](LevelSet& s) { BossTable(s, 0, true).rows.pop_back(); }},
    {"a phase shorter than 1200 frames", "time limit",
     [](LevelSet& s) { BossTable(s, 2, true).rows[3][1] = 1199; }},
    {"a phase longer than 2400 frames", "time limit",
     [](LevelSet& s) { BossTable(s, 0, false).rows[0][1] = 2401; }},
    {"a phase without hit points", "hit points",
     [](LevelSet& s) { BossTable(s, 3, true).rows[2][0] = 0; }},
    {"a stage row without hit points", "hit points", [](LevelSet& s) { Row(s, 1, 2)[kHp] = 0; }},
    {"the last stage's boss on the wrong track", "tracks",
     [](LevelSet& s) { Header(s, 3)[kBossTrack] = 8; }},
    {"a stage on another stage's track", "tracks",
     [](LevelSet& s) { Header(s, 1)[kStageTrack] = 1; }},
    {"more than 40 animation sets", "animation sets",
     [](LevelSet& s) {
       // Copies of the first bullet type are added until the count passes 40, that is, reaches 41.
       while (2 + s.bossTypes.rows.size() + s.enemyTypes.rows.size() + s.bulletTypes.rows.size() <=
              40) {
         s.bulletTypes.rows.push_back(s.bulletTypes.rows.front());
       }
     }},
    {"a sentinel row of two", "sentinel",
     [](LevelSet& s) {
       // Every sentinel row in every stage is changed, so the case works whichever stage holds
       // one.
       for (auto& stage : s.stages) {
         for (auto& row : stage.rows) {
           if (row[kType] == kSentinelType) row[kCount] = 2;
         }
       }
     }},
    {"an action without a script", "script", [](LevelSet& s) { Row(s, 2, 1)[kAction] = 14; }},
    {"an enemy type without a row", "enemy type",
     [](LevelSet& s) { Row(s, 0, 1)[kType] = static_cast<int>(s.enemyTypes.rows.size()); }},
    {"a missing boss table", "boss table", [](LevelSet& s) { Header(s, 0)[kMidTable] = 99; }},
    {"a row that sends in nobody", "count", [](LevelSet& s) { Row(s, 3, 4)[kCount] = 0; }},
};

// Tables at the very edge of each rule, which must still pass.
const BrokenCase kEdgeCases[] = {
    {"a first row at timer 0", "", [](LevelSet& s) { Row(s, 0, 0)[kFrame] = 0; }},
    {"a last row just before the warning", "",
     [](LevelSet& s) { s.stages[2].rows.back()[kFrame] = Header(s, 2)[kBossFrame] - 181; }},
    {"the mid-boss as late as it may come", "",
     [](LevelSet& s) {
       // Capping rows at frame 100 keeps them off the moved mid-boss frame and before the warning;
       // min keeps their order.
       for (auto& row : s.stages[1].rows) row[kFrame] = std::min(row[kFrame], 100);
       // boss - 182 is the latest frame allowed: mid + 1 = boss - 181 is one before the warning at
       // boss - 180.
       Header(s, 1)[kMidFrame] = Header(s, 1)[kBossFrame] - 182;
     }},
    {"phases of 1200 and 2400 frames", "",
     [](LevelSet& s) {
       // The two inclusive ends of the time limit.
       BossTable(s, 0, true).rows[0][1] = 1200;
       BossTable(s, 0, true).rows[1][1] = 2400;
     }},
    {"a phase and a row of one hit point", "",
     [](LevelSet& s) {
       // One hit point is the least that passes the check for more than 0.
       BossTable(s, 2, false).rows[0][0] = 1;
       Row(s, 3, 0)[kHp] = 1;
     }},
    {"exactly 40 animation sets", "",
     [](LevelSet& s) {
       // Stops at exactly 40, the most allowed, where the broken case goes on to 41.
       while (2 + s.bossTypes.rows.size() + s.enemyTypes.rows.size() + s.bulletTypes.rows.size() <
              40) {
         s.bulletTypes.rows.push_back(s.bulletTypes.rows.front());
       }
     }},
};

class EdgeTables : public testing::TestWithParam<BrokenCase> {};

// Each edge case must leave no violation at all, not just none for one rule.
TEST_P(EdgeTables, StillKeepEveryRule) {
  LevelSet set = RealTables();
  GetParam().breakIt(set);
  const auto found = CheckRules(set);
  EXPECT_TRUE(found.empty()) << GetParam().name << "\n" << Describe(found);
}

// Test names are the case indices, since gtest allows only letters, digits and underscores in them
// and the case names hold spaces.
INSTANTIATE_TEST_SUITE_P(LevelTables, EdgeTables, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::to_string(info.index); });

class BrokenTables : public testing::TestWithParam<BrokenCase> {};

// Other violations may appear too; only the named rule must be among them.
TEST_P(BrokenTables, TheRuleCatchesIt) {
  LevelSet set = RealTables();
  GetParam().breakIt(set);
  EXPECT_TRUE(Breaks(CheckRules(set), GetParam().rule))
      << GetParam().name << " passes the rule \"" << GetParam().rule << "\"";
}

INSTANTIATE_TEST_SUITE_P(LevelTables, BrokenTables, testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(LevelTables, CoverageMissesAScriptOrActionTheTablesNoLongerRun) {
  LevelSet set = RealTables();
  for (auto& stage : set.stages) {
    for (auto& row : stage.rows) {
      // With every 106 turned into 105, no row runs script 106.
      if (row[kAction] == 106) row[kAction] = 105;
    }
  }
  EXPECT_FALSE(ReachedActions(set).scripts.contains(106));

  // A sentinel reaches its action as a boss action, not as a script.
  set = RealTables();
  bool sentinel = false;
  for (auto& stage : set.stages) {
    for (auto& row : stage.rows) {
      if (row[kType] != kSentinelType) continue;
      sentinel = true;
      // 1003 is a mid-boss action, so it must land in bossActions and not in scripts.
      row[kAction] = 1003;
    }
  }
  ASSERT_TRUE(sentinel) << "the tables send in a sentinel";
  EXPECT_TRUE(ReachedActions(set).bossActions.contains(1003));
  EXPECT_FALSE(ReachedActions(set).scripts.contains(1003));

  // Phase k runs the first action + k: a mid-boss one phase short stops one action early.
  set = RealTables();
  IntTable& last = set.bosses.at(set.stages[3].header[kMidTable]);
  // The action of the last phase, first + phases - 1.
  const int lastAction = last.header[1] + static_cast<int>(last.rows.size()) - 1;
  last.rows.pop_back();
  EXPECT_FALSE(ReachedActions(set).bossActions.contains(lastAction));
}

struct FormatCase {
  const char* name;
  const char* text;
  const char* error;  // part of the expected message; empty when the text is well formed
};

// Each text is parsed with a 2-value header and 3-value rows, so "3,4,5," splits into four values
// and "1,2,0" is a header of three.
const FormatCase kFormatCases[] = {
    {"comments on their own lines", "/ head\n1,2\n/ rows\n3,4,5\n6,7,8\n", ""},
    {"a blank line between rows", "1,2\n3,4,5\n\n6,7,8\n", "is blank"},
    {"a comment after a row", "1,2\n3,4,5 / note\n6,7,8\n", "comment after its values"},
    {"a row of four values", "1,2\n3,4,5,9\n6,7,8\n", "holds 4 values"},
    {"a header of three values", "1,2,0\n3,4,5\n", "holds 3 values"},
    {"a trailing comma", "1,2\n3,4,5,\n", "holds 4 values"},
    {"a word for a value", "1,2\n3,x,5\n", "not an integer"},
    {"no line feed at the end", "1,2\n3,4,5", "no line feed"},
    {"no header at all", "/ nothing\n", "no header"},
};

class TableFormat : public testing::TestWithParam<FormatCase> {};

// Only the first message is matched; the missing line feed is reported before any line is read, so
// its error comes first.
TEST_P(TableFormat, IsReadStrictly) {
  const IntTable table = ParseTable(GetParam().text, 2, 3);
  const std::string expected = GetParam().error;
  if (expected.empty()) {
    // The streamed message is evaluated only when the check fails, so front() is read only when
    // the list is not empty.
    EXPECT_TRUE(table.formatErrors.empty()) << table.formatErrors.front();
    EXPECT_EQ(table.header, (std::vector<int>{1, 2}));
    EXPECT_EQ(table.rows, (std::vector<std::vector<int>>{{3, 4, 5}, {6, 7, 8}}));
    return;
  }
  ASSERT_FALSE(table.formatErrors.empty()) << GetParam().name;
  EXPECT_NE(table.formatErrors.front().find(expected), std::string::npos)
      << table.formatErrors.front();
}

INSTANTIATE_TEST_SUITE_P(LevelTables, TableFormat, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(LevelTables, AFormatErrorInARealTableBreaksTheRules) {
  LevelSet set = RealTables();
  // The row holds its 12 values but carries a trailing comment, so it is rejected and its error
  // must come out under "format".
  set.stages[0] = ParseTable("1800,0,3900,1,1,2\n60,0,0,0,6,6,0,0,4,30,0,0 / drones\n", 6, 12);
  EXPECT_TRUE(Breaks(CheckRules(set), "format"));
}

// The worst case of each stage: every boss phase run to its time limit. Printed for the notes.
TEST(LevelTables, WorstCaseStageLengthsStayBelowEightMinutes) {
  const LevelSet& set = RealTables();
  for (std::size_t s = 0; s < set.stages.size(); ++s) {
    const auto& header = set.stages[s].header;
    ASSERT_EQ(header.size(), 6u);
    const int mid = WorstCaseBossFrames(set.bosses.at(header[kMidTable]), false);
    const int boss = WorstCaseBossFrames(set.bosses.at(header[kBossTable]), true);
    // Adds 240 and 120 frames to the boss frame and both bosses' worst cases; at 60 frames a
    // second, eight minutes is 28800 frames.
    const int total = 240 + header[kBossFrame] + mid + boss + 120;
    std::cout << "stage " << s << ": M " << header[kMidFrame] << ", B " << header[kBossFrame]
              << ", mid-boss at most " << mid << " frames, boss at most " << boss
              << ", stage at most " << total / 60 << " s\n";
    EXPECT_LT(total, 8 * 60 * 60) << "stage " << s;
  }
}

}  // namespace
}  // namespace levels
