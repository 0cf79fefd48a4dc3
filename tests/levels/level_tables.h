#pragma once
// The level design as the tables write it: the four stage tables, the boss tables they name and
// the type tables, read strictly from their text, and the rules a playable set of tables keeps.
// Every rule reports what breaks it, so a test can show that each one is really checked.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace levels {

// One integer table: its header values and its rows, or the reasons its text is malformed for
// the game's reader (comments must stand on their own lines, rows must not be separated by blank
// lines, every line must hold exactly the header's or a row's number of values).
struct IntTable {
  std::vector<int> header;
  std::vector<std::vector<int>> rows;
  std::vector<std::string> formatErrors;
};
IntTable ParseTable(const std::string& text, int headerCount, int columns);

// Stage row columns and header values, by their meaning.
enum StageColumn { kFrame, kX, kY, kType, kHp, kAction, kLayer, kHold, kCount, kDelay };
enum StageHeader { kMidFrame, kMidTable, kBossFrame, kBossTable, kStageTrack, kBossTrack };

struct LevelSet {
  std::vector<IntTable> stages;    // "stage/<n>.csv", n = 0..3
  std::map<int, IntTable> bosses;  // "boss/<n>.csv" by file number
  IntTable bossTypes, enemyTypes, bulletTypes, bgm;
};
LevelSet ReadLevelSet(const std::filesystem::path& csvDir);

struct Violation {
  std::string rule;  // the short name of the broken rule
  std::string what;
};
std::vector<Violation> CheckRules(const LevelSet& set);

// What the tables make the game run, following the code: a stage row runs its action as an enemy
// script, or, for the sentinel type, as the one phase of a mid-boss; phase k of a boss table runs
// its first action + k. No script sends in further enemies.
struct Reached {
  std::set<int> scripts;
  std::set<int> bossActions;
};
Reached ReachedActions(const LevelSet& set);

// Frames a mid-boss table's boss lives at most when it is never damaged: entry, every phase run
// to its time limit, the glides between phases and its death sequence.
int WorstCaseBossFrames(const IntTable& bossTable, bool mainBoss);

inline constexpr int kSentinelType = 5;
inline constexpr int kMaxAnimSets = 40;

}  // namespace levels
