/*
 * Reads the level CSV directory into integer tables, strictly, and checks the rules a playable set
 * keeps, reporting each break as a named Violation. ReadLevelSet calls ReadTable for each file,
 * which hands the text to ParseTable and prefixes its errors with the file name; a missing file
 * becomes a format error rather than an exception. CheckRules first echoes every table's format
 * errors under "format", then checks the animation set count and, for each stage, its header, its
 * rows and both of its boss tables. ReachedActions and WorstCaseBossFrames read the same LevelSet
 * to list what the tables run and how long a boss can live.
 */
#include "tests/levels/level_tables.h"

#include <array>
#include <fstream>
#include <sstream>

#include "game/boss/boss.h"
#include "game/enemy/enemy.h"

namespace levels {

namespace {

// Accepts an optional leading '-' followed by at least one digit and nothing else, so "", "-" and
// "3a" fail; any field of 12 or more characters also fails.
bool IsInteger(const std::string& field) {
  std::size_t i = field.starts_with('-') ? 1 : 0;
  if (i == field.size()) return false;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
  }
  return field.size() < 12;
}

// getline yields nothing for a trailing empty field, so one is added: "3,4,5," splits into four
// fields and is reported as a wrong count rather than passing as three.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (line.ends_with(',')) fields.emplace_back();
  return fields;
}

// Binary mode keeps any carriage returns, and ParseTable splits only on '\n', so a CRLF file ends
// each line's last field with '\r' and that field fails IsInteger.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

IntTable ReadTable(const std::filesystem::path& path, int headerCount, int columns) {
  if (!std::filesystem::is_regular_file(path)) {
    IntTable missing;
    missing.formatErrors.push_back(path.string() + " is missing");
    return missing;
  }
  IntTable table = ParseTable(ReadText(path), headerCount, columns);
  for (std::string& error : table.formatErrors) error = path.filename().string() + ": " + error;
  return table;
}

// The track each stage plays, and the one its boss plays, as Bgm.csv lists them.
constexpr std::array<std::array<int, 2>, 4> kStageTracks = {{{1, 2}, {3, 4}, {5, 6}, {7, 9}}};

// Main bosses: the first action of each boss type's seven phases.
constexpr int kMainPhases = 7;
// Each main boss type owns seven consecutive actions from this first one, e.g. type 2 runs 10 to
// 16; -1 marks a type with no main-boss actions, which CheckRules reports.
int MainFirstAction(int bossType) {
  switch (bossType) {
    case 1:
      return 0;
    case 2:
      return 10;
    case 3:
      return 50;
    case 4:
      return 60;
    default:
      return -1;
  }
}
constexpr int kMidFirstAction = 1000;
constexpr int kMidLastAction = 1008;
// Both phase time limits are inclusive bounds in CheckRules.
constexpr int kShortestPhase = 1200;
constexpr int kLongestPhase = 2400;
// The boss warning comes this many frames before the stage's boss frame, and every stage row must
// come before it.
constexpr int kWarningLead = 180;

// The frames of the boss's life that the tables do not give.
constexpr int kMainEntryFrames = 240;
constexpr int kMidEntryFrames = 90;
constexpr int kPhaseMoveFrames = 120;
constexpr int kTimeUpExtraFrames = 2;
// Boss type 3 has the longer death sequence; WorstCaseBossFrames uses type 0, and so 90, when the
// header is empty.
int DeathFrames(int bossType) {
  return bossType == 3 ? 170 : 90;
}

// A row of count 0 sends in no enemy, so it reaches no action and fills no layer.
bool UsesRow(const std::vector<int>& row) {
  return row[kCount] >= 1;
}

}  // namespace

