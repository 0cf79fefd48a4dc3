// Text-entry fields: typing, editing keys, the maximum length in whole UTF-8 characters, the
// numeric-only mode, the end of the input, the active field, drawing, and delivery by the pump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/gfx.h"
#include "kit/input.h"
#include "kit/system.h"
#include "kit/text.h"
#include "kit/text_entry.h"
#include "kit/text/utf8.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace input = kit::input;
namespace text = kit::text;

constexpr int kBackspace = 0x0E, kHome = 0xC7, kEnd = 0xCF, kDelete = 0xD3;

TEST(Utf8, WalksWholeCharactersAndTakesBrokenBytesOneByOne) {
  const struct {
    std::string text;
    std::size_t maxBytes;
    std::size_t fits;
  } cases[] = {
      {"abc", 2, 2},
      {"a\xC3\xA9z", 2, 1},                // é does not fit in the one byte left
      {"a\xC3\xA9z", 3, 3},                //
      {"\xE6\x97\xA5\xE6\x9C\xAC", 5, 3},  // 日本: the second character needs 3 more
      {"\xF0\x9F\x98\x80!", 3, 0},         // a 4-byte character against 3 bytes
      {"\xF0\x9F\x98\x80!", 4, 4},
      {"a\xE6\x97", 3, 3},  // a cut sequence: two bytes of their own
      {"\x80\x80x", 2, 2},  // stray continuation bytes
      {"\xFFz", 1, 1},
      {"", 4, 0},
      // The edges of each lead-byte range.
      {"a\x80", 1, 1},
      {"\xDF\xBF", 1, 0},
      {"\xC1\xBF", 1, 1},  // no UTF-8 text leads with 0xC1
      {"\xE0\xA0\x80", 2, 0},
      {"\xEF\xBF\xBD", 2, 0},
      {"\xE6x\x80", 1, 1},  // the byte after the lead is no continuation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.maxBytes));
    EXPECT_EQ(kit::utf8::PrefixThatFits(c.text, c.maxBytes), c.fits);
  }
  const std::string mixed = "a\xC3\xA9\xE6\x97\xA5\x80";  // a é 日 stray
  EXPECT_EQ(kit::utf8::CharLength(mixed, 0), 1u);
  EXPECT_EQ(kit::utf8::CharLength(mixed, 1), 2u);
  EXPECT_EQ(kit::utf8::CharLength(mixed, 3), 3u);
  EXPECT_EQ(kit::utf8::CharLength(mixed, 6), 1u);
  EXPECT_EQ(kit::utf8::CharLength(mixed, 7), 0u);
  EXPECT_EQ(kit::utf8::PreviousCharStart(mixed, 7), 6u);
  EXPECT_EQ(kit::utf8::PreviousCharStart(mixed, 6), 3u);
  EXPECT_EQ(kit::utf8::PreviousCharStart(mixed, 3), 1u);
  EXPECT_EQ(kit::utf8::PreviousCharStart(mixed, 1), 0u);
  EXPECT_EQ(kit::utf8::PreviousCharStart(mixed, 0), 0u);
  // A sequence cut by the end of the text is cut, whatever lies beyond it in memory.
  const std::string_view cut = std::string_view("\xE6\x97\xA5").substr(0, 2);
  EXPECT_EQ(kit::utf8::CharLength(cut, 0), 1u);
}

class TextEntry : public kit_test::KitOn {
 protected:
  TextEntry() : KitOn(kit::Backend::Null) {}
  void SetUp() override {
    KitOn::SetUp();
    input::ScriptBegin();
  }
  void TearDown() override {
    input::ScriptEnd();
    KitOn::TearDown();
  }
  // Types and presses keys into whatever field is active, delivered by one pump.
  static void Type(const char* typed) {
    input::ScriptType(typed);
    kit::ProcessMessages();
  }
  static void Press(int scanCode) {
    input::ScriptKeyPress(scanCode);
    kit::ProcessMessages();
  }
  static int ActiveField(int maxLength, bool numericOnly = false) {
    const int field = text::MakeEntryField(maxLength, numericOnly);
    text::SetActiveEntryField(field);
    return field;
  }
};

