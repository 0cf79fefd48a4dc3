// The type tables read once at start-up: music loop points, boss, enemy and bullet types. Their
// Load slots build the animation sets the types draw from.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "kit/gfx.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"
#include "shell/sound/sound.h"

int g_firstEnemySet = 0;
int g_firstBulletSet = 0;

namespace {

// The first animation set of the bosses: sets 0 and 1 are the player and the effect sheet.
constexpr int kFirstBossSet = 2;
// More frames than any sheet row of the game holds; a bad table value above it (or below 0)
// gives an empty animation instead of a huge allocation.
constexpr int kMaxSheetFrames = 1024;

int SheetFrameCount(int value) {
  return value >= 0 && value <= kMaxSheetFrames ? value : 0;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Registration does nothing for a set index past the 40 sets or one already registered; the
// entries are loaded only into the set just registered, never into whichever set came before.
bool RegisteredAsLast(int set) {
  return g_lastAnimSet == set;
}

// A sheet set whose animations 0 and 3 are the next two rows of cells from rowY.
void RegisterSheetPair(int set, int sheet, int ticks, int cellWidth, int cellHeight, int rowY,
                       int frameCount, int backStep) {
  RegisterSheetAnimSet(set, sheet, ticks, cellWidth, cellHeight, rowY);
  if (!RegisteredAsLast(set)) return;
  LoadAnimSetEntry(0, SheetFrameCount(frameCount), backStep, 0);
  LoadAnimSetEntry(3, SheetFrameCount(frameCount), backStep, 0);
}

// The animations the numbered-file boss sets hold: (animation, back step, go-back).
struct FileEntry {
  int animation, backStep, goBack;
};
constexpr FileEntry kBossRow1Entries[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 0, 1}};
constexpr FileEntry kBossRow23Entries[] = {{0, 0, 0}};
constexpr FileEntry kBossRow4Entries[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}};

std::span<const FileEntry> BossFileEntries(int row) {
  switch (row) {
    case 1:
      return kBossRow1Entries;
    case 2:
    case 3:
      return kBossRow23Entries;
    case 4:
      return kBossRow4Entries;
    default:
      return {};
  }
}

}  // namespace

void CL_LOAD_BGM::Load() {
  const int tracks = std::min(RowCount(), kBgmTrackCount);
  for (int r = 0; r < tracks; ++r) LoadBgmTrack(r, Value(r, 0));
}

const ENEMY_TYPE_ROW* CL_LOAD_ENEMY::Row(int index) const {
  return RecordAt(rows_, index);
}

void CL_LOAD_ENEMY::Load() {
  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(RowCount()));
  const int sheet = kit::gfx::LoadImage("data/img/enemy.png");
  std::int64_t rowY = 0;  // each type takes two rows of cells
  for (int i = 0; i < RowCount(); ++i) {
    const ENEMY_TYPE_ROW& row = rows_.emplace_back(ENEMY_TYPE_ROW{
        Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3), Value(i, 4), Value(i, 5)});
    RegisterSheetPair(g_firstEnemySet + i, sheet, row.ticksPerFrame, row.cellWidth, row.cellHeight,
                      ClampToInt(rowY), row.frameCount, 0);
    rowY += 2 * static_cast<std::int64_t>(row.cellHeight);
  }
  g_firstBulletSet = ClampToInt(static_cast<std::int64_t>(g_firstEnemySet) + RowCount());
}

const BOSS_TYPE_ROW* CL_LOAD_BOSS::Row(int index) const {
  return RecordAt(rows_, index);
}

void CL_LOAD_BOSS::Load() {
  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(RowCount()));
  for (int i = 0; i < RowCount(); ++i) {
    const BOSS_TYPE_ROW& row = rows_.emplace_back(BOSS_TYPE_ROW{
        Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3), Value(i, 4), Value(i, 5)});
    const int set = kFirstBossSet + i;
    if (i == 0) {
      // The mid-boss is cut from a sheet; the others are numbered files of their own folder.
      const int sheet = kit::gfx::LoadImage("data/img/boss/0.png");
      RegisterSheetPair(set, sheet, row.ticksPerFrame, row.cellWidth, row.cellHeight, 0,
                        row.frameCount, 0);
      continue;
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "data/img/boss/%d/", i);
    RegisterFileAnimSet(set, prefix, row.ticksPerFrame);
    if (!RegisteredAsLast(set)) continue;
    for (const FileEntry& e : BossFileEntries(i)) {
      LoadAnimSetEntry(e.animation, 0, e.backStep, e.goBack);
    }
  }
  g_firstEnemySet = kFirstBossSet + RowCount();
}

const BULLET_TYPE_ROW* CL_LOAD_BULLET::Row(int index) const {
  return RecordAt(rows_, index);
}

void CL_LOAD_BULLET::Load() {
  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(RowCount()));
  const int sheet = kit::gfx::LoadImage("data/img/bullet.png");
  std::int64_t rowY = 0;
  for (int i = 0; i < RowCount(); ++i) {
    const BULLET_TYPE_ROW& row = rows_.emplace_back(BULLET_TYPE_ROW{
        Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3), Value(i, 4), Value(i, 5)});
    RegisterSheetPair(g_firstBulletSet + i, sheet, 1, row.cellWidth, row.cellHeight,
                      ClampToInt(rowY), row.frameCount, row.loopBackFrames);
    rowY += 2 * static_cast<std::int64_t>(row.cellHeight);
  }
}
