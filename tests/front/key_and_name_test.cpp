// The key configuration and the name entry.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "kit/input.h"
#include "shell/codec/config_file.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/score.h"
#include "shell/sound/sound.h"
#include "tests/front/menu_fixture.h"
#include "tests/support/file_bytes.h"

namespace front_test {
namespace {

// Fixture for the key configuration screen. Each test starts from the configuration file's
// defaults with scripted pad input turned on. TearDown ends the script before the base fixture is
// torn down, which is the reverse of the order in SetUp.
class KeyConfigTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    LoadConfigFile(g_input);  // writes the defaults: SHOT 4, LOGIN 5, SLOW 6, AUTOSHOT 14, STOP 12
    kit::input::ScriptBegin();
  }
  void TearDown() override {
    kit::input::ScriptEnd();
    MenuTest::TearDown();
  }
  // Opens a plain base scene, pushes the key screen over it with fade-in 30 and the given
  // fade-out, and steps until it is ready. The returned pointer stays usable only while the scene
  // stack still holds the screen it took ownership of.
  CL_TITLE_KEY* OpenKeys(int fadeOut = 30) {
    Open(std::make_unique<CL_SEQUENCE_DATA1>());
    auto keys = std::make_unique<CL_TITLE_KEY>();
    CL_TITLE_KEY* raw = keys.get();
    // The last argument 0 pushes the screen over the base scene, while Open passes 1 for the first
    // scene of an empty stack.
    ChangeScene(std::move(keys), 30, fadeOut, 0);
    StepUntilReady();
    return raw;
  }
  // The pad bits are held for exactly one step and then cleared, so the screen sees a single frame
  // of that pad state.
  void Hold(std::uint32_t pad) {
    kit::input::ScriptPad(pad);
    Step();
    kit::input::ScriptPad(0);
  }
  static std::array<int, 5> Bits() {
    return {g_input.vbPadBit[VB_SHOT], g_input.vbPadBit[VB_LOGIN], g_input.vbPadBit[VB_SLOW],
            g_input.vbPadBit[VB_AUTOSHOT], g_input.vbPadBit[VB_STOP]};
  }
};

