#pragma once
// The selection grid every menu moves its cursor on: columns ("arrays", moved between with LEFT
// and RIGHT) of cells ("items", moved between with UP and DOWN). A cell may be locked (the cursor
// stops on it but it cannot be chosen) or unselectable (the cursor jumps over it).
#include <cstdint>
#include <vector>

// One cell. Only the two flags matter: cells are never stepped or drawn.
struct CL_SELECT_PART {
  std::uint8_t locked = 0;
  std::uint8_t selectable = 1;
};

struct SELECT_GRID {
  int arrayCount = 0;
  int itemsPerArray = 0;
  // A cell whose confirmation counts as cancel; -1, -1 for none (no screen sets one).
  int cancelArray = -1;
  int cancelItem = -1;
  int cursorArray = 0;
  int cursorItem = 0;
  std::vector<CL_SELECT_PART> cells;  // cell (a, i) at a * itemsPerArray + i

  CL_SELECT_PART& Cell(int array, int item) { return cells[array * itemsPerArray + item]; }
  const CL_SELECT_PART& Cell(int array, int item) const {
    return cells[array * itemsPerArray + item];
  }
  const CL_SELECT_PART& CursorCell() const { return Cell(cursorArray, cursorItem); }
  bool CursorOnCancelCell() const { return cursorArray == cancelArray && cursorItem == cancelItem; }
};

// (Re)builds the grid: every cell unlocked and selectable, no cancel cell, cursor at (0, 0).
void BuildSelectGrid(SELECT_GRID& grid, int arrayCount, int itemsPerArray);

// Moves the cursor by this frame's first presses of the four directions (sound 20 for each press),
// jumping over unselectable cells in the direction of travel with wrap-around. When no cell on the
// path can take the cursor, it stays where it was. Returns the cursor array.
int MoveGridCursor(SELECT_GRID& grid);

// True when this frame's input leaves the screen: the first frame of LOGIN (sound 19), or SHOT on
// an unlocked cancel cell.
bool CheckGridCancel(const SELECT_GRID& grid);

// Whether this frame's input chooses the cursor's cell: SHOT's first frame on an unlocked cell that
// is not the cancel cell. Asks nothing of the sound (a screen may still lock the cell first).
bool GridChoicePressed(const SELECT_GRID& grid);

// GridChoicePressed, and then requests sound 18 and returns true. The screen then acts on the
// cursor.
bool CheckGridChoice(const SELECT_GRID& grid);
