#pragma once
// The game's integer CSV tables: CL_CSV reads a file into header values and rows of ints; the six
// table classes turn the rows into typed records in their Load slot and build the animation sets
// and music tracks that go with them.
//
// A caller reads, then loads:
//   g_loadStage.Read("data/csv/stage/0.csv", 6, 12);
//   g_loadStage.Load();
// A read that fails (missing file, or one the reader refuses) shows "read error" on screen and
// leaves the table exactly as it was; Load then runs on the old rows again and gives the same
// records.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/codec/csv_reader.h"

class CL_CSV {
 public:
  constexpr CL_CSV() = default;
  CL_CSV(const CL_CSV&) = delete;
  CL_CSV& operator=(const CL_CSV&) = delete;
  constexpr virtual ~CL_CSV() = default;

  // Reads the file through the kit's file layer (archives first). False when it cannot be read;
  // the table then keeps its previous contents.
  bool Read(std::string_view path, int headerCount, int columnCount);
  // Converts the rows into the table's typed records.
  virtual void Load() {}

  const std::string& Path() const { return path_; }
  int HeaderCount() const { return headerCount_; }
  int ColumnCount() const { return contents_.columnCount; }
  int RowCount() const { return contents_.RowCount(); }
  // The header values read (at most the header count; fewer when the file ended inside it).
  std::span<const int> HeaderValues() const { return contents_.header; }
  // Row index, ColumnCount() values. index must be in 0..RowCount()-1.
  std::span<const int> RawRow(int index) const { return contents_.Row(index); }
  // The value at (row, column); 0 outside the table (a Load slot given a table read with fewer
  // columns than it expects reads zeros, never past a row).
  int Value(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount()
               ? contents_.Row(row)[static_cast<std::size_t>(column)]
               : 0;
  }
  // Counts the reads that replaced the contents; lets a Load slot tell fresh rows from rows it
  // has already adjusted.
  std::uint32_t ReadGeneration() const { return generation_; }

  // Empties the table and its typed records: no header values, no rows (exit, and tests).
  void Clear();

 protected:
  std::span<int> MutableRawRow(int index);
  // The typed record at index, or null outside the records.
  template <typename Record>
  static const Record* RecordAt(const std::vector<Record>& records, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < records.size() ? &records[index]
                                                                          : nullptr;
  }
  // Drops the typed records a Load slot built.
  virtual void ClearRecords() {}

 private:
  std::string path_;
  int headerCount_ = 0;
  csv::CsvContents contents_;
  std::uint32_t generation_ = 0;
};

// ---- typed records -------------------------------------------------------------------------

// "data/csv/Enemy.csv": one enemy type per row.
struct ENEMY_TYPE_ROW {
  int cellWidth, cellHeight;  // of its cells in "data/img/enemy.png"
  int ticksPerFrame;
  int frameCount;
  int turnsWithMotion;  // 1 = the sprite turns with its movement
  int hitRadius;
};

// "data/csv/boss.csv": one boss type per row (row 0 from a sheet, the others from files).
struct BOSS_TYPE_ROW {
  int cellWidth, cellHeight;
  int ticksPerFrame;
  int frameCount;
  int swaysWithMotion;  // not 0: animations 0-2 follow the boss's horizontal motion
  int hitRadius;
};

// "data/csv/Bullet.csv": one bullet type per row.
struct BULLET_TYPE_ROW {
  int cellWidth, cellHeight;  // of its cells in "data/img/bullet.png"
  int frameCount;
  int loopBackFrames;  // 0 = loop from the first frame
  int hitRadius;
  int spinFlags;
};

// The six header values of "data/csv/stage/<n>.csv".
struct STAGE_HEADER {
  int midBossFrame;   // world timer value at which the mid-boss enters
  int midBossNumber;  // its "data/csv/boss/<n>.csv"
  int bossFrame;      // world timer value at which the main boss enters
  int bossNumber;
  int stageTrack;  // music played when the world timer is 0
  int bossTrack;   // music the main boss starts
};

// One enemy group of a stage.
struct STAGE_ENEMY_ROW {
  int frame;  // world timer value at which the row fires
  int x;      // screen x of the first member (the file gives it from the field centre)
  int y;
  int type;  // Enemy.csv row
  int hp;
  int action;      // the enemy's script
  int layer;       // 0 REAL, else VIRTUAL
  int holdsTimer;  // not 0: the world timer stands still while this enemy lives
  int count;       // members of the group
  int delay;       // frames between members
  int xStep, yStep;
};

