// The selection grid: cursor moves with wrap-around and skipping, the first-frame rule, the
// choice and cancel tests with their sounds.
#include <gtest/gtest.h>

#include <initializer_list>

#include "front/menu/select_grid.h"
#include "shell/loop/input.h"
#include "shell/sound/sound.h"

namespace {

class SelectGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with zeroed input and a reset sound table.
    g_input = INPUT_STATE{};
    ResetSeTable();
  }
  // One frame with these counters (every other button 0); the sound requests made.
  void Frame(std::initializer_list<std::pair<int, int>> counters) {
    g_input.vb.fill(0);
    for (auto [button, value] : counters) g_input.vb[button] = value;
    // The sound table is reset after the counters are set and before the grid is called, so
    // Requested sees only that call's sounds.
    ResetSeTable();
  }
  // Requested this frame, with play mode 0 (play whenever asked).
  static bool Requested(int sound) {
    return g_seTable[sound].request == 1 && g_seTable[sound].playMode == 0;
  }
};

TEST_F(SelectGridTest, AListMovesWithWrapAroundAndOnlyOnTheFirstFrame) {
  struct Case {
    const char* what;
    int from;
    int button, counter;
    int second;  // another button pressed on the same frame, or -1
    int to;
    bool sound;
  };
  // A single column of seven items. Only a counter of 1 moves the cursor, while 2 (held) and -1
  // (released) do nothing. Up and down together leave it in place but still request the move
  // sound, as left and right do in a single column.
  const Case cases[] = {
      {"down", 2, VB_DOWN, 1, -1, 3, true},
      {"down from the last wraps to the first", 6, VB_DOWN, 1, -1, 0, true},
      {"up from the first wraps to the last", 0, VB_UP, 1, -1, 6, true},
      {"up", 4, VB_UP, 1, -1, 3, true},
      {"held: no move", 2, VB_DOWN, 2, -1, 2, false},
      {"released: no move", 2, VB_DOWN, -1, -1, 2, false},
      {"up and down together cancel out", 3, VB_UP, 1, VB_DOWN, 3, true},
      {"left in one column stays", 3, VB_LEFT, 1, -1, 3, true},
      {"right in one column stays", 3, VB_RIGHT, 1, -1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SELECT_GRID grid;
    BuildSelectGrid(grid, 1, 7);
    grid.cursorItem = c.from;
    if (c.second >= 0) {
      Frame({{c.button, c.counter}, {c.second, 1}});
    } else {
      Frame({{c.button, c.counter}});
    }
    // The return value is the cursor's column, always 0 in a single-column grid.
    EXPECT_EQ(MoveGridCursor(grid), 0);
    EXPECT_EQ(grid.cursorItem, c.to);
    EXPECT_EQ(grid.cursorArray, 0);
    EXPECT_EQ(Requested(SE_SELECT_MOVE), c.sound);
  }
}

TEST_F(SelectGridTest, ATenBySixGridJumpsOverItsUnselectableCells) {
  // The name entry's grid: 10 columns of 6 rows; cells 58 and 59 (row 5, columns 8 and 9) skipped.
  struct Case {
    int column, row, button, toColumn, toRow;
  };
  // Moves skip cells that are not selectable and wrap around. From (0, 5), left wraps to column 9,
  // then skips 9 and 8 to land on 7; from (8, 4), down skips row 5 and wraps to row 0.
  const Case cases[] = {
      {7, 5, VB_RIGHT, 0, 5},                         // over both blanks to column 0
      {8, 4, VB_DOWN, 8, 0},                          // over row 5 to row 0
      {9, 4, VB_DOWN, 9, 0},  {0, 5, VB_LEFT, 7, 5},  // wrapping left, over columns 9 and 8
      {8, 0, VB_UP, 8, 4},                            // wrapping up, over row 5
      {3, 2, VB_RIGHT, 4, 2}, {5, 2, VB_LEFT, 4, 2}, {9, 3, VB_RIGHT, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.column << ", " << c.row << ") button " << c.button);
    SELECT_GRID grid;
    BuildSelectGrid(grid, 10, 6);
    grid.Cell(8, 5).selectable = 0;
    grid.Cell(9, 5).selectable = 0;
    grid.cursorArray = c.column;
    grid.cursorItem = c.row;
    Frame({{c.button, 1}});
    // The returned value is the new column, the same as cursorArray.
    EXPECT_EQ(MoveGridCursor(grid), c.toColumn);
    EXPECT_EQ(grid.cursorArray, c.toColumn);
    EXPECT_EQ(grid.cursorItem, c.toRow);
  }
}

TEST_F(SelectGridTest, AGridWithNoCellToGoToLeavesTheCursorInPlace) {
  // A whole column unselectable except the cursor cell: moving down finds nothing and stops.
  SELECT_GRID grid;
  BuildSelectGrid(grid, 2, 4);
  // Column 0 is unselectable below row 0, so down passes rows 1 to 3 and wraps back to row 0.
  for (int i = 1; i < 4; ++i) grid.Cell(0, i).selectable = 0;
  Frame({{VB_DOWN, 1}});
  MoveGridCursor(grid);
  EXPECT_EQ(grid.cursorItem, 0) << "the path returns to the start cell, which is selectable";

  // Every cell unselectable, the cursor's own included: the loop still ends.
  for (CL_SELECT_PART& cell : grid.cells) cell.selectable = 0;
  grid.cursorArray = 1;
  grid.cursorItem = 2;
  for (int button : {VB_DOWN, VB_RIGHT, VB_UP}) {
    Frame({{button, 1}});
    MoveGridCursor(grid);
    EXPECT_EQ(grid.cursorArray, 1);
    EXPECT_EQ(grid.cursorItem, 2);
  }
  // A frame with no buttons pressed moves nothing either.
  Frame({});
  MoveGridCursor(grid);
  EXPECT_EQ(grid.cursorItem, 2);
}

TEST_F(SelectGridTest, ABuiltGridIsFreshAndRebuildsReplaceTheOldCells) {
  SELECT_GRID grid;
  BuildSelectGrid(grid, 3, 2);
  grid.Cell(2, 1).locked = 1;
  grid.cursorArray = 2;
  grid.cursorItem = 1;
  // Rebuilding resets the sizes, cells and cursor, and sets the cancel cell to (-1, -1), so no
  // state from the 3 × 2 grid survives.
  BuildSelectGrid(grid, 1, 4);
  EXPECT_EQ(grid.arrayCount, 1);
  EXPECT_EQ(grid.itemsPerArray, 4);
  EXPECT_EQ(grid.cells.size(), 4u);
  EXPECT_EQ(grid.cursorArray, 0);
  EXPECT_EQ(grid.cursorItem, 0);
  EXPECT_EQ(grid.cancelArray, -1);
  EXPECT_EQ(grid.cancelItem, -1);
  for (const CL_SELECT_PART& cell : grid.cells) {
    EXPECT_EQ(cell.locked, 0);
    EXPECT_EQ(cell.selectable, 1);
  }
}

TEST_F(SelectGridTest, ChoosingAndCancellingTakeFirstFramesAndMakeTheirSounds) {
  struct Case {
    const char* what;
    int shot, login;
    bool locked, onCancelCell;
    bool chosen, cancelled;
    bool enterSound, cancelSound;
  };
  // One column of three, with the cursor on row 1. SHOT on its first frame chooses unless the cell
  // is locked, and a locked cell stays silent. LOGIN on its first frame cancels even on a locked
  // cell. SHOT on the cancel cell counts as a cancel, with the cancel sound, unless that cell is
  // locked.
  const Case cases[] = {
      {"shot chooses", 1, 0, false, false, true, false, true, false},
      {"held shot does nothing", 2, 0, false, false, false, false, false, false},
      {"shot on a locked cell does nothing, silently", 1, 0, true, false, false, false, false,
       false},
      {"login leaves", 0, 1, false, false, false, true, false, true},
      {"login on a locked cell still leaves", 0, 1, true, false, false, true, false, true},
      {"held login does not repeat", 0, 2, false, false, false, false, false, false},
      {"shot on the cancel cell leaves", 1, 0, false, true, false, true, false, true},
      {"shot on a locked cancel cell does nothing", 1, 0, true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SELECT_GRID grid;
    BuildSelectGrid(grid, 1, 3);
    grid.cursorItem = 1;
    grid.Cell(0, 1).locked = c.locked ? 1 : 0;
    if (c.onCancelCell) {
      grid.cancelArray = 0;
      grid.cancelItem = 1;
    }
    Frame({{VB_SHOT, c.shot}, {VB_LOGIN, c.login}});
    // Both checks run on the same frame, so the expected sounds are the requests of the two calls
    // together.
    EXPECT_EQ(CheckGridChoice(grid), c.chosen);
    EXPECT_EQ(CheckGridCancel(grid), c.cancelled);
    EXPECT_EQ(Requested(SE_SELECT_ENTER), c.enterSound);
    EXPECT_EQ(Requested(SE_SELECT_CANSEL), c.cancelSound);
  }
}

}  // namespace