TEST_F(KeyConfigTest, OneButtonHeldAloneGoesToTheLineUnderTheCursor) {
  using Bits5 = std::array<int, 5>;
  // Every case below gives its expected bits relative to these defaults.
  ASSERT_EQ(Bits(), (Bits5{4, 5, 6, 14, 12}));
  struct Case {
    const char* what;
    int line;
    std::uint32_t pad;
    Bits5 bits;
  };
  const Case cases[] = {
      {"a free button to SLOW", 2, 1u << 7, {4, 5, 7, 14, 12}},
      {"SHOT's button to SLOW: they swap", 2, 1u << 4, {6, 5, 4, 14, 12}},
      {"the last button to STOP", 4, 1u << 27, {4, 5, 6, 14, 27}},
      {"two buttons together: nothing", 2, (1u << 7) | (1u << 8), {4, 5, 6, 14, 12}},
      {"a button with a direction: nothing", 2, (1u << 7) | 1u, {4, 5, 6, 14, 12}},
      {"a direction alone: nothing", 2, 1u << 3, {4, 5, 6, 14, 12}},
      {"on OK: nothing", 5, 1u << 7, {4, 5, 6, 14, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the stack and reloads the defaults, so a swap made in one case never
    // carries into the next.
    g_sceneStack.Clear();
    LoadConfigFile(g_input);
    CL_TITLE_KEY* keys = OpenKeys();
    for (int i = 0; i < c.line; ++i) Press(VB_DOWN);
    ASSERT_EQ(keys->grid.cursorItem, c.line) << "locked lines still take the cursor";
    Hold(c.pad);
    EXPECT_EQ(Bits(), c.bits);
    // Only pad bits are reassigned and the keyboard key for SHOT stays Z.
    EXPECT_EQ(g_input.vbKey[VB_SHOT], kit::input::kZ) << "keys stay";
  }
}

TEST_F(KeyConfigTest, OkWritesTheButtonsAsBitValuesAndReturns) {
  CL_TITLE_KEY* keys = OpenKeys();
  Press(VB_DOWN);
  Press(VB_DOWN);
  Hold(1u << 4);  // SLOW takes SHOT's button, SHOT gets 6
  // On a button line LOGIN does not cancel, so the screen stays at index 1.
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(g_sceneStack.sceneIndex, 1) << "no cancel";
  for (int i = 0; i < 3; ++i) Press(VB_DOWN);
  ASSERT_EQ(keys->grid.cursorItem, CL_TITLE_KEY::kOkItem);
  Step({{VB_SHOT, 1}});
  EXPECT_TRUE(Requested(SE_SELECT_ENTER));
  EXPECT_EQ(g_sceneStack.sceneIndex, 0);
  CONFIG_DATA expected;
  // The file stores each line's button as 1 << bit: SHOT 6 gives 64, LOGIN 5 gives 32, SLOW 4
  // gives 16, AUTOSHOT 14 gives 16384 and STOP 12 gives 4096.
  expected.padBits = {64, 32, 16, 16384, 4096};
  // The written file must equal, byte for byte, the encoding of a default CONFIG_DATA with just
  // these pad values set.
  const config_file::Bytes bytes = config_file::Encode(expected);
  EXPECT_EQ(vxo::test::ReadFileBytes(kConfigFileName),
            std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(g_input.vbPadBit[VB_SLOW], 4);
}

TEST_F(KeyConfigTest, AConfigFileThatCannotBeWrittenKeepsTheNewButtonsInMemory) {
  std::filesystem::remove(kConfigFileName);
  std::filesystem::create_directory(kConfigFileName);  // nothing can be renamed over it
  CL_TITLE_KEY* keys = OpenKeys();
  Press(VB_DOWN);
  Hold(1u << 9);  // LOGIN takes button bit 9
  for (int i = 0; i < 4; ++i) Press(VB_DOWN);
  ASSERT_EQ(keys->grid.cursorItem, CL_TITLE_KEY::kOkItem);
  Step({{VB_SHOT, 1}});
  EXPECT_EQ(g_sceneStack.sceneIndex, 0) << "it still returns";
  EXPECT_TRUE(std::filesystem::is_directory(kConfigFileName));
  // Although nothing could be written, both the live bit (9) and the stored value (1 << 9 = 512)
  // keep the new button.
  EXPECT_EQ(g_input.vbPadBit[VB_LOGIN], 9);
  EXPECT_EQ(g_input.config.padBits[1], 1 << 9);
}

TEST_F(KeyConfigTest, OpenedOverTheGameItDarkensTheScreenBehindIt) {
  struct Case {
    int fadeOut;
    int tick;
    int opacity;  // of the full-screen backdrop; -1: none drawn
  };
  // With fade-out 0 a full-screen box is drawn whose blend parameter rises by 6 a tick from 0 at
  // tick 1, so tick 31 gives 30 × 6 = 180, and it stays at 180 after that. With fade-out 30 no
  // such box is drawn.
  const Case cases[] = {{0, 1, 0}, {0, 2, 6}, {0, 31, 180}, {0, 40, 180}, {30, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fadeOut << " at " << c.tick);
    g_sceneStack.Clear();
    Open(std::make_unique<CL_SEQUENCE_DATA1>());
    ChangeScene(std::make_unique<CL_TITLE_KEY>(), 30, c.fadeOut, 0);
    // The draw logs of the first tick - 1 frames are discarded, so only the draws of the tick-th
    // frame are searched.
    Steps(c.tick - 1);
    TakeDrawLog();
    Step();
    int found = -1;
    for (const kit::gfx::DrawRecord& r : TakeDrawLog()) {
      // Only a box exactly covering 0,0 to 640,480 counts, and if several are drawn the last one's
      // parameter is kept.
      if (r.op == kit::gfx::DrawOp::Box && r.x0 == 0 && r.y0 == 0 && r.x1 == 640 && r.y1 == 480) {
        found = r.blendParam;
      }
    }
    EXPECT_EQ(found, c.opacity);
  }
}

// Each line shows its button numbered from the first button bit (bit - 4), in font 2, added to the
// picture, 250 pixels right of the line's caption and centred on its height; the title is centred
// above them.
TEST_F(KeyConfigTest, EachLineShowsItsButtonNumberBesideIt) {
  CL_TITLE_KEY* keys = OpenKeys();
  for (int i = 0; i < 4; ++i) Press(VB_DOWN);
  // After this, STOP holds bit 27, so the lines show bit - 4: 4 → "0", 5 → "1", 6 → "2", 14 → "10"
  // and 27 → "23".
  Hold(1u << 27);  // STOP takes the last button
  TakeDrawLog();
  Step();
  const std::vector<Glyph> glyphs = Glyphs(TakeDrawLog());
  const char* shown[5] = {"0", "1", "2", "10", "23"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const CL_SEQUENCE_OBJECT& item = *keys->own[k];
    const int x = static_cast<int>(item.x + 250);
    // The expected glyph top is the line's y minus half its height, using the integer half of the
    // stored height.
    const int y = static_cast<int>(item.y - item.height / 2);
    std::string text;
    int firstX = -1;
    for (const Glyph& g : glyphs) {
      // A line's text is gathered from every font-2 glyph whose top equals that line's y, in
      // drawing order, and its first glyph gives the starting x.
      if (g.font != 2 || g.y != y) continue;
      if (firstX < 0) firstX = g.x;
      text += g.c;
      EXPECT_EQ(g.blendMode, kit::gfx::kBlendAdd);
    }
    EXPECT_EQ(text, shown[k]);
    EXPECT_EQ(firstX, x);
  }
  std::string title;
  int titleX = -1;
  for (const Glyph& g : glyphs) {
    if (g.font != 2 || g.y != 70) continue;
    if (titleX < 0) titleX = g.x;
    title += g.c;
    EXPECT_EQ(g.blendMode, kit::gfx::kBlendAdd);
  }
  EXPECT_EQ(title, "KEY CONFIG");
  // "KEY CONFIG" is ten cells wide, so centring it on 320 puts its left edge half of ten font-2
  // cells to the left.
  EXPECT_EQ(titleX, 320 - 10 * g_bitmapFonts.cellWidth[2] / 2);
}

class NameEntryTest : public MenuTest {
 protected:
  // The stored player name is set before the screen opens, so the entry begins from that text.
  CL_TITLE_NAME* OpenNames(const char* name) {
    score_record::SetText(g_scoreTable.player.name, name);
    Open(std::make_unique<CL_SEQUENCE_DATA1>());
    auto names = std::make_unique<CL_TITLE_NAME>();
    CL_TITLE_NAME* raw = names.get();
    ChangeScene(std::move(names), 30, 30, 0);
    StepUntilReady();
    return raw;
  }
  void Choose() { Step({{VB_SHOT, 1}}); }
  // From (0, 0) to the blank that ends the entry: up to row 5, left over columns 9 and 8.
  void ToEnd() {
    Press(VB_UP);
    Press(VB_LEFT);
  }
  // Reads the name back from the score table, which the entry edits in place.
  static std::string Name() { return g_scoreTable.player.name; }
};

TEST_F(NameEntryTest, TheSheetIsAGridOfTheCharactersWithTwoUnreachableCells) {
  // The sheet's size matches its cursor box: 10 columns × 44 = 440 wide and 6 rows × 38 = 228
  // high. Because drawAboutCentre is 0, (100, 220) is its top-left corner.
  CL_TITLE_NAME* names = OpenNames("NONAME");
  EXPECT_EQ(names->rowCount, 6);
  EXPECT_EQ(names->grid.arrayCount, 10);
  EXPECT_EQ(names->grid.itemsPerArray, 6);
  EXPECT_EQ(names->grid.Cell(7, 5).selectable, 1);
  EXPECT_EQ(names->grid.Cell(8, 5).selectable, 0);
  EXPECT_EQ(names->grid.Cell(9, 5).selectable, 0);
  const CL_SEQUENCE_OBJECT* sheet = names->own[0];
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->width, 440);
  EXPECT_EQ(sheet->height, 228);
  EXPECT_EQ(sheet->drawAboutCentre, 0);
  EXPECT_EQ(sheet->x, 100);
  EXPECT_EQ(sheet->y, 220);

  // From (0, 0), up wraps to row 5, and left wraps to column 9 and skips the blanks at 9 and 8,
  // landing on (7, 5).
  ToEnd();
  EXPECT_EQ(names->grid.cursorArray, 7);
  EXPECT_EQ(names->grid.cursorItem, 5);
  Press(VB_RIGHT);
  EXPECT_EQ(names->grid.cursorArray, 0) << "right from the last blank wraps to the colon";

  // The cursor box covers the glyph of cell (1, 5), on odd frames.
  Press(VB_RIGHT);
  for (int i = 0; i < 2; ++i) {
    TakeDrawLog();
    Step();
    for (const kit::gfx::DrawRecord& r : TakeDrawLog()) {
      if (r.op != kit::gfx::DrawOp::Box || r.colour != kit::gfx::PackColour(0, 255, 0)) continue;
      // For cell (1, 5) the box starts at x = 100 + 1 × 44 and y = 220 + 5 × 38, is 22 wide and
      // one 38-pixel row high.
      EXPECT_EQ(r.x0, 100 + 44);
      EXPECT_EQ(r.y0, 220 + 5 * 38);
      EXPECT_EQ(r.x1, 100 + 44 + 22);
      EXPECT_EQ(r.y1, 220 + 6 * 38);
      // The parameter alternates between 200 and 0 with the parity of frameCounter - 1, and two
      // frames are stepped so that both values are checked.
      EXPECT_EQ(r.blendParam, (names->frameCounter - 1) % 2 * 200);
    }
  }
}

TEST_F(NameEntryTest, TheSheetFadesInOverFramesTenToThirtyAndOutOverTwenty) {
  score_record::SetText(g_scoreTable.player.name, "");
  Open(std::make_unique<CL_SEQUENCE_DATA1>());
  auto names = std::make_unique<CL_TITLE_NAME>();
  CL_TITLE_NAME* raw = names.get();
  ChangeScene(std::move(names), 30, 30, 0);
  const CL_SEQUENCE_OBJECT* sheet = raw->own[0];
  // Nothing shows through the first ten frames.
  Steps(10);
  EXPECT_EQ(sheet->alpha, 0);
  Steps(5);
  // The fade-in adds 255 / 20 = 12.75 a frame, so five frames past the tenth give 63.75.
  EXPECT_DOUBLE_EQ(sheet->alpha, 5 * 12.75);
  Steps(20);
  // By frame 30 the sheet is fully opaque and stays that way.
  EXPECT_DOUBLE_EQ(sheet->alpha, 255);
  Step({{VB_LOGIN, 1}});  // an empty name leaves: the sheet fades out from the next frame
  EXPECT_DOUBLE_EQ(sheet->alpha, 255);
  Step();
  // The fade-out also takes 12.75 a frame, so after twenty frames alpha is zero, allowing for
  // rounding.
  EXPECT_DOUBLE_EQ(sheet->alpha, 255 - 12.75);
  Steps(19);
  EXPECT_NEAR(sheet->alpha, 0, 1e-9);
}

TEST_F(NameEntryTest, CharactersAreAppendedUpToTenAndLoginTakesTheLastBack) {
  CL_TITLE_NAME* names = OpenNames("NONAME");
  // The entry position starts at the name's length, 6 for "NONAME", which is where the next
  // character goes.
  EXPECT_EQ(names->entryPosition, 6);
  // Row 1 of column 0 holds 'A', one below the '0' at the start cell.
  Press(VB_DOWN);  // 'A'
  Choose();
  EXPECT_TRUE(Requested(SE_SELECT_ENTER));
  EXPECT_EQ(Name(), "NONAMEA");
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(Name(), "NONAME");
  EXPECT_EQ(names->entryPosition, 6);

  g_sceneStack.Clear();
  names = OpenNames("ABCDEFGHIJ");
  // A full ten-character name sets the position to 9, so the next choice overwrites the tenth
  // character instead of appending.
  EXPECT_EQ(names->entryPosition, 9);
  Choose();  // '0' replaces the tenth
  EXPECT_EQ(Name(), "ABCDEFGHI0");
  // One step right from '0' reaches '1'.
  Press(VB_RIGHT);
  Choose();
  EXPECT_EQ(Name(), "ABCDEFGHI1") << "never more than ten";
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(Name(), "ABCDEFGH") << "one cancel from ten leaves eight";
}

TEST_F(NameEntryTest, TheLastBlankSavesTheNameAndLeavesButNotWithAnEmptyName) {
  OpenNames("P");
  ToEnd();
  // Choosing the end blank with the non-empty name "P" leaves the entry and writes the score file.
  Choose();
  EXPECT_EQ(g_sceneStack.sceneIndex, 0);
  // The file must equal the encoding of the whole score table as it is after the entry.
  const score_record::FileBytes expected = score_record::EncodeScoreFile(g_scoreTable);
  EXPECT_EQ(vxo::test::ReadFileBytes(kScoreFileName),
            std::vector<std::uint8_t>(expected.begin(), expected.end()));

  g_sceneStack.Clear();
  CL_TITLE_NAME* names = OpenNames("Q");
  // LOGIN takes back the only character, leaving an empty name while the screen stays open.
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(Name(), "");
  ToEnd();
  Choose();
  EXPECT_EQ(Current<CL_TITLE_NAME>(), names) << "an empty name does not end the entry";
  EXPECT_EQ(Name(), "");
}

TEST_F(NameEntryTest, LeavingWithLoginPutsTheNameBackWithoutTouchingTheScoreFile) {
  OpenNames("PLAYER");
  Press(VB_DOWN);
  Choose();  // "PLAYERA"
  // Seven LOGINs remove all seven characters of "PLAYERA", and the screen stays open.
  for (int i = 0; i < 7; ++i) Press(VB_LOGIN);
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(g_sceneStack.sceneIndex, 1);
  // The eighth LOGIN, on an empty name, leaves the screen and restores the name held on entering.
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(g_sceneStack.sceneIndex, 0) << "left";
  EXPECT_EQ(Name(), "PLAYER") << "the name as it was on entering";
  EXPECT_FALSE(std::filesystem::exists(kScoreFileName)) << "neither read nor written";
}

}  // namespace
}  // namespace front_test