// Reads line by line and keeps going after each error, so one pass reports them all: a line
// starting with '/' is skipped, the first other line is the header of headerCount values and each
// later one a row of columns values. A line with a wrong count or a bad value is left out of the
// table, so header and rows hold only whole, valid lines.
IntTable ParseTable(const std::string& text, int headerCount, int columns) {
  IntTable table;
  // The last line is still parsed, since getline returns it without a line feed; only the error is
  // added. Empty text gives no error here.
  if (!text.empty() && !text.ends_with('\n')) {
    table.formatErrors.push_back("the last line has no line feed");
  }
  std::stringstream in(text);
  std::string line;
  int number = 0;
  // With headerCount 0 there is no header and every line must hold columns values.
  bool headerRead = headerCount == 0;
  while (std::getline(in, line)) {
    ++number;
    // Comment and blank lines are counted too, so the numbers match the file's own lines.
    const std::string where = "line " + std::to_string(number);
    if (line.empty()) {
      table.formatErrors.push_back(where + " is blank");
      continue;
    }
    if (line.starts_with('/')) continue;
    if (line.find('/') != std::string::npos) {
      table.formatErrors.push_back(where + " has a comment after its values");
      continue;
    }
    const std::vector<std::string> fields = Split(line);
    const int expected = headerRead ? columns : headerCount;
    if (static_cast<int>(fields.size()) != expected) {
      table.formatErrors.push_back(where + " holds " + std::to_string(fields.size()) +
                                   " values, not " + std::to_string(expected));
      continue;
    }
    std::vector<int> values;
    for (const std::string& field : fields) {
      if (!IsInteger(field)) {
        table.formatErrors.push_back(where + " holds \"" + field + "\", not an integer");
        break;
      }
      values.push_back(std::stoi(field));
    }
    // A bad field ended the loop early, so the partial row is dropped.
    if (values.size() != fields.size()) continue;
    if (!headerRead) {
      table.header = std::move(values);
      headerRead = true;
    } else {
      table.rows.push_back(std::move(values));
    }
  }
  // Text holding only comment lines, or only rejected lines, ends here without a header.
  if (!headerRead) table.formatErrors.push_back("there is no header line");
  return table;
}

LevelSet ReadLevelSet(const std::filesystem::path& csvDir) {
  LevelSet set;
  for (int stage = 0; stage < 4; ++stage) {
    set.stages.push_back(ReadTable(csvDir / "stage" / (std::to_string(stage) + ".csv"), 6, 12));
  }
  for (const auto& entry : std::filesystem::directory_iterator(csvDir / "boss")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".csv" || !IsInteger(stem)) continue;
    set.bosses[std::stoi(stem)] = ReadTable(entry.path(), 4, 4);
  }
  set.bossTypes = ReadTable(csvDir / "boss.csv", 0, 6);
  set.enemyTypes = ReadTable(csvDir / "Enemy.csv", 0, 6);
  set.bulletTypes = ReadTable(csvDir / "Bullet.csv", 0, 6);
  set.bgm = ReadTable(csvDir / "Bgm.csv", 0, 1);
  return set;
}

// Sums entry frames, each phase's time limit (column 1) plus kTimeUpExtraFrames, one
// kPhaseMoveFrames glide between each pair of phases and the death frames of the header's type.
// E.g. a main boss of type 3 with seven 1800-frame phases: 240 + 7 * 1802 + 6 * 120 + 170 = 13744.
int WorstCaseBossFrames(const IntTable& bossTable, bool mainBoss) {
  int frames = mainBoss ? kMainEntryFrames : kMidEntryFrames;
  for (std::size_t k = 0; k < bossTable.rows.size(); ++k) {
    if (k > 0) frames += kPhaseMoveFrames;
    frames += bossTable.rows[k][1] + kTimeUpExtraFrames;
  }
  const int bossType = bossTable.header.empty() ? 0 : bossTable.header[0];
  return frames + DeathFrames(bossType);
}

