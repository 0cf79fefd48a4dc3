// Practice, the score list, the replay list and the replay stage choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "front/title/replay_slot_line.h"
#include "front/title/score_line.h"
#include "front/title/title_screens.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/saved/score.h"
#include "shell/sound/sound.h"
#include "tests/front/menu_fixture.h"
#include "tests/support/file_bytes.h"

namespace front_test {
namespace {

class TitleListsTest : public MenuTest {
 protected:
  // A plain scene under the screen, standing for the title it returns to.
  void OpenOverBase(std::unique_ptr<CL_SEQUENCE_DATA1> screen, int fadeIn = 30) {
    Open(std::make_unique<CL_SEQUENCE_DATA1>());
    // The screen is pushed with 0 over the base scene, so it sits at index 1 and leaving it
    // returns to index 0.
    ChangeScene(std::move(screen), fadeIn, 30, 0);
  }
  // Returns the cells' locked flags in their stored order.
  static std::vector<int> Locked(const SELECT_GRID& grid) {
    std::vector<int> locked;
    for (const CL_SELECT_PART& cell : grid.cells) locked.push_back(cell.locked);
    return locked;
  }
  // Writes a replay file for the slot, holding the given header and a three-frame recording of the
  // first stage. The replay folder is created first if needed.
  static void WriteReplay(int slot, int stage, int score, const char* name) {
    REPLAY_DATA record;
    SCORE_ENTRY header;
    header.stage = stage;
    header.score = score;
    score_record::SetText(header.name, name);
    score_record::SetText(header.date, "2026/01/02 03:04");
    record.stages[0].input = {1, 2, 3};
    record.stages[0].frameCount = 3;
    std::filesystem::create_directories("replay");
    vxo::test::WriteFileBytes(ReplayFilePath(slot), replay_record::Encode(header, record));
  }
};

TEST_F(TitleListsTest, PracticeOffersTheStagesTheHighestStageValueUnlocks) {
  struct Case {
    int highest;
    std::vector<int> locked;
  };
  // A stored -1 (only a hand-made file holds one) locks even stage 1, as the rule reads.
  const Case cases[] = {{-1, {1, 1, 1, 1}},
                        {0, {0, 1, 1, 1}},
                        {1, {0, 0, 1, 1}},
                        {2, {0, 0, 0, 1}},
                        {3, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    g_sceneStack.Clear();
    g_scoreTable.player.stage = c.highest;
    auto practice = std::make_unique<CL_TITLE_PRA>();
    CL_TITLE_PRA* raw = practice.get();
    OpenOverBase(std::move(practice));
    EXPECT_EQ(Locked(raw->grid), c.locked);
    for (int k = 0; k < 4; ++k) {
      ASSERT_NE(raw->own[k], nullptr);
      EXPECT_EQ(raw->own[k]->baseY, 200 + 60 * k);
      // "STAGE n" and the dashes are both seven characters, so every line is seven font-3 cells
      // wide.
      EXPECT_EQ(raw->own[k]->width, 7 * g_bitmapFonts.cellWidth[3]) << "STAGE n or -------";
    }
  }
}

TEST_F(TitleListsTest, ALockedPracticeLineTakesTheCursorButNotTheChoice) {
  g_scoreTable.player.stage = 0;
  OpenOverBase(std::make_unique<CL_TITLE_PRA>());
  StepUntilReady();
  Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  EXPECT_EQ(Current<CL_TITLE_PRA>()->grid.cursorItem, 1);
  EXPECT_FALSE(Requested(SE_SELECT_ENTER));
  // A locked line requests no sound and makes no game.
  EXPECT_EQ(StandInGame::made, 0);
  Step({{VB_LOGIN, 1}});
  EXPECT_TRUE(Requested(SE_SELECT_CANSEL));
  EXPECT_EQ(g_sceneStack.sceneIndex, 0) << "back to the screen below";
}

TEST_F(TitleListsTest, ChoosingAPracticeStageStartsAPracticeGameOfThatStage) {
  g_scoreTable.player.stage = 2;
  OpenOverBase(std::make_unique<CL_TITLE_PRA>());
  StepUntilReady();
  Press(VB_DOWN);
  Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  EXPECT_TRUE(Requested(SE_SELECT_ENTER));
  EXPECT_EQ(StandInGame::made, 1);
  EXPECT_EQ(g_startStage, 2);
  EXPECT_EQ(g_gameMode, kGameModePractice);
  EXPECT_EQ(g_replaySlot, 0);
  // The game is pushed as a new group with replay slot 0 and the practice mode.
  EXPECT_EQ(g_sceneStack.pushRequest, 1) << "in a new group";
}

TEST_F(TitleListsTest, ScoreLinesAreFormattedAsTheListShowsThem) {
  SCORE_ENTRY full;
  full.score = 123456789;
  full.stage = 3;
  score_record::SetText(full.name, "ABCDEFGHIJ");
  score_record::SetText(full.date, "2026/12/31 23:59");
  SCORE_ENTRY none;
  none.score = 0;
  none.stage = -1;
  score_record::SetText(none.name, "X");
  struct Case {
    int rank;
    SCORE_ENTRY entry;
    const char* line;
  };
  // Layout: the rank right-aligned in two columns with a dot, the name right-aligned in twelve,
  // the score in nine zero-padded digits, the stage digit and the date. The stage digit is stage +
  // 1, so 3 shows 4 and -1 shows 0.
  const Case cases[] = {
      {1, SCORE_ENTRY{}, " 1.      NONAME  000001000  1  2010/06/21 17:17"},
      {10, full, "10.  ABCDEFGHIJ  123456789  4  2026/12/31 23:59"},
      {7, none, " 7.           X  000000000  0  2010/06/21 17:17"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatScoreLine(c.rank, c.entry), c.line);
}

TEST_F(TitleListsTest, TheScoreListShowsTenLinesAndIsLeftByShotOrLoginOnceReady) {
  for (int button : {VB_SHOT, VB_LOGIN}) {
    SCOPED_TRACE(button);
    g_sceneStack.Clear();
    auto list = std::make_unique<CL_TITLE_SCORE>();
    CL_TITLE_SCORE* raw = list.get();
    OpenOverBase(std::move(list));
    for (int n = 0; n < 10; ++n) {
      ASSERT_NE(raw->own[n], nullptr);
      EXPECT_EQ(raw->own[n]->baseY, 140 + 30 * n);
      // A formatted line is 3 + 12 + 2 + 9 + 2 + 1 + 2 + 16 = 47 characters, so each line is 47
      // font-0 cells wide.
      EXPECT_EQ(raw->own[n]->width, 47 * g_bitmapFonts.cellWidth[0]);
    }
    // A press before the list is ready is ignored.
    Step({{button, 1}});
    EXPECT_EQ(g_sceneStack.sceneIndex, 1) << "not before it is ready";
    StepUntilReady();
    Step({{button, 1}});
    EXPECT_EQ(g_sceneStack.sceneIndex, 0);
    EXPECT_TRUE(Requested(SE_SELECT_ENTER)) << "the choice sound, for both buttons";
  }
}

TEST_F(TitleListsTest, ReplaySlotLinesShowTheStageTheGameEndedInOrNoData) {
  WriteReplay(0, -1, 4200, "FIRST");
  WriteReplay(2, 3, 987654, "CLEARED");
  WriteReplay(5, 1, 0, "ABCDEFGHIJ");
  WriteReplay(7, 0, 1, "BROKEN");
  {
    std::vector<std::uint8_t> bytes = vxo::test::ReadFileBytes(ReplayFilePath(7));
    // Dropping the last byte of slot 7's file makes it unreadable, so it shows as no data.
    bytes.pop_back();
    vxo::test::WriteFileBytes(ReplayFilePath(7), bytes);
  }
  struct Case {
    int slot;
    const char* line;
    bool hasData;
  };
  // The name is right-aligned in ten columns and the score has nine zero-padded digits. The stage
  // mark is -1 → "1", 1 → "3" and 3 → "C". Slots without a file show the no-data line.
  const Case cases[] = {
      {0, "     FIRST  000004200  1  2026/01/02 03:04", true},
      {1, "--- NO DATA ---", false},
      {2, "   CLEARED  000987654  C  2026/01/02 03:04", true},
      {5, "ABCDEFGHIJ  000000000  3  2026/01/02 03:04", true},
      {7, "--- NO DATA ---", false},
  };
  REPLAY_DATA record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const ReplaySlotLine line = ReadReplaySlotLine(record, c.slot);
    EXPECT_EQ(line.text, c.line);
    EXPECT_EQ(line.hasData, c.hasData);
  }

  auto list = std::make_unique<CL_TITLE_REPLAY>();
  CL_TITLE_REPLAY* raw = list.get();
  OpenOverBase(std::move(list));
  // Exactly the slots with readable data (0, 2 and 5) are unlocked. Slot 7 is locked because its
  // file is broken.
  EXPECT_EQ(Locked(raw->grid), (std::vector<int>{0, 1, 0, 1, 1, 0, 1, 1, 1, 1}));
  // The tenth line sits at 140 + 30 × 9.
  EXPECT_EQ(raw->own[9]->baseY, 140 + 270);
}

TEST_F(TitleListsTest, AReplayIsPlayedBackFromAStageItReached) {
  WriteReplay(0, -1, 4200, "FIRST");
  WriteReplay(2, 3, 987654, "CLEARED");
  WriteReplay(5, 1, 0, "MIDDLE");
  struct Case {
    int slot;
    std::vector<int> locked;
    int stage;  // chosen
  };
  // A stored stage s opens s + 2 stage lines, at most four: -1 opens one, 1 opens three and 3
  // opens all four. Each chosen stage is the last one open.
  const Case cases[] = {{0, {0, 1, 1, 1}, 0}, {2, {0, 0, 0, 0}, 3}, {5, {0, 0, 0, 1}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    g_sceneStack.Clear();
    StandInGame::made = 0;
    auto list = std::make_unique<CL_TITLE_REPLAY>();
    CL_TITLE_REPLAY* raw = list.get();
    OpenOverBase(std::move(list));
    StepUntilReady();
    for (int i = 0; i < c.slot; ++i) Press(VB_DOWN);
    // Locked slots such as 1, 3 and 4 still take the cursor, so the number of downs equals the
    // slot number.
    ASSERT_EQ(raw->grid.cursorItem, c.slot) << "no locked line is skipped";
    Step({{VB_SHOT, 1}});
    EXPECT_EQ(g_replaySlot, c.slot);
    CL_TITLE_REPLAY2* choice = Current<CL_TITLE_REPLAY2>();
    ASSERT_NE(choice, nullptr);
    // The stage choice opens with fade-in 1 and fade-out 30, and it is ready after its first step.
    EXPECT_EQ(choice->fadeIn, 1);
    EXPECT_EQ(choice->fadeOut, 30);
    EXPECT_EQ(Locked(choice->grid), c.locked);
    Step();
    EXPECT_EQ(choice->ready, 1) << "ready on its first tick";
    for (int i = 0; i < c.stage; ++i) Press(VB_DOWN);
    Step({{VB_SHOT, 1}});
    EXPECT_EQ(StandInGame::made, 1);
    EXPECT_EQ(g_startStage, c.stage);
    EXPECT_EQ(g_gameMode, kGameModePlayback);
    EXPECT_EQ(g_replaySlot, c.slot);
  }
}

// Each stage line is an image of its label in font 2, one line every 60 pixels from y 150.
TEST_F(TitleListsTest, TheStageChoiceLabelsTheStagesReachedAndDashesTheRest) {
  struct Case {
    int stageValue;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {-1, {"STAGE 1", "-------", "-------", "-------"}},
      {1, {"STAGE 1", "STAGE 2", "STAGE 3", "-------"}},
      {3, {"STAGE 1", "STAGE 2", "STAGE 3", "STAGE 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageValue);
    g_sceneStack.Clear();
    // Each case rewrites slot 4, and g_replaySlot tells the stage choice which file to read.
    WriteReplay(4, c.stageValue, 10, "A");
    g_replaySlot = 4;
    TakeDrawLog();
    OpenOverBase(std::make_unique<CL_TITLE_REPLAY2>(), 1);
    // One step lets the stage choice draw its labels into the item images.
    Step();
    CL_TITLE_REPLAY2* choice = Current<CL_TITLE_REPLAY2>();
    ASSERT_NE(choice, nullptr);
    const std::vector<Glyph> glyphs = Glyphs(TakeDrawLog());
    for (int k = 0; k < 4; ++k) {
      const CL_SEQUENCE_OBJECT& item = *choice->own[k];
      std::string label;
      for (const Glyph& g : glyphs) {
        // A label is gathered from the font-2 glyphs drawn into the item's own image, whatever
        // their position.
        if (g.target == item.graph && g.font == 2) label += g.c;
      }
      EXPECT_EQ(label, c.labels[static_cast<std::size_t>(k)]) << k;
      EXPECT_EQ(item.baseX, 320) << k;
      EXPECT_EQ(item.baseY, 150 + 60 * k) << k;
    }
  }
}

TEST_F(TitleListsTest, LeavingTheStageChoiceReturnsToAListThatNeverFaded) {
  WriteReplay(0, 3, 10, "A");
  auto list = std::make_unique<CL_TITLE_REPLAY>();
  CL_TITLE_REPLAY* raw = list.get();
  OpenOverBase(std::move(list));
  StepUntilReady();
  Step({{VB_SHOT, 1}});
  ASSERT_NE(Current<CL_TITLE_REPLAY2>(), nullptr);
  Steps(3);
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(Current<CL_TITLE_REPLAY>(), raw);
  // Right after returning, the list's first item is still at full alpha, and the last one is too
  // three steps later.
  EXPECT_NEAR(raw->own[0]->alpha, 255, 1e-9);
  Steps(3);
  EXPECT_EQ(Current<CL_TITLE_REPLAY>(), raw);
  EXPECT_NEAR(raw->own[9]->alpha, 255, 1e-9);
}

// The file of a listed slot may change before it is chosen: one that no longer loads locks its
// line and opens no stage choice (whose game would have no recording), refused without the choice
// sound; one that still loads opens it with what the file holds now.
TEST_F(TitleListsTest, AReplayThatChangedSinceTheListIsCheckedWhenChosen) {
  namespace fs = std::filesystem;
  struct Case {
    const char* change;
    void (*apply)();
    bool opens;
    std::vector<int> stagesLocked;
  };
  // Three changes make the file unloadable: it is removed, cut to 10 bytes, or replaced by a
  // folder. An overwrite with stage 0 still loads and opens two stage lines.
  const Case cases[] = {
      {"removed", [] { fs::remove(ReplayFilePath(0)); }, false, {}},
      {"cut short", [] { fs::resize_file(ReplayFilePath(0), 10); }, false, {}},
      {"now a folder",
       [] {
         fs::remove(ReplayFilePath(0));
         fs::create_directory(ReplayFilePath(0));
       },
       false,
       {}},
      {"overwritten", [] { WriteReplay(0, 0, 5, "NEWER"); }, true, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    g_sceneStack.Clear();
    fs::remove_all("replay");
    WriteReplay(0, 3, 10, "A");
    auto list = std::make_unique<CL_TITLE_REPLAY>();
    CL_TITLE_REPLAY* raw = list.get();
    OpenOverBase(std::move(list));
    StepUntilReady();
    ASSERT_EQ(raw->grid.Cell(0, 0).locked, 0);
    // The change happens after the list is ready, and the following step shows the line still
    // unlocked.
    c.apply();
    Step();
    EXPECT_EQ(raw->grid.Cell(0, 0).locked, 0) << "the file is read again only when chosen";
    Step({{VB_SHOT, 1}});
    EXPECT_EQ(Requested(SE_SELECT_ENTER), c.opens) << "a refused choice is silent, as on any lock";
    if (!c.opens) {
      EXPECT_EQ(Current<CL_TITLE_REPLAY>(), raw);
      // The refused choice locks the line and leaves the list as the current scene.
      EXPECT_EQ(raw->grid.Cell(0, 0).locked, 1);
      continue;
    }
    CL_TITLE_REPLAY2* choice = Current<CL_TITLE_REPLAY2>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(Locked(choice->grid), c.stagesLocked);
  }
}

// Should the file go bad between the choice and the stage choice's start, no stage can be chosen.
TEST_F(TitleListsTest, AStageChoiceWhoseReplayNoLongerLoadsOffersNoStage) {
  g_replaySlot = 4;  // no file
  auto choice = std::make_unique<CL_TITLE_REPLAY2>();
  CL_TITLE_REPLAY2* raw = choice.get();
  OpenOverBase(std::move(choice), 1);
  // A slot with no file leaves all four stage lines locked.
  EXPECT_EQ(Locked(raw->grid), (std::vector<int>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace front_test
