// Start-up, shutdown, settings and the message pump, with the input it feeds.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <set>
#include <thread>

#include "kit/gfx.h"
#include "kit/input.h"
#include "kit/input/scancodes.h"
#include "kit/render/window_fit.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace input = kit::input;

// Pushes a window event with only its kind set. A failed push is a fatal failure that returns from
// this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
void PushWindowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Runs each pump test on the Null back end. Run-while-inactive is a global setting, so TearDown
// turns it off before the base fixture's own TearDown, keeping a test that turns it on from
// changing how later tests wait.
class Pump : public kit_test::KitOn {
 protected:
  Pump() : KitOn(kit::Backend::Null) {}
  void TearDown() override {
    kit::SetRunWhileInactive(false);
    KitOn::TearDown();
  }
};

TEST(System, StartsAndStopsRepeatedlyOnBothBackEnds) {
  // Null comes twice so that starting again after Gl shows the back end can be changed between
  // runs; every setting is made before its Start.
  for (kit::Backend backend : {kit::Backend::Null, kit::Backend::Gl, kit::Backend::Null}) {
    kit::SetBackend(backend);
    kit::SetWindowTitle("kit test");
    kit::SetWindowScale(1.5);
    kit::SetWaitVBlank(false);
    ASSERT_EQ(kit::Start(), 0);
    EXPECT_TRUE(kit::IsStarted());
    EXPECT_EQ(kit::CurrentBackend(), backend);
    EXPECT_EQ(kit::Start(), 0);  // already started
    EXPECT_EQ(kit::ProcessMessages(), 0);
    kit::Shutdown();
    kit::Shutdown();  // harmless twice
    EXPECT_FALSE(kit::IsStarted());
  }
  // Settings outlive Shutdown, so the scale is set back for the tests that follow.
  kit::SetWindowScale(1.0);
}

// A window scale too large for the display comes down in half steps to the largest that fits.
TEST(System, TheWindowScaleIsTheLargestHalfStepThatFitsTheUsableArea) {
  // The logical screen is 640 x 480, so 2.0 asks 1280 x 960. In the first case 3.0 gives 1920 x
  // 1440, 2.5 gives 1600 x 1200 and 2.0 gives 1280 x 960, all too big for 1024 x 768, while 1.5
  // gives 960 x 720 and fits. Likewise 2.0625 steps to 1.5625, which is 1000 wide and too wide for
  // 700, then to 1.0625, which is 680 x 510.
  const struct {
    double asked;
    int width, height;
    double fitted;
  } cases[] = {
      {3.0, 1024, 768, 1.5},       // 1920 x 1440 asked of a 1024 x 768 display
      {2.0, 1280, 960, 2.0},       // just fits
      {2.0, 1279, 960, 1.5},       // one pixel too narrow
      {2.0, 1280, 959, 1.5},       // one pixel too low
      {2.5, 800, 600, 1.0},        //
      {2.0, 600, 400, 1.0},        // a display smaller than the screen: the smallest step
      {2.0625, 700, 600, 1.0625},  // any scale comes down in half steps, to no less than 1
      {1.5, 1024, 768, 1.5},       // fits as asked
      {1e9 + 1, 1024, 768, 1.5},   // a step far beyond any display, from a damaged file
      {2.0, 0, 0, 2.0},            // the usable area is not known
      {2.0, 0, 960, 2.0},          // nor with either side unknown
      {2.0, 1280, 0, 2.0},         //
      {0.5, 100, 100, 0.5},        // below one step: as asked
  };
  for (const auto& c : cases) {
    // The message names the case, since the table gives no other label.
    EXPECT_EQ(kit::render::FitWindowScale(c.asked, c.width, c.height), c.fitted)
        << c.asked << " on " << c.width << " x " << c.height;
  }
}

TEST(System, OnlyTheLogicalScreenModeIsAccepted) {
  const struct {
    int w, h, bits, expected;
  } cases[] = {{640, 480, 32, 0}, {640, 480, 16, 0}, {800, 600, 32, -1}, {320, 240, 16, -1}};
  // Only 640 x 480 is accepted, at 16 or 32 bits; any other size fails with -1 whatever its depth.
  for (const auto& c : cases) EXPECT_EQ(kit::SetScreenMode(c.w, c.h, c.bits, 60), c.expected);
}