// A boss table counts only when a stage header names it and its header holds four values; its
// phase k then adds first action + k. Stage rows with a count of 0 reach nothing.
Reached ReachedActions(const LevelSet& set) {
  Reached reached;
  auto runBoss = [&](int number) {
    const auto it = set.bosses.find(number);
    if (it == set.bosses.end() || it->second.header.size() != 4) return;
    for (std::size_t k = 0; k < it->second.rows.size(); ++k) {
      reached.bossActions.insert(it->second.header[1] + static_cast<int>(k));
    }
  };
  for (const IntTable& stage : set.stages) {
    if (stage.header.size() != 6) continue;
    runBoss(stage.header[kMidTable]);
    runBoss(stage.header[kBossTable]);
    for (const auto& row : stage.rows) {
      if (!UsesRow(row)) continue;
      if (row[kType] == kSentinelType) {
        reached.bossActions.insert(row[kAction]);
      } else {
        reached.scripts.insert(row[kAction]);
      }
    }
  }
  return reached;
}

// Violations are appended in the order checked, format errors first, and checking goes on after
// each one, so one call lists every break.
std::vector<Violation> CheckRules(const LevelSet& set) {
  std::vector<Violation> found;
  auto add = [&found](const std::string& rule, const std::string& what) {
    found.push_back({rule, what});
  };
  auto checkFormat = [&](const IntTable& table) {
    for (const std::string& error : table.formatErrors) add("format", error);
  };
  for (const IntTable& stage : set.stages) checkFormat(stage);
  for (const auto& [number, table] : set.bosses) checkFormat(table);
  for (const IntTable* table : {&set.bossTypes, &set.enemyTypes, &set.bulletTypes, &set.bgm}) {
    checkFormat(*table);
  }

  // One animation set per row of the boss, enemy and bullet type tables plus 2, so e.g. 4 + 12 +
  // 20 rows make 38.
  const int animSets = 2 + static_cast<int>(set.bossTypes.rows.size() + set.enemyTypes.rows.size() +
                                            set.bulletTypes.rows.size());
  if (animSets > kMaxAnimSets) {
    add("animation sets", std::to_string(animSets) + " animation sets, more than 40");
  }

  const int enemyTypes = static_cast<int>(set.enemyTypes.rows.size());
  for (std::size_t s = 0; s < set.stages.size(); ++s) {
    const IntTable& stage = set.stages[s];
    const std::string name = "stage " + std::to_string(s);
    // A stage whose header did not parse shows only its format error; its other rules are not
    // checked.
    if (stage.header.size() != 6) continue;
    const int mid = stage.header[kMidFrame];
    const int boss = stage.header[kBossFrame];
    // E.g. a boss frame of 3900 puts the warning at 3720.
    const int warning = boss - kWarningLead;

    if (s < kStageTracks.size() && (stage.header[kStageTrack] != kStageTracks[s][0] ||
                                    stage.header[kBossTrack] != kStageTracks[s][1])) {
      add("tracks", name + " plays tracks " + std::to_string(stage.header[kStageTrack]) + " and " +
                        std::to_string(stage.header[kBossTrack]));
    }
    // The mid-boss holds the timer while it lives and leaves it one past its frame: the warning
    // must come after that, whatever the fight's length.
    if (mid < 0 || mid + 1 >= warning) {
      add("mid-boss before warning", name + ": mid-boss at " + std::to_string(mid) +
                                         ", warning at " + std::to_string(warning));
    }

    // Index 0 stands for layer 0 and index 1 for any other layer value; both must hold a row that
    // sends someone in.
    bool layerUsed[2] = {false, false};
    for (std::size_t r = 0; r < stage.rows.size(); ++r) {
      const auto& row = stage.rows[r];
      const std::string at =
          name + " row " + std::to_string(r) + " (frame " + std::to_string(row[kFrame]) + ")";
      // Only neighbours are compared, so each row that drops below the one above it is reported.
      if (r > 0 && row[kFrame] < stage.rows[r - 1][kFrame]) {
        add("row order", at + " comes before the row above it and is skipped");
      }
      if (row[kFrame] == mid) add("mid-boss frame", at + " is at the mid-boss frame");
      // Rows may start at frame 0 and must end before the warning: with the warning at 3720, frame
      // 3719 passes and 3720 fails.
      if (row[kFrame] < 0 || row[kFrame] >= warning) {
        add("rows before warning", at + " is outside 0 .. the boss warning");
      }
      if (!UsesRow(row)) add("count", at + " sends in nobody");
      if (row[kHp] <= 0) add("hit points", at + " has no hit points");
      if (row[kType] < 0 || row[kType] >= enemyTypes) {
        add("enemy type", at + " names enemy type " + std::to_string(row[kType]));
      }
      // A sentinel row is checked against boss patterns and then skips the script and layer
      // checks, so it never fills a layer.
      if (row[kType] == kSentinelType) {
        if (row[kCount] != 1) add("sentinel", at + ": a sentinel row sends in one");
        if (!CL_BOSS::HasPattern(row[kAction])) {
          add("script",
              at + ": the sentinel's action " + std::to_string(row[kAction]) + " has no pattern");
        }
        continue;
      }
      if (!CL_ENEMY::HasScript(row[kAction])) {
        add("script", at + ": action " + std::to_string(row[kAction]) + " has no script");
      }
      if (UsesRow(row)) layerUsed[row[kLayer] != 0 ? 1 : 0] = true;
    }
    if (!layerUsed[0] || !layerUsed[1]) add("both layers", name + " leaves a layer empty");

    // The mid-boss table is checked first, then the main boss's; a missing or empty table skips
    // that table's other checks.
    for (const bool mainBoss : {false, true}) {
      const int number = stage.header[mainBoss ? kBossTable : kMidTable];
      const std::string which =
          name + (mainBoss ? " boss" : " mid-boss") + " table " + std::to_string(number);
      const auto it = set.bosses.find(number);
      if (it == set.bosses.end() || it->second.header.size() != 4 || it->second.rows.empty()) {
        add("boss table", which + " is missing or has no phases");
        continue;
      }
      const IntTable& table = it->second;
      const int type = table.header[0];
      const int first = table.header[1];
      const int phases = static_cast<int>(table.rows.size());
      if (type < 0 || type >= static_cast<int>(set.bossTypes.rows.size())) {
        add("boss type", which + " names boss type " + std::to_string(type));
      }
      if (mainBoss) {
        // A main boss must be type 1 to 4 and run exactly its own seven actions; e.g. a type 1
        // boss whose first action is 50 fails.
        if (MainFirstAction(type) < 0 || first != MainFirstAction(type) || phases != kMainPhases) {
          add("boss actions",
              which + ": boss type " + std::to_string(type) + " must run its own seven actions");
        }
      } else {
        // Type 2 or 3 breaks both this rule and the next one.
        if (type == 2 || type == 3) add("mid-boss type", which + " uses a main boss's type");
        // The actions first .. first + phases - 1 must stay inside 1000..1008: first 1007 with
        // three phases ends at 1009 and fails.
        if (type != 0 || first < kMidFirstAction || first + phases - 1 > kMidLastAction) {
          add("boss actions", which + " must be the warden running actions 1000-1008");
        }
      }
      // Each phase needs hit points above 0, a time limit in 1200..2400 inclusive and a boss
      // pattern for action first + k.
      for (int k = 0; k < phases; ++k) {
        const auto& phase = table.rows[static_cast<std::size_t>(k)];
        const std::string at = which + " phase " + std::to_string(k);
        if (phase[0] <= 0) add("hit points", at + " has no hit points");
        if (phase[1] < kShortestPhase || phase[1] > kLongestPhase) {
          add("time limit", at + " lasts " + std::to_string(phase[1]) + " frames");
        }
        if (!CL_BOSS::HasPattern(first + k)) {
          add("script", at + ": action " + std::to_string(first + k) + " has no pattern");
        }
      }
    }
  }
  return found;
}

}  // namespace levels
