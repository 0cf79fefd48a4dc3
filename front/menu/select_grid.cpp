// The selection grid's three operations and the choice test every menu shares.
#include "front/menu/select_grid.h"

#include "shell/loop/input.h"
#include "shell/sound/sound.h"

namespace {

int Wrap(int value, int count) {
  if (value < 0) return count - 1;
  if (value >= count) return 0;
  return value;
}

}  // namespace

void BuildSelectGrid(SELECT_GRID& grid, int arrayCount, int itemsPerArray) {
  grid.itemsPerArray = itemsPerArray > 0 ? itemsPerArray : 0;
  grid.cancelArray = -1;
  grid.cancelItem = -1;
  grid.arrayCount = arrayCount > 0 ? arrayCount : 0;
  grid.cells.assign(static_cast<std::size_t>(grid.arrayCount) * grid.itemsPerArray,
                    CL_SELECT_PART{});
  grid.cursorItem = 0;
  grid.cursorArray = 0;
}

int MoveGridCursor(SELECT_GRID& grid) {
  int dItem = 0;
  int dArray = 0;
  if (g_input.vb[VB_UP] == 1) {
    dItem = -1;
    PlaySoundEffect(SE_SELECT_MOVE, 0);
  }
  if (g_input.vb[VB_DOWN] == 1) {
    dItem += 1;
    PlaySoundEffect(SE_SELECT_MOVE, 0);
  }
  if (g_input.vb[VB_LEFT] == 1) {
    dArray = -1;
    PlaySoundEffect(SE_SELECT_MOVE, 0);
  }
  if (g_input.vb[VB_RIGHT] == 1) {
    dArray += 1;
    PlaySoundEffect(SE_SELECT_MOVE, 0);
  }
  if (grid.cells.empty()) return grid.cursorArray;

  // Each step applies both deltas again, so an unselectable cell is jumped over in the direction
  // of travel. The path repeats after at most one visit of every cell: if none of them can take
  // the cursor, it stays put rather than searching for ever.
  const int startArray = grid.cursorArray;
  const int startItem = grid.cursorItem;
  const int maxSteps = static_cast<int>(grid.cells.size());
  for (int step = 0; step < maxSteps; ++step) {
    grid.cursorArray = Wrap(grid.cursorArray + dArray, grid.arrayCount);
    grid.cursorItem = Wrap(grid.cursorItem + dItem, grid.itemsPerArray);
    if (grid.CursorCell().selectable != 0) return grid.cursorArray;
  }
  grid.cursorArray = startArray;
  grid.cursorItem = startItem;
  return grid.cursorArray;
}

bool CheckGridCancel(const SELECT_GRID& grid) {
  if (g_input.vb[VB_LOGIN] == 1) {
    PlaySoundEffect(SE_SELECT_CANSEL, 0);
    return true;
  }
  if (g_input.vb[VB_SHOT] == 1 && !grid.cells.empty() && grid.CursorCell().locked == 0 &&
      grid.CursorOnCancelCell()) {
    PlaySoundEffect(SE_SELECT_CANSEL, 0);
    return true;
  }
  return false;
}

bool GridChoicePressed(const SELECT_GRID& grid) {
  if (g_input.vb[VB_SHOT] != 1 || grid.cells.empty()) return false;
  return grid.CursorCell().locked == 0 && !grid.CursorOnCancelCell();
}

bool CheckGridChoice(const SELECT_GRID& grid) {
  if (!GridChoicePressed(grid)) return false;
  PlaySoundEffect(SE_SELECT_ENTER, 0);
  return true;
}