// The four header values of "data/csv/boss/<n>.csv".
struct BOSS_ACT_HEADER {
  int bossType;     // boss.csv row
  int firstAction;  // phase k runs action firstAction + k
  int startX;       // screen x (the file gives it from the field centre)
  int startY;
};

// One phase of a boss.
struct BOSS_PHASE_ROW {
  int hp;
  int timeLimit;  // frames
  int x;          // screen x (the file gives it from the field centre)
  int y;
};

// ---- the six tables ------------------------------------------------------------------------

// "data/csv/Bgm.csv", one column: the loop point of music track <row> in milliseconds. Load
// (re)loads the tracks; rows past the 20 track places are ignored.
class CL_LOAD_BGM final : public CL_CSV {
 public:
  void Load() override;
};

// Load registers one sheet animation set per row from g_firstEnemySet on, and then sets
// g_firstBulletSet past them.
class CL_LOAD_ENEMY final : public CL_CSV {
 public:
  void Load() override;
  std::span<const ENEMY_TYPE_ROW> Rows() const { return rows_; }
  const ENEMY_TYPE_ROW* Row(int index) const;

 private:
  void ClearRecords() override { rows_.clear(); }
  std::vector<ENEMY_TYPE_ROW> rows_;
};

// Load registers animation sets 2 and up (row i is set i + 2) and sets g_firstEnemySet past them.
class CL_LOAD_BOSS final : public CL_CSV {
 public:
  void Load() override;
  std::span<const BOSS_TYPE_ROW> Rows() const { return rows_; }
  const BOSS_TYPE_ROW* Row(int index) const;

 private:
  void ClearRecords() override { rows_.clear(); }
  std::vector<BOSS_TYPE_ROW> rows_;
};

// Load registers one sheet animation set per row from g_firstBulletSet on.
class CL_LOAD_BULLET final : public CL_CSV {
 public:
  void Load() override;
  std::span<const BULLET_TYPE_ROW> Rows() const { return rows_; }
  const BULLET_TYPE_ROW* Row(int index) const;

 private:
  void ClearRecords() override { rows_.clear(); }
  std::vector<BULLET_TYPE_ROW> rows_;
};

// Six header values and 12 columns. Load turns each row's x from the field centre into a screen x
// (+240) in the raw row and in the typed row, once per read.
class CL_LOAD_STAGE final : public CL_CSV {
 public:
  void Load() override;
  const STAGE_HEADER& Header() const { return header_; }
  std::span<const STAGE_ENEMY_ROW> Rows() const { return rows_; }

  // The next row to spawn: set to 0 by the game screen after each read and advanced by the
  // enemy spawner.
  int rowCursor = 0;

 private:
  void ClearRecords() override {
    header_ = {};
    rows_.clear();
    rowCursor = 0;
  }
  STAGE_HEADER header_{};
  std::vector<STAGE_ENEMY_ROW> rows_;
  std::uint32_t adjustedGeneration_ = 0;  // the read whose raw rows already have the +240
};

// Four header values and 4 columns. Load copies the header and the rows with x + 240; the raw
// rows stay as read.
class CL_LOAD_BOSSACT final : public CL_CSV {
 public:
  void Load() override;
  const BOSS_ACT_HEADER& Header() const { return header_; }
  std::span<const BOSS_PHASE_ROW> Rows() const { return rows_; }

 private:
  void ClearRecords() override {
    header_ = {};
    rows_.clear();
  }
  BOSS_ACT_HEADER header_{};
  std::vector<BOSS_PHASE_ROW> rows_;
};

// The tables, built before the entry function (see shell/global_objects.h for the order).
extern CL_LOAD_BGM g_loadBgm;
extern CL_LOAD_ENEMY g_loadEnemy;
extern CL_LOAD_BOSS g_loadBoss;
extern CL_LOAD_BULLET g_loadBullet;
extern CL_LOAD_STAGE g_loadStage;
extern CL_LOAD_BOSSACT g_loadBossAct;

// The first animation set of the enemy types (boss rows + 2) and of the bullet types (enemy sets
// + enemy rows), set by the Load slots of boss.csv and Enemy.csv.
extern int g_firstEnemySet;
extern int g_firstBulletSet;