TEST_F(Pump, QuitIsReportedAndKeepsBeingReportedUntilShutdown) {
  EXPECT_EQ(kit::ProcessMessages(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Once a quit is seen the pump keeps answering -1 on every call with the queue already empty;
  // only Shutdown and a new Start clear it, and PostQuit raises it without an SDL event.
  EXPECT_EQ(kit::ProcessMessages(), -1);
  EXPECT_EQ(kit::ProcessMessages(), -1);
  kit::Shutdown();
  ASSERT_EQ(kit::Start(), 0);
  EXPECT_EQ(kit::ProcessMessages(), 0);
  kit::PostQuit();
  EXPECT_EQ(kit::ProcessMessages(), -1);
}

TEST_F(Pump, LosingTheFocusWaitsForItToComeBack) {
  // The focus is gained first, since a loss with no earlier gain does not wait, as the next test
  // shows.
  ASSERT_NO_FATAL_FAILURE(PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(kit::ProcessMessages(), 0);
  ASSERT_NO_FATAL_FAILURE(PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // The pump blocks while the focus is lost. The event that gives it back comes from another
  // thread after 150 ms, so a return in less time would mean there was no wait.
  const auto start = std::chrono::steady_clock::now();
  std::thread giveBack([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  EXPECT_EQ(kit::ProcessMessages(), 0);
  giveBack.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));

  // A request to end the program ends the wait too.
  ASSERT_NO_FATAL_FAILURE(PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // A quit pushed during the wait ends it, and the pump reports -1 for it.
  std::thread quit([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  });
  EXPECT_EQ(kit::ProcessMessages(), -1);
  quit.join();
}

TEST_F(Pump, RunningWhileInactiveOrNeverFocusedDoesNotWait) {
  ASSERT_NO_FATAL_FAILURE(PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // never had it: headless
  EXPECT_EQ(kit::ProcessMessages(), 0);
  // With run-while-inactive on, a loss after a gain does not block either.
  kit::SetRunWhileInactive(true);
  ASSERT_NO_FATAL_FAILURE(PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_NO_FATAL_FAILURE(PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(kit::ProcessMessages(), 0);
}

TEST_F(Pump, TheWheelCountsTheEventsOfOneFrame) {
  for (int y : {1, 2, -1}) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = y;
    SDL_PushEvent(&wheel);
  }
  kit::ProcessMessages();
  // Wheel steps add up over the events of one pump, here 1 + 2 - 1 = 2; the next pump has no wheel
  // events and gives 0.
  EXPECT_EQ(input::MouseWheel(), 2);
  kit::ProcessMessages();
  EXPECT_EQ(input::MouseWheel(), 0);
}

TEST_F(Pump, TheScriptReplacesEveryDevice) {
  std::uint8_t keys[256];
  input::GetKeyState(keys);
  EXPECT_FALSE(input::AnyPressed());  // headless: nothing held
  EXPECT_EQ(input::Pad1State(), 0u);

  // From ScriptBegin on, key, pad and mouse state come from the script and not from the devices.
  input::ScriptBegin();
  input::ScriptKey(input::kZ, true);
  input::ScriptKey(input::kUp, true);
  input::ScriptKey(300, true);  // out of range: ignored
  input::GetKeyState(keys);
  // These are set-1 codes, as in the table checked below: Z is 44 and Up is 200. The code 300 lies
  // beyond the 256-entry state and set nothing, so only two keys read 1.
  EXPECT_EQ(keys[44], 1);
  EXPECT_EQ(keys[200], 1);
  EXPECT_EQ(std::count(keys, keys + 256, 1), 2);
  EXPECT_TRUE(input::AnyPressed());
  input::ScriptKey(input::kZ, false);
  input::ScriptKey(input::kUp, false);
  EXPECT_FALSE(input::AnyPressed());

  // The pad state is the bits given, ORed together: 0x10 | 0x1 = 0x11.
  input::ScriptPad(0x10 | 0x1);
  EXPECT_EQ(input::Pad1State(), 0x11u);
  EXPECT_TRUE(input::AnyPressed());
  input::ScriptPad(0);
  input::ScriptMouse(320, 200, 4);
  int x = 0, y = 0;
  input::MousePosition(&x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(input::MouseButtons(), 4);
  // A held mouse button counts as a press.
  EXPECT_TRUE(input::AnyPressed());

  // ScriptEnd drops the scripted state, so with nothing held headless the buttons read 0 again.
  input::ScriptEnd();
  EXPECT_FALSE(input::AnyPressed());
  EXPECT_EQ(input::MouseButtons(), 0);
}

TEST(ScanCodes, TheNamedKeysAndAUniqueTable) {
  const struct {
    SDL_Scancode sdl;
    int set1;
  } named[] = {
      {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_TAB, 15},     {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_LCTRL, 29},  {SDL_SCANCODE_LSHIFT, 42},  {SDL_SCANCODE_Z, 44},
      {SDL_SCANCODE_X, 45},      {SDL_SCANCODE_SPACE, 57},   {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_LEFT, 203},  {SDL_SCANCODE_RIGHT, 205},  {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_F12, 88},     {SDL_SCANCODE_KP_ENTER, 156},
      {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_1, 2},
  };
  // Each named key must be found with its set-1 code. Then the whole table is checked: no SDL code
  // and no set-1 code may appear twice, and none may map to 0.
  const auto table = kit::input::detail::ScanCodeTable();
  for (const auto& key : named) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& pair) { return pair.sdl == key.sdl; });
    ASSERT_NE(found, table.end()) << SDL_GetScancodeName(key.sdl);
    EXPECT_EQ(found->set1, key.set1) << SDL_GetScancodeName(key.sdl);
  }
  std::set<int> sdl, set1;
  for (const auto& pair : table) {
    EXPECT_TRUE(sdl.insert(pair.sdl).second) << "SDL code twice: " << pair.sdl;
    EXPECT_TRUE(set1.insert(pair.set1).second) << "set-1 code twice: " << int{pair.set1};
    EXPECT_NE(pair.set1, 0);
  }
}

}  // namespace