TEST_F(TextEntry, TypingKeepsToTheMaximumInWholeCharactersAndNumericTakesDigits) {
  const struct {
    const char* name;
    int maxLength;
    bool numericOnly;
    std::vector<const char*> typed;
    std::string expected;
  } cases[] = {
      {"plain", 16, false, {"VEXEL", " ", "ORVANE"}, "VEXEL ORVANE"},
      {"full", 5, false, {"abcdefg"}, "abcde"},
      // é (2 bytes) fits in 5 after "ab", 日 (3) does not, and a later "z" still does.
      {"multibyte", 5, false, {"ab\xC3\xA9\xE6\x97\xA5", "z"}, "ab\xC3\xA9z"},
      {"numeric", 8, true, {"1a2 -3\xEF\xBC\x94", "5"}, "1235"},  // a full-width 4 is no digit
      {"numeric full", 3, true, {"98765"}, "987"},
      {"control", 8, false, {"a\tb\x7F"}, "ab"},
      {"no room", 0, false, {"x"}, ""},
      {"negative", -4, false, {"x"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int field = ActiveField(c.maxLength, c.numericOnly);
    for (const char* typed : c.typed) Type(typed);
    EXPECT_EQ(text::EntryFieldText(field), c.expected);
    EXPECT_EQ(text::EntryFieldState(field), text::kEntryOpen);
    text::DeleteEntryField(field);
  }
}

TEST_F(TextEntry, EditingKeysMoveAndDeleteWholeCharacters) {
  const int field = ActiveField(32);
  text::SetEntryFieldText(field, "a\xC3\xA9\xE6\x97\xA5z");  // a é 日 z, caret at the end
  Press(kBackspace);
  EXPECT_EQ(text::EntryFieldText(field), "a\xC3\xA9\xE6\x97\xA5");
  Press(input::kLeft);  // before 日
  Press(kBackspace);    // removes é
  EXPECT_EQ(text::EntryFieldText(field), "a\xE6\x97\xA5");
  Type("-");
  EXPECT_EQ(text::EntryFieldText(field), "a-\xE6\x97\xA5");
  Press(kDelete);  // removes 日
  EXPECT_EQ(text::EntryFieldText(field), "a-");
  Press(kHome);
  Press(kBackspace);  // nothing before the start
  Type(">");
  Press(input::kRight);
  Press(input::kRight);
  Press(input::kRight);  // past the end: stays there
  Press(kDelete);        // nothing after the end
  Type("<");
  EXPECT_EQ(text::EntryFieldText(field), ">a-<");
  Press(kHome);
  Press(input::kRight);
  Press(kEnd);
  Type("!");
  EXPECT_EQ(text::EntryFieldText(field), ">a-<!");
}

TEST_F(TextEntry, ReturnOrEscEndsTheInputAndSettingTheTextOpensItAgain) {
  const struct {
    int key;
    int state;
  } endings[] = {{input::kReturn, text::kEntryReturned},
                 {0x9C, text::kEntryReturned},  // keypad Enter
                 {input::kEsc, text::kEntryEscaped}};
  for (const auto& e : endings) {
    SCOPED_TRACE(e.key);
    const int field = ActiveField(8);
    Type("ok");
    Press(e.key);
    EXPECT_EQ(text::EntryFieldState(field), e.state);
    Type("more");
    Press(kBackspace);
    EXPECT_EQ(text::EntryFieldText(field), "ok") << "an ended field takes no more typing";
    // Set text is cut to the maximum at a character boundary, and the field takes typing again.
    text::SetEntryFieldText(field, "1234567\xC3\xA9");
    EXPECT_EQ(text::EntryFieldState(field), text::kEntryOpen);
    EXPECT_EQ(text::EntryFieldText(field), "1234567");
    Press(kBackspace);
    EXPECT_EQ(text::EntryFieldText(field), "123456");
    text::DeleteEntryField(field);
  }
}

TEST_F(TextEntry, OnlyTheActiveFieldTakesTypingAndDeletedHandlesAnswerNothing) {
  const int first = text::MakeEntryField(8, false);
  const int second = text::MakeEntryField(8, false);
  ASSERT_NE(first, -1);
  ASSERT_NE(first, second);
  Type("lost");  // no field active
  EXPECT_EQ(text::ActiveEntryField(), -1);
  text::SetActiveEntryField(second);
  Type("two");
  text::SetActiveEntryField(first);
  Type("one");
  EXPECT_EQ(text::EntryFieldText(first), "one");
  EXPECT_EQ(text::EntryFieldText(second), "two");

  text::DeleteEntryField(first);
  EXPECT_EQ(text::ActiveEntryField(), -1) << "deleting the active field leaves none active";
  EXPECT_EQ(text::EntryFieldText(first), "");
  text::SetActiveEntryField(first);
  EXPECT_EQ(text::ActiveEntryField(), -1) << "a deleted field cannot be made active";
  const int third = text::MakeEntryField(8, false);
  EXPECT_NE(third, first) << "a handle is not handed out again";
  Press(input::kReturn);
  EXPECT_EQ(text::EntryFieldState(second), text::kEntryOpen);
  EXPECT_EQ(text::EntryFieldState(-1), text::kEntryOpen);

  kit::Shutdown();
  EXPECT_EQ(text::EntryFieldText(second), "") << "shutdown deletes every field";
  ASSERT_EQ(kit::Start(), 0);
}

TEST_F(TextEntry, ScriptedTypingWheelAndFramesArriveWithTheirPump) {
  const int field = ActiveField(16);
  input::ScriptType("ab");
  input::ScriptKeyPress(kBackspace);
  input::ScriptType("c");
  input::ScriptWheel(2);
  input::ScriptWheel(1);
  EXPECT_EQ(text::EntryFieldText(field), "") << "nothing before the pump";
  kit::ProcessMessages();
  EXPECT_EQ(text::EntryFieldText(field), "ac") << "in the order given";
  EXPECT_EQ(input::MouseWheel(), 3);
  kit::ProcessMessages();
  EXPECT_EQ(input::MouseWheel(), 0) << "the wheel counts for one frame";

  int x = 0;
  input::ScriptQueueFrame([] { input::ScriptMouse(10, 0, 1); });
  input::ScriptQueueFrame([] {
    input::ScriptMouse(20, 0, 0);
    input::ScriptWheel(-1);
  });
  input::MousePosition(&x, nullptr);
  EXPECT_EQ(x, 0) << "a queued frame waits for its pump";
  kit::ProcessMessages();
  input::MousePosition(&x, nullptr);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(input::MouseButtons(), 1);
  kit::ProcessMessages();
  input::MousePosition(&x, nullptr);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(input::MouseWheel(), -1);
  kit::ProcessMessages();
  input::MousePosition(&x, nullptr);
  EXPECT_EQ(x, 20) << "with the queue empty the script stays";
}

TEST_F(TextEntry, TheKeyboardsOwnEventsReachTheActiveFieldWhenNoScriptRuns) {
  input::ScriptEnd();
  const int field = ActiveField(16);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "x\xC3\xA9y");
  ASSERT_EQ(SDL_PushEvent(&typed), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  key.key.repeat = 1;  // a held Return does not end the input
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  kit::ProcessMessages();
  EXPECT_EQ(text::EntryFieldText(field), "x\xC3\xA9");
  EXPECT_EQ(text::EntryFieldState(field), text::kEntryOpen);
  key.key.repeat = 0;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  kit::ProcessMessages();
  EXPECT_EQ(text::EntryFieldState(field), text::kEntryReturned);

  // While a script runs, the keyboard's typing is not the game's.
  text::SetEntryFieldText(field, "");
  input::ScriptBegin();
  ASSERT_EQ(SDL_PushEvent(&typed), 1);
  kit::ProcessMessages();
  EXPECT_EQ(text::EntryFieldText(field), "");
}

TEST_F(TextEntry, DrawsTheTextAndTheCaretInTheStoredColours) {
  int colours[15];
  for (int i = 0; i < 15; ++i) colours[i] = -1;
  colours[0] = static_cast<int>(kit::gfx::PackColour(10, 20, 30));
  colours[1] = static_cast<int>(kit::gfx::PackColour(200, 0, 100));
  text::SetInputFieldColours(colours);
  const int field = ActiveField(16);
  text::SetEntryFieldText(field, "ab");
  Press(input::kLeft);

  kit::gfx::EnableDrawLog(true);
  kit::gfx::ClearDrawLog();
  text::DrawEntryField(field, 50, 60);
  std::vector<kit::gfx::DrawRecord> log = kit::gfx::DrawLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, kit::gfx::DrawOp::Image);
  EXPECT_EQ(log[0].x0, 50);
  EXPECT_EQ(log[0].y0, 60);
  EXPECT_EQ(log[1].op, kit::gfx::DrawOp::Box);
  EXPECT_EQ(log[1].colour, kit::gfx::PackColour(200, 0, 100));
  EXPECT_EQ(log[1].x0, 50 + text::StringWidth("a")) << "the caret stands after the 'a'";
  EXPECT_EQ(log[1].y1 - log[1].y0, text::LineHeight());
  EXPECT_GT(text::LineHeight(), 0);
  // The text's own colour is checked in the pictures; here: a different colour is another image.
  colours[0] = static_cast<int>(kit::gfx::PackColour(0, 0, 0));
  text::SetInputFieldColours(colours);
  kit::gfx::ClearDrawLog();
  text::DrawEntryField(field, 50, 60);
  ASSERT_FALSE(kit::gfx::DrawLog().empty());
  EXPECT_NE(kit::gfx::DrawLog()[0].image, log[0].image);

  // Not active, or ended: no caret.
  Press(input::kReturn);
  kit::gfx::ClearDrawLog();
  text::DrawEntryField(field, 50, 60);
  EXPECT_EQ(kit::gfx::DrawLog().size(), 1u);
  text::SetEntryFieldText(field, "ab");
  text::SetActiveEntryField(-1);
  kit::gfx::ClearDrawLog();
  text::DrawEntryField(field, 50, 60);
  EXPECT_EQ(kit::gfx::DrawLog().size(), 1u);
  kit::gfx::EnableDrawLog(false);
}

}  // namespace
